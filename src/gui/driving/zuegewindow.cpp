#include "driving/zuegewindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "diagram/tilepainter.h"
#include "driving/picturebox.h"
#include "driving/zuegeform.h"
#include "trains/trainkeypanel.h"

namespace korvat {

ZuegeWindow::ZuegeWindow(Form& form, QWidget* parent)
    : FormWindow(form, form.caption(), parent), m_panel(static_cast<ZuegeForm&>(form)) {
    setProperty("borderless", true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    for (int slot = 1; slot <= kTrainKeySlots; ++slot) {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(new PictureBox(ZuegeForm::image(slot), QSize(30, 12), this), 0,
                          Qt::AlignHCenter);
        auto* key = new QToolButton(this);
        key->setObjectName(ZuegeForm::key(slot));
        key->setFont(small);
        key->setAutoRaise(false);
        key->setIconSize(QSize(10, 10));
        key->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        key->setAutoFillBackground(true);
        column->addWidget(key);
        auto* frame = new QFrame(this);
        frame->setObjectName(ZuegeForm::frame(slot));
        frame->setFixedHeight(3);
        frame->setAutoFillBackground(true);
        column->addWidget(frame);
        layout->addLayout(column, 1);
    }
    bind();
    connect(&form, &Form::changed, this, &ZuegeWindow::showSlots);
    showSlots();
}

void ZuegeWindow::showSlots() {
    for (int slot = 1; slot <= kTrainKeySlots; ++slot) {
        if (auto* key = findChild<QToolButton*>(ZuegeForm::key(slot))) {
            QPalette palette = key->palette();
            switch (m_panel.keyFace(slot)) {
                case ZuegeForm::KeyFace::Highlight:
                    palette.setColor(QPalette::Button, QColor(0xFF, 0xFF, 0x80));
                    break;
                case ZuegeForm::KeyFace::Workspace:
                    palette.setColor(QPalette::Button, palette.color(QPalette::Dark));
                    break;
                case ZuegeForm::KeyFace::Button:
                    palette.setColor(QPalette::Button, QWidget::palette().color(QPalette::Button));
                    break;
            }
            key->setPalette(palette);
            const int picture = form().control(ZuegeForm::key(slot)).text.toInt();
            key->setIcon(picture > 0 ? QIcon(tilePixmap({picture, PictureKind::Base}, 10))
                                     : QIcon());
        }
        if (auto* frame = findChild<QFrame*>(ZuegeForm::frame(slot))) {
            const QString colour = form().control(ZuegeForm::frame(slot)).text;
            QPalette palette = frame->palette();
            palette.setColor(QPalette::Window,
                             colour == ZuegeForm::kGreen ? QColor(Qt::green) : QColor(Qt::yellow));
            frame->setPalette(palette);
        }
        if (QWidget* picture = findChild<QWidget*>(ZuegeForm::image(slot)))
            picture->update();
    }
}

}  // namespace korvat
