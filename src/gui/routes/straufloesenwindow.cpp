#include "routes/straufloesenwindow.h"

#include <QVBoxLayout>

#include "base/form.h"

namespace korvat {

StrAuflösenWindow::StrAuflösenWindow(Form& form, QWidget* parent)
    : FormWindow(form, form.caption(), parent) {
    // The window stands in its small place at the right edge, title bar included.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    addAll(layout, {QStringLiteral("Start"), QStringLiteral("Startbox")});
    layout->addStretch(1);
    addAll(layout, {QStringLiteral("OK"), QStringLiteral("Abbruch")});
    bind();
    connect(&form, &Form::changed, this, [this] { setWindowTitle(this->form().caption()); });
}

}  // namespace korvat
