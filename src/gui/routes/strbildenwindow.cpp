#include "routes/strbildenwindow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/form.h"

namespace korvat {

StrBildenWindow::StrBildenWindow(Form& form, QWidget* parent)
    : FormWindow(form, form.caption(), parent) {
    // The window stands in its small place at the right edge, title bar included.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    addAll(layout, {QStringLiteral("Start"), QStringLiteral("Startbox"), QStringLiteral("Zielbox"),
                    QStringLiteral("ZielX"), QStringLiteral("Drehtext"), QStringLiteral("Dreheing"),
                    QStringLiteral("Drehxy"), QStringLiteral("Drehbild"), QStringLiteral("OK"),
                    QStringLiteral("Abbruch"), QStringLiteral("BildenListe"),
                    QStringLiteral("AusgangsListe")});
    layout->addStretch(1);
    bind();
    // The caption names the route kind once a start is accepted.
    connect(&form, &Form::changed, this, [this] { setWindowTitle(this->form().caption()); });
}

ZugauswahlWindow::ZugauswahlWindow(Form& form, QWidget* parent)
    : FormWindow(form, form.caption(), parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    addAll(layout, {QStringLiteral("Label1")});
    layout->addWidget(add(QStringLiteral("Gesamtzug")), 1);
    addAll(layout, {QStringLiteral("Label2")});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add(QStringLiteral("Auswahl")));
    buttons->addWidget(add(QStringLiteral("Ende")));
    layout->addLayout(buttons);
    bind();
}

}  // namespace korvat
