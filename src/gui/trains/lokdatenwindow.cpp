#include "trains/lokdatenwindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/form.h"

namespace korvat {

namespace {

// Room for a speed of three digits.
constexpr int kSpeedWidth = 48;

}  // namespace

LokdatenWindow::LokdatenWindow(Form& form, QWidget* parent)
    : FormWindow(form, QStringLiteral("Bearbeitung der Zugvorlagen"), parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    addAll(layout, {QStringLiteral("Auswahlrahmen")});
    // Each list above the option that chooses it for the buttons below.
    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(6);
    lists->setVerticalSpacing(2);
    const QList<QPair<QString, QString>> columns = {
        {QStringLiteral("Zugart"), QStringLiteral("ZugartOpt")},
        {QStringLiteral("Lok"), QStringLiteral("LokOpt")},
        {QStringLiteral("Wagen"), QStringLiteral("WagenOpt")},
    };
    for (int column = 0; column < columns.size(); ++column) {
        lists->addWidget(add(columns[column].first), 0, column);
        lists->addWidget(add(columns[column].second), 1, column);
        lists->setColumnStretch(column, 1);
    }
    lists->setRowStretch(0, 1);
    layout->addLayout(lists, 1);

    addAll(layout, {QStringLiteral("Eingabelabel"), QStringLiteral("Lokbez")});
    auto* speed = new QHBoxLayout;
    speed->setSpacing(4);
    addAll(speed,
           {QStringLiteral("Geschwlabel"), QStringLiteral("Geschw"), QStringLiteral("kmhlabel")});
    if (QWidget* box = findChild<QLineEdit*>(QStringLiteral("Geschw")))
        box->setFixedWidth(kSpeedWidth);
    speed->addStretch(1);
    layout->addLayout(speed);

    auto* editing = new QHBoxLayout;
    editing->setSpacing(4);
    addAll(editing,
           {QStringLiteral("Anfügen"), QStringLiteral("Einfügen"), QStringLiteral("Löschen")});
    layout->addLayout(editing);
    auto* closing = new QHBoxLayout;
    closing->setSpacing(4);
    addAll(closing,
           {QStringLiteral("Speichern"), QStringLiteral("Abbrechen"), QStringLiteral("Beenden")});
    layout->addLayout(closing);

    // "none chosen" is the form's working value, never shown.
    addAll(layout, {QStringLiteral("leer")});
    bind({QStringLiteral("leer")});
}

}  // namespace korvat
