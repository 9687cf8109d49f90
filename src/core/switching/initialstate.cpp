#include "switching/initialstate.h"

#include "base/appstate.h"
#include "base/clock.h"
#include "base/progressview.h"
#include "base/userprompts.h"
#include "diagram/grid.h"
#include "layoutfile/layoutdatabase.h"
#include "station/commandstationsession.h"
#include "switching/elementrows.h"

namespace korvat {

namespace {

struct RestPosition {
    int position = 0;  // 0: nothing is sent for the element
    PictureKind picture = PictureKind::Blank;
};

// Turnouts and slip switches rest straight, signals at stop, tracks without power, switchable
// elements off. Elements without switched outputs are left alone.
RestPosition restPositionOf(const ElementRows& element) {
    if (element.rows.first().integer(u"Ausgang") == 0)
        return {};
    const auto contains = [&element](const char* word) {
        return element.name.contains(QLatin1String(word));
    };
    if (contains("eiche"))
        return {1, PictureKind::Bilder2Picture};
    if (contains("ignal") || contains("element") || contains("leis"))
        return {2, PictureKind::Bilder2Down};
    return {};
}

QString stopMessage(const InitialStateResult& result) {
    const QString progress =
        QStringLiteral("Der Ausgangszustand wurde nach %1 von %2 Elementen abgebrochen")
            .arg(result.done)
            .arg(result.elements);
    if (result.portFailed)
        return progress + QStringLiteral(
                              ": die Befehle erreichen die Zentrale nicht. Die übrigen Elemente "
                              "wurden nicht geschaltet.");
    return progress + QStringLiteral(". Die übrigen Elemente wurden nicht geschaltet.");
}

}  // namespace

InitialStateResult Ausgangsz(LayoutDatabase& db, Grid& grid, CommandStationSession& station,
                             Clock& clock, UserPrompts& prompts, ProgressView& progress) {
    InitialStateResult result;
    QList<Row> inOut;
    if (!db.rows(tables::IN_OUT, &inOut)) {
        showRuntimeError(prompts, db.lastError());
        result.readFailed = true;
        return result;
    }
    const QList<ElementRows> elements = elementsOf(inOut);
    result.elements = static_cast<int>(elements.size());
    progress.beginProgress(kInitialStateTitle, result.elements);
    // A port that cannot be readied stops the run before the first element instead of failing
    // once per element.
    if (!elements.isEmpty() && !station.station.makeReady())
        result.portFailed = true;
    for (const ElementRows& element : elements) {
        if (result.portFailed)
            break;
        if (!progress.advanceProgress(result.done, element.name)) {
            result.cancelled = true;
            break;
        }
        const RestPosition rest = restPositionOf(element);
        if (rest.position > 0 && rest.position <= element.rows.size()) {
            const SwitchOutcome outcome = switchPosition(station, element, rest.position);
            if (outcome == SwitchOutcome::Unreachable) {
                result.portFailed = true;
                break;
            }
            if (outcome == SwitchOutcome::Sent) {
                ++result.switched;
                const int cell = element.rows.first().integer(u"xyFeld");
                if (isCellIndex(cell))
                    grid.setPicture(cell, {grid.cell(cell).tag, rest.picture});
            }
        }
        ++result.done;
        clock.pause(kInitialStatePauseMs);
    }
    progress.endProgress();
    if (!result.completed())
        prompts.message(stopMessage(result));
    return result;
}

}  // namespace korvat
