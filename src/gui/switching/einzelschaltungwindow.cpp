#include "switching/einzelschaltungwindow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/form.h"

namespace korvat {

EinzelschaltungWindow::EinzelschaltungWindow(Form& form, QWidget* parent)
    : FormWindow(form, QStringLiteral("Einzelschaltung"), parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    addAll(layout,
           {QStringLiteral("Überschrift"), QStringLiteral("Stellung1"), QStringLiteral("Stellung2"),
            QStringLiteral("Stellung3"), QStringLiteral("Stellung4")});
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    addAll(buttons, {QStringLiteral("ok"), QStringLiteral("Ende")});
    layout->addLayout(buttons);
    layout->addStretch(1);

    // The chosen element, its cell and its tile are the window's working values, never shown.
    addAll(layout, {QStringLiteral("Testfeld"), QStringLiteral("xyText")});
    bind({QStringLiteral("Testfeld"), QStringLiteral("xyText")});
}

}  // namespace korvat
