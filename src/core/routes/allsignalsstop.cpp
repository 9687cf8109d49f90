#include "routes/allsignalsstop.h"

#include <QStringList>

#include "base/appstate.h"
#include "base/menuitems.h"
#include "base/userprompts.h"
#include "diagram/diagramlists.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/row.h"
#include "station/commandstation.h"
#include "trains/trainkeypanel.h"

namespace korvat {

namespace {

// Every mode that would go on working with routes, the occupancy or the diagram. The option that
// computes exclusions at saving stays: it is a setting, and a save without it would drop them.
const QStringList& modesOff() {
    using namespace items;
    static const QStringList marks = {
        mnuEditEditor,
        mnuEditStandardgleisbelegung,
        mnuEditaktuelleGleisbelegung,
        mnuSteuernGleisbelegungsteuern,
        mnuSteuernRangierwegauflösen,
        mnuSteuernRangierwegbilden,
        mnuSteuernRangierwegrücknehmen,
        mnuSteuernFahrstraßeauflösen,
        mnuSteuernFahrstraßebilden,
        mnuSteuernFahrstraßerücknehmen,
    };
    return marks;
}

// The row after each signal, approach section and siding is its stop or power-off position.
QStringList stopOutputs(const QList<Row>& inOut) {
    QStringList outputs;
    for (qsizetype i = 0; i < inOut.size(); ++i) {
        const QString element = inOut.at(i).text(u"ElementNr");
        if (!element.contains(QStringLiteral("Abstellgleis")) &&
            !element.contains(QStringLiteral("überwachtes Gleis")) &&
            !element.contains(QStringLiteral("signal")))
            continue;
        if (++i >= inOut.size())
            break;
        const QString output = QString::number(inOut.at(i).integer(u"Ausgang"));
        if (!outputs.contains(output))
            outputs << output;
    }
    return outputs;
}

}  // namespace

AllSignalsStopOutcome Halt_aller_Gleisabschnitte(AppState& state, LayoutDatabase& db, Grid& grid,
                                                 DiagramLists& lists, CommandStation& station,
                                                 TrainKeyPanel& trainKeys, UserPrompts& prompts,
                                                 AllSignalsStopView& view) {
    if (!state.layoutLoaded() || !state.diagramVisible)
        return AllSignalsStopOutcome::NotRun;

    if (!station.makeReady())
        return AllSignalsStopOutcome::Failed;

    for (const QString& mark : modesOff()) state.marks.setChecked(mark, false);
    view.closeRouteWindow();

    QList<Row> inOut;
    if (!db.rows(tables::IN_OUT, &inOut)) {
        station.reportFailure(db.lastError());
        return AllSignalsStopOutcome::Failed;
    }
    const QStringList outputs = stopOutputs(inOut);

    lists.Zwischenliste.clear();
    lists.clearSetRoutes();

    // Output 0 marks a position that is not wired; a row shared by several elements goes out
    // once, since its number is collected once. A row no frame can carry has been named to the
    // user; the other signals must still go to stop.
    QList<Row> stopRows;
    for (const QString& output : outputs) {
        const int number = output.toInt();
        if (number == 0)
            continue;
        for (const Row& row : inOut) {
            if (row.integer(u"Ausgang") == number)
                stopRows.append(row);
        }
    }
    const bool portFailed = !station.switchRows(stopRows, RowBatch::SignalsToStop);

    // The registry is empty now, offline too: the keys and the diagram must not go on showing
    // routes that are no longer set.
    for (int slot = 1; slot <= kTrainKeySlots; ++slot) trainKeys.editSlot(slot).highlighted = false;
    trainKeys.announceChange();

    if (!Bildaufbau(grid, db, lists, view)) {
        if (!portFailed)
            station.reportFailure(db.lastError());
        return AllSignalsStopOutcome::Failed;
    }

    view.hidePalette();
    view.closeRouteWindow();
    if (portFailed)
        return AllSignalsStopOutcome::Failed;

    station.endTransmission();
    prompts.message(kAllSignalsStopMessage, QString(), MessageIcon::Critical);
    return AllSignalsStopOutcome::Done;
}

}  // namespace korvat
