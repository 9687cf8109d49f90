#include "routes/straufloesenwindow.h"

#include <QVBoxLayout>

#include "base/form.h"

namespace korvat {

StrAuflösenWindow::StrAuflösenWindow(Form& form, QWidget* parent)
    : FormWindow(form, form.caption(), parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    addAll(layout, {QStringLiteral("Start"), QStringLiteral("Startbox")});
    layout->addStretch(1);
    addAll(layout, {QStringLiteral("OK"), QStringLiteral("Abbruch")});
    bind();
    connect(&form, &Form::changed, this, [this] { setWindowTitle(this->form().caption()); });
}

}  // namespace korvat
