// Setting one more train route on a dense station of 25 parallel tracks while 20 routes are set:
// the lookup, the exclusion check, the occupancy and start-track checks, the marking and the
// output collection, with a digital format that sends nothing so that only the program's own
// work is timed. The goal is well under 5 ms per route. Then the operating tick releases the 20
// routes, one per tick, with a release time of 0 so that each is due at once.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "app/savepipeline.h"
#include "base/appstate.h"
#include "base/clock.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "densestation.h"
#include "diagram/diagramlists.h"
#include "diagram/grid.h"
#include "diagram/tileloading.h"
#include "driving/throttlestate.h"
#include "layoutfile/interfacesettingsrow.h"
#include "layoutfile/layoutdatabase.h"
#include "occupancy/occupancyload.h"
#include "routes/autoaufloesung.h"
#include "routes/defautoauflform.h"
#include "routes/operatingtick.h"
#include "routes/routerelease.h"
#include "routes/routerows.h"
#include "routes/routescene.h"
#include "routes/routesetting.h"
#include "routes/straufloesenform.h"
#include "routes/strbildenform.h"
#include "routes/zugauswahlform.h"
#include "silentprompts.h"
#include "station/commandstationsession.h"
#include "trains/trainkeypanel.h"

using namespace korvat;

namespace {

constexpr int kTracks = 25;
constexpr int kSetRoutes = 20;
// Main signals facing right stand at these columns, those facing left between them.
const QList<int> kRightSignals = {6, 12, 18, 24, 30};
const QList<int> kLeftSignals = {2, 9, 15, 21, 27};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::BenchLayout layout;
    if (!layout.open())
        return 1;
    LayoutDatabase& db = layout.db;
    const QString& path = layout.path;
    AppState state;
    loadInterfaceSettings(db, &state.interface, nullptr);
    // No digital format: the outputs are collected but nothing goes to a line.
    state.interface.Formatfeld = QStringLiteral("X");
    state.Anlagendatei = path;
    state.diagramVisible = true;
    state.marks.setChecked(items::mnuExtrasOtionenAusschlüsse, true);
    // Every row one track with signals of both directions along it, so that each track carries
    // a chain of train and shunting routes.
    Grid grid;
    for (int row = 1; row <= kTracks; ++row)
        bench::stationTrack(grid, row, kRightSignals, kLeftSignals);
    DiagramLists lists;
    bench::SilentPrompts prompts(true);
    SavePipelineContext context{db, grid, lists, state, prompts};
    if (!runSavePipeline(context, nullptr)) {
        std::fprintf(stderr, "station not saved\n");
        return 1;
    }

    // A train before the first signal of every track.
    {
        LayoutTransaction transaction(db);
        QList<Row> gleisbild;
        db.rows(tables::Gleisbild, &gleisbild);
        for (Row row : gleisbild) {
            const int column = row.integer(u"xyIndex") % 100;
            if (column < 3 || column > 5)
                continue;
            row.set(u"ZugBelegung",
                    QStringLiteral("Güterzug %1, V 60, Kesselwagen").arg(row.integer(u"xyIndex")));
            db.update(row);
        }
        transaction.commit();
    }
    loadTiles(grid, db);
    TrainKeyPanel trainKeys;
    OccupancyScene occupancy{state, db, grid, trainKeys, prompts, [] {}};
    GleisbelegungLaden(occupancy, OccupancyCaller::MainWindow);

    SystemClock clock;
    MemorySettingsStore settings;
    CommandStationSession session(state, settings, clock, prompts);
    ThrottleState throttle;
    RouteScene scene{state, db, grid, lists, session.station, clock, trainKeys, throttle, prompts};
    StrBildenForm form;
    ZugauswahlForm trainChoice(grid);

    const auto setRoute = [&](int track) {
        form.load(kTrainRoute);
        for (int column : {kRightSignals[0], kRightSignals[1]}) {
            const int cell = cellIndex(track, column);
            form.clickTrainRoute(cell, grid.cell(cell).label);
        }
        return Fahrstraßenbildung(scene, form, trainChoice);
    };
    for (int track = 1; track <= kSetRoutes; ++track) {
        if (setRoute(track).outcome != RouteSettingOutcome::Set) {
            std::fprintf(stderr, "route on track %d not set (%d messages)\n", track,
                         prompts.messages);
            return 1;
        }
    }

    const int rounds = 50;
    QList<qint64> times;
    for (int round = 0; round < rounds; ++round) {
        prompts.messages = 0;
        QElapsedTimer timer;
        timer.start();
        const RouteSettingResult result = setRoute(kSetRoutes + 1);
        times << timer.nsecsElapsed();
        if (result.outcome != RouteSettingOutcome::Set || prompts.messages != 0) {
            std::fprintf(stderr, "the extra route was refused\n");
            return 1;
        }
        lists.removeSetRoute(int(lists.eingFahrstrListe.size()) - 1);
    }
    std::sort(times.begin(), times.end());
    for (const QString& table : {tables::Fahrstr, tables::Ausschlüsse, tables::Gleisbild,
                                 tables::IN_OUT, tables::Zugdef}) {
        QElapsedTimer timer;
        timer.start();
        QList<Row> rows;
        for (int i = 0; i < 10; ++i) db.rows(table, &rows);
        std::printf("  for comparison, reading all of %s: %.3f ms\n", qPrintable(table),
                    bench::ms(timer.nsecsElapsed()) / 10);
    }
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 10; ++i) {
            LayoutTransaction t(db);
            t.commit();
        }
        std::printf("  for comparison, an empty transaction: %.3f ms\n",
                    bench::ms(timer.nsecsElapsed()) / 10);
    }
    int routeRows = 0, exclusionRows = 0;
    db.rowCount(tables::Fahrstr, &routeRows);
    db.rowCount(tables::Ausschlüsse, &exclusionRows);
    std::printf("dense station of %d tracks, %d Fahrstr rows, %d exclusion rows, %d routes set\n",
                kTracks, routeRows, exclusionRows, kSetRoutes);
    std::printf("  setting one more route: best %.3f ms, median %.3f ms (goal < 5 ms)\n",
                bench::ms(times.first()), bench::ms(times.at(times.size() / 2)));

    StrAuflösenForm release;
    DefAutoauflForm contacts(db, prompts);
    Autoauflösung autoauflösung;
    OperatingTick tick(state, lists, release, contacts, autoauflösung, session.station, clock);
    int ticks = 0;
    QElapsedTimer timer;
    timer.start();
    while (!lists.eingFahrstrListe.isEmpty() && ticks < 2 * kSetRoutes) {
        tick.run(0, [&] { Gesamtauflösung(scene, release); });
        ++ticks;
    }
    const qint64 releasing = timer.nsecsElapsed();
    if (!lists.eingFahrstrListe.isEmpty()) {
        std::fprintf(stderr, "%d routes still set after %d ticks\n",
                     int(lists.eingFahrstrListe.size()), ticks);
        return 1;
    }
    std::printf("  releasing all %d routes by %d ticks: %.3f ms in all, %.3f ms per tick\n",
                kSetRoutes, ticks, bench::ms(releasing), bench::ms(releasing) / ticks);
    return 0;
}
