#include "app/helpwindow.h"

#include <QHBoxLayout>
#include <QImage>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/helpform.h"

namespace korvat {

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("Seite"));
    setOpenExternalLinks(true);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    QVariant resource = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::ImageResource)
        return resource;
    QImage picture;
    if (resource.canConvert<QByteArray>())
        picture.loadFromData(resource.toByteArray());
    else if (resource.canConvert<QImage>())
        picture = resource.value<QImage>();
    if (picture.isNull()) {
        m_missing << name.toString();
        return resource;
    }
    const int room = viewport()->width() - 2 * int(document()->documentMargin()) -
                     verticalScrollBar()->sizeHint().width();
    if (room > 0 && picture.width() > room)
        picture = picture.scaledToWidth(room, Qt::SmoothTransformation);
    return picture;
}

HelpWindow::HelpWindow(HelpForm& form, QWidget* parent)
    : FormWindow(form, form.caption(), parent), m_browser(new HelpBrowser(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_browser, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(add(QStringLiteral("Schließen")));
    layout->addLayout(buttons);
    // The page's own heading names it; its title shows in the caption only.
    bind();
    connect(&form, &Form::closeRequested, this, [this, &form] {
        form.setOpen(false);
        if (QWidget* frame = parentWidget())
            frame->close();
        else
            close();
    });
}

// The page is read once the window has its size, so that its pictures fit its width.
void HelpWindow::showEvent(QShowEvent* event) {
    FormWindow::showEvent(event);
    if (!m_browser->source().isEmpty())
        return;
    layout()->activate();
    const auto& page = static_cast<const HelpForm&>(form()).page();
    m_browser->setSource(QUrl(page.source));
}

}  // namespace korvat
