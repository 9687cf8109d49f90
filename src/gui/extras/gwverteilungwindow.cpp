#include "extras/gwverteilungwindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/form.h"

namespace korvat {

GWVerteilungWindow::GWVerteilungWindow(Form& form, QWidget* parent)
    : FormWindow(form, form.caption(), parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    addAll(layout, {QStringLiteral("Label1")});

    auto* lists = new QHBoxLayout;
    lists->setSpacing(6);
    lists->addWidget(add(QStringLiteral("Verteilliste")), 2);
    lists->addWidget(add(QStringLiteral("Wichtung")), 1);
    layout->addLayout(lists, 2);

    auto* count = new QHBoxLayout;
    count->setSpacing(6);
    count->addWidget(add(QStringLiteral("Label2")), 1);
    QWidget* wagons = add(QStringLiteral("Wagenzahl"));
    wagons->setMaximumWidth(60);
    count->addWidget(wagons);
    layout->addLayout(count);

    // The result and the input share the room below: one of them is shown at a time.
    layout->addWidget(add(QStringLiteral("Ergebnis")), 3);
    addAll(layout, {QStringLiteral("Eingabelabel"), QStringLiteral("Eingabe")});
    addAll(layout,
           {QStringLiteral("Wichtung1"), QStringLiteral("Wichtung2"), QStringLiteral("Wichtung3")});
    auto* input = new QHBoxLayout;
    input->setSpacing(6);
    addAll(input, {QStringLiteral("OK"), QStringLiteral("Abbruch")});
    layout->addLayout(input);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(6);
    buttons->addWidget(add(QStringLiteral("Berechnen")), 0, 0);
    buttons->addWidget(add(QStringLiteral("Neueingabe")), 0, 1);
    buttons->addWidget(add(QStringLiteral("Drucken")), 1, 0);
    buttons->addWidget(add(QStringLiteral("Ende")), 1, 1);
    layout->addLayout(buttons);
    // The lists share whatever room the window's place leaves; their preferred heights alone
    // would make it grow.
    for (const char* name : {"Verteilliste", "Wichtung", "Ergebnis"}) {
        QWidget* list = findChild<QWidget*>(QString::fromLatin1(name));
        if (!list)
            continue;
        QSizePolicy policy = list->sizePolicy();
        policy.setVerticalPolicy(QSizePolicy::Ignored);
        list->setSizePolicy(policy);
        list->setMinimumHeight(list->minimumSizeHint().height());
    }
    // Grenzen, the cumulative weights, has no widget: they are the window's working values.
    bind();
}

}  // namespace korvat
