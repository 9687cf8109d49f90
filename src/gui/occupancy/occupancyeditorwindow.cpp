#include "occupancy/occupancyeditorwindow.h"

#include <QGridLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "base/form.h"

namespace korvat {

OccupancyEditorWindow::OccupancyEditorWindow(Form& form, QWidget* parent)
    : FormWindow(form, form.caption(), parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    addAll(layout, {QStringLiteral("Überschrift")});
    QWidget* trains = add(QStringLiteral("Gesamtzug"));
    layout->addWidget(trains, 3);
    addAll(layout, {QStringLiteral("Auswahl"), QStringLiteral("Überschrift2")});
    QWidget* tracks = add(QStringLiteral("GleisListe"));
    layout->addWidget(tracks, 2);
    // The lists share whatever room the window's place leaves; their preferred heights alone
    // would make it grow.
    for (QWidget* list : {trains, tracks}) {
        QSizePolicy policy = list->sizePolicy();
        policy.setVerticalPolicy(QSizePolicy::Ignored);
        list->setSizePolicy(policy);
        list->setMinimumHeight(list->minimumSizeHint().height());
    }
    // The current editor lets the user select several lines; the buttons work on the first.
    if (form.hasControl(QStringLiteral("xyFeld"))) {
        if (auto* list = qobject_cast<QListWidget*>(tracks))
            list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }

    // The captions are whole sentences: two by two they keep to one line each.
    auto* buttons = new QGridLayout;
    buttons->setSpacing(4);
    const QStringList names{QStringLiteral("Löschen"), QStringLiteral("neuesGleis"),
                            QStringLiteral("Ende"), QStringLiteral("Abbruch")};
    int placed = 0;
    for (const QString& name : names) {
        if (form.hasControl(name)) {
            buttons->addWidget(add(name), placed / 2, placed % 2);
            ++placed;
        }
    }
    layout->addLayout(buttons);
    addAll(layout, {QStringLiteral("Aufford")});

    // The last picked cell and its label are the current editor's working values.
    addAll(layout, {QStringLiteral("xyFeld"), QStringLiteral("xyText")});
    bind({QStringLiteral("xyFeld"), QStringLiteral("xyText")});
}

}  // namespace korvat
