#include "routes/zeiterfasswindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace korvat {

ZeiterfassWindow::ZeiterfassWindow(Form& form, QWidget* parent)
    : FormWindow(form, QStringLiteral("Zeit"), parent) {
    setProperty(kBorderless, true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(3);

    auto* factor = static_cast<QLabel*>(add(QStringLiteral("Label1")));
    // Two short lines beside the time: the strip is as high as the time and as narrow as its
    // place.
    factor->setWordWrap(true);
    QFont small = factor->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    factor->setFont(small);
    layout->addWidget(factor);

    auto* time = static_cast<QLineEdit*>(add(QStringLiteral("Text1")));
    // Only the clock writes the time.
    time->setReadOnly(true);
    time->setFocusPolicy(Qt::NoFocus);
    time->setAlignment(Qt::AlignCenter);
    QFont bold = time->font();
    bold.setBold(true);
    time->setFont(bold);
    // No frame: the strip itself is the time's frame, and the time needs every pixel of it.
    time->setFrame(false);
    time->setTextMargins(0, 0, 0, 0);
    time->setMinimumWidth(time->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 4);
    layout->addWidget(time, 1);
    bind();
}

}  // namespace korvat
