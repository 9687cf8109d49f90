#include "routes/allsignalsstop.h"

#include <QStringList>

#include "base/appstate.h"
#include "base/menuitems.h"
#include "base/userprompts.h"
#include "diagram/diagramlists.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/row.h"
#include "station/accessoryencoding.h"
#include "station/marklinframes.h"
#include "station/serialport.h"
#include "station/stationlink.h"
#include "trains/trainkeypanel.h"

namespace korvat {

namespace {

// Every mode that would go on working with routes, the occupancy or the diagram, and the option
// that makes route setting check exclusions.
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
        mnuExtrasOtionenAusschlüsse,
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

enum class Sent { Yes, Refused, PortFailed };

// The DCC frame twice as a single command sends it, but the port stays open for the next row.
Sent sendDcc(StationLink& link, const Row& row, UserPrompts& prompts) {
    QByteArray frame;
    QString why;
    if (!dccAccessoryFrame(row, link.usb(), &frame, &why)) {
        prompts.message(why, QString(), MessageIcon::Warning);
        return Sent::Refused;
    }
    if (!link.sendTwiceKeepingOpen(frame))
        return Sent::PortFailed;
    link.discardReceived();
    return Sent::Yes;
}

// The solenoid always gets the command byte 34, whatever position the row names, and the
// interface gets a second pause after switching the solenoids off.
Sent sendMarklin(StationLink& link, Row row, UserPrompts& prompts) {
    row.set(u"DecAusgStellung", QStringLiteral("1"));
    QByteArray frame;
    QString why;
    if (!mmAccessoryFrame(row, &frame, &why)) {
        prompts.message(why, QString(), MessageIcon::Warning);
        return Sent::Refused;
    }
    if (!link.writeMarklin(frame, StationLink::kMarklinPauseMs) ||
        !link.writeMarklin(marklin::solenoidsOff(), StationLink::kMarklinPauseMs))
        return Sent::PortFailed;
    return Sent::Yes;
}

}  // namespace

AllSignalsStopOutcome Halt_aller_Gleisabschnitte(AppState& state, LayoutDatabase& db, Grid& grid,
                                                 DiagramLists& lists, StationLink& link,
                                                 TrainKeyPanel& trainKeys, UserPrompts& prompts,
                                                 AllSignalsStopView& view) {
    if (!state.layoutLoaded() || !state.diagramVisible)
        return AllSignalsStopOutcome::NotRun;

    const QString& format = state.interface.Formatfeld;
    const bool marklin = format == QLatin1String("M");
    const bool dcc = link.isDcc();
    if (marklin && !link.prepareMarklin())
        return AllSignalsStopOutcome::Failed;
    if (dcc && !link.Schnittstelle_einrichten())
        return AllSignalsStopOutcome::Failed;

    for (const QString& mark : modesOff()) state.marks.setChecked(mark, false);
    view.closeRouteWindow();

    QList<Row> inOut;
    if (!db.rows(tables::IN_OUT, &inOut)) {
        link.reportPortError(db.lastError());
        return AllSignalsStopOutcome::Failed;
    }
    const QStringList outputs = stopOutputs(inOut);

    lists.Zwischenliste.clear();
    lists.clearSetRoutes();

    // Output 0 marks a position that is not wired; a row shared by several elements goes out
    // once, since its number is collected once.
    bool portFailed = false;
    for (const QString& output : outputs) {
        const int number = output.toInt();
        if (number == 0 || (!marklin && !dcc))
            continue;
        for (const Row& row : inOut) {
            if (row.integer(u"Ausgang") != number)
                continue;
            // A row no frame can carry has been named to the user; the other signals must
            // still go to stop.
            const Sent sent =
                marklin ? sendMarklin(link, row, prompts) : sendDcc(link, row, prompts);
            portFailed = sent == Sent::PortFailed;
            if (portFailed)
                break;
        }
        if (portFailed)
            break;
    }

    // The registry is empty now, offline too: the keys and the diagram must not go on showing
    // routes that are no longer set.
    for (int slot = 1; slot <= kTrainKeySlots; ++slot) trainKeys.editSlot(slot).highlighted = false;
    trainKeys.announceChange();

    if (!Bildaufbau(grid, db, lists, view)) {
        if (!portFailed)
            link.reportPortError(db.lastError());
        return AllSignalsStopOutcome::Failed;
    }

    view.hidePalette();
    view.closeRouteWindow();
    if (portFailed)
        return AllSignalsStopOutcome::Failed;

    if (link.port().isOpen())
        link.finishTransmission();
    prompts.message(kAllSignalsStopMessage, QString(), MessageIcon::Critical);
    return AllSignalsStopOutcome::Done;
}

}  // namespace korvat
