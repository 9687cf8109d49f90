#include "routes/modellzeitwindow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/form.h"

namespace korvat {

ModellzeitWindow::ModellzeitWindow(Form& form, QWidget* parent)
    : FormWindow(form, form.caption(), parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    addAll(layout, {QStringLiteral("Label1")});

    auto* lists = new QHBoxLayout;
    lists->setSpacing(12);
    for (const auto& [caption, list] :
         {std::pair{QStringLiteral("Label2"), QStringLiteral("Betriebs1")},
          std::pair{QStringLiteral("Label3"), QStringLiteral("Faktor1")}}) {
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        addAll(column, {caption, list});
        lists->addLayout(column, 1);
    }
    layout->addLayout(lists, 1);
    addAll(layout, {QStringLiteral("Label4")});

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    addAll(buttons, {QStringLiteral("OK"), QStringLiteral("Zurück"), QStringLiteral("Abbrechen")});
    layout->addLayout(buttons);
    bind();
}

}  // namespace korvat
