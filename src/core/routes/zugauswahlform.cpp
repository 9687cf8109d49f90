/*
 * The constructor lays out the train list and two buttons, offer() fills the list and stores the
 * route's start cell as text in the Auswahl button's tag, and pressed() reads both back. Either
 * button closes the window. Only Auswahl with a train selected and a valid cell appends "; " and
 * the train to that cell's label in the grid. Both buttons reset the tag to " ", so a later press
 * without a new offer finds no cell.
 */
#include "routes/zugauswahlform.h"

#include "diagram/grid.h"

namespace korvat {

namespace {
const QString kGesamtzug = QStringLiteral("Gesamtzug");
const QString kAuswahl = QStringLiteral("Auswahl");
const QString kEnde = QStringLiteral("Ende");
}  // namespace

ZugauswahlForm::ZugauswahlForm(Grid& grid, QObject* parent)
    : Form(kWindowName, parent), m_grid(grid) {
    setCaption(QStringLiteral("Zugauswahl zur Gleisbelegung bei der Fahrstraßenbildung"));
    declare(QStringLiteral("Label1"), Control::Label,
            QStringLiteral("Zugliste mit den definierten Zügen für Ihre Modelleisenbahn"));
    declare(kGesamtzug, Control::List);
    declare(QStringLiteral("Label2"), Control::Label,
            QStringLiteral("Bitte einen Zug aus der Liste anklicken und mit der Taste 'Zug aus "
                           "der Zugliste ... auswählen' bestätigen!"));
    declare(kAuswahl, Control::Button,
            QStringLiteral("Zug aus der Zugliste für die Gleisbelegung auswählen"));
    declare(kEnde, Control::Button, QStringLiteral("Gleisbelegung abbrechen"));
    // " " does not parse as a number, so no cell counts until offer() stores one.
    edit(kAuswahl).tag = QStringLiteral(" ");
}

void ZugauswahlForm::offer(const QStringList& trains, int startCell) {
    Control& list = edit(kGesamtzug);
    list.items = trains;
    list.text.clear();
    edit(kAuswahl).tag = QString::number(startCell);
    Q_EMIT changed();
}

void ZugauswahlForm::pressed(const QString& name) {
    if (name != kAuswahl && name != kEnde)
        return;
    Control& button = edit(kAuswahl);
    const QString train = control(kGesamtzug).text;
    bool isCell = false;
    // A tag of " " gives isCell false; a tag of "17" gives cell 17.
    const int cell = button.tag.toInt(&isCell);
    // Only the diagram shows the entering train; the occupancy in the file stays as it is.
    if (name == kAuswahl && !train.isEmpty() && isCell && isCellIndex(cell))
        m_grid.setLabel(cell, m_grid.cell(cell).label + QStringLiteral("; ") + train);
    button.tag = QStringLiteral(" ");
    Q_EMIT closeRequested();
}

}  // namespace korvat
