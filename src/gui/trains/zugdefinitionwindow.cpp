#include "trains/zugdefinitionwindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "base/form.h"
#include "trains/zugdefinitionform.h"

namespace korvat {

ZugdefinitionWindow::ZugdefinitionWindow(Form& form, QWidget* parent)
    : FormWindow(form, form.caption(), parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    addAll(layout, {QStringLiteral("Hinweis1")});
    auto* frame = new QGroupBox(form.control(QStringLiteral("Rahmen")).caption, this);
    frame->setObjectName(QStringLiteral("Rahmen"));
    auto* templates = new QHBoxLayout(frame);
    templates->setContentsMargins(4, 4, 4, 4);
    for (const QString& name :
         {QStringLiteral("Zugart"), QStringLiteral("Lok"), QStringLiteral("Wagen")}) {
        QWidget* list = add(name);
        list->setFixedHeight(96);
        templates->addWidget(list, 1);
        // Without locomotive templates the hint takes the empty list's place.
        if (name == QStringLiteral("Lok")) {
            QWidget* hint = add(QStringLiteral("LokHinweis"));
            hint->setFixedHeight(96);
            if (auto* label = qobject_cast<QLabel*>(hint)) {
                label->setWordWrap(true);
                label->setAlignment(Qt::AlignCenter);
            }
            templates->addWidget(hint, 1);
        }
    }
    layout->addWidget(frame);

    auto* editing = new QHBoxLayout;
    addAll(editing,
           {QStringLiteral("Anfügen"), QStringLiteral("Einfügen"), QStringLiteral("Löschen")});
    layout->addLayout(editing);
    addAll(layout, {QStringLiteral("Hinweis2")});

    // The trains: their descriptions, decoder numbers and directions side by side.
    auto* trains = new QGridLayout;
    trains->setSpacing(4);
    trains->addWidget(add(QStringLiteral("DecoderTitel")), 0, 1);
    trains->addWidget(add(QStringLiteral("RichtungTitel")), 0, 2);
    QWidget* described = add(QStringLiteral("Gesamtzug"));
    QWidget* decoders = add(QStringLiteral("Decoder"));
    QWidget* directions = add(QStringLiteral("RichtLR"));
    decoders->setFixedWidth(80);
    directions->setFixedWidth(80);
    trains->addWidget(described, 1, 0);
    trains->addWidget(decoders, 1, 1);
    trains->addWidget(directions, 1, 2);
    trains->addWidget(add(QStringLiteral("RichtungHinweis")), 2, 1, 1, 2);
    trains->setColumnStretch(0, 1);
    trains->setRowStretch(1, 1);
    layout->addLayout(trains, 1);

    // A click picks the train at that place, also among trains that read the same.
    auto* zugdefinition = dynamic_cast<ZugdefinitionForm*>(&form);
    for (QWidget* widget : {described, decoders, directions}) {
        auto* list = qobject_cast<QListWidget*>(widget);
        if (!list || !zugdefinition)
            continue;
        connect(list, &QListWidget::itemClicked, this,
                [zugdefinition, list](QListWidgetItem* item) {
                    zugdefinition->selectTrain(list->row(item));
                });
        // Showing a selection by its text would mark the first of equal entries; the list
        // keeps marking the train that is selected.
        connect(list, &QListWidget::currentRowChanged, this, [zugdefinition, list](int row) {
            const int selected = zugdefinition->selectedTrain();
            if (row < 0 || selected < 0 || row == selected || selected >= list->count() ||
                list->item(row)->text() != list->item(selected)->text())
                return;
            const QSignalBlocker quiet(list);
            list->setCurrentRow(selected);
        });
        connect(zugdefinition, &Form::changed, list, [zugdefinition, list] {
            const int selected = zugdefinition->selectedTrain();
            if (selected >= 0 && selected < list->count() && list->currentRow() != selected) {
                const QSignalBlocker quiet(list);
                list->setCurrentRow(selected);
            }
        });
    }

    auto* entries = new QGridLayout;
    entries->setSpacing(4);
    entries->addWidget(add(QStringLiteral("Hinweis3")), 0, 0);
    auto* steps = new QHBoxLayout;
    steps->addWidget(add(QStringLiteral("DecNr")));
    addAll(steps, ZugdefinitionForm::kSpeedSteps);
    entries->addLayout(steps, 0, 1);
    entries->addWidget(add(QStringLiteral("Hinweis4")), 1, 0);
    entries->addWidget(add(QStringLiteral("LRRi")), 1, 1);
    entries->setColumnStretch(0, 1);
    layout->addLayout(entries);
    if (auto* hint = qobject_cast<QLabel*>(add(QStringLiteral("DecoderHinweis")))) {
        hint->setWordWrap(true);
        layout->addWidget(hint);
    }
    addAll(layout, {QStringLiteral("DecoderCheck1")});

    auto* buttons = new QHBoxLayout;
    addAll(buttons, {QStringLiteral("OK"), QStringLiteral("Speichern"), QStringLiteral("Abbrechen"),
                     QStringLiteral("Beenden")});
    layout->addLayout(buttons);

    // The values the window carries along for each train, never shown.
    const QStringList hidden = {QStringLiteral("LokGeschw"),  QStringLiteral("Gleisbez"),
                                QStringLiteral("Loks"),       QStringLiteral("LokGeschw2"),
                                QStringLiteral("Fahrstufen"), QStringLiteral("Bilder")};
    addAll(layout, hidden);
    bind({hidden.begin(), hidden.end()});
}

}  // namespace korvat
