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
    // One line: the strip is as high as the time alone.
    factor->setWordWrap(false);
    QFont small = factor->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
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
    time->setMinimumWidth(time->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 10);
    layout->addWidget(time, 1);
    bind();
}

}  // namespace korvat
