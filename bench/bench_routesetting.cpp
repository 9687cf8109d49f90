// Setting one more train route on a dense station of 25 parallel tracks while 20 routes are set:
// the lookup, the exclusion check, the occupancy and start-track checks, the marking and the
// output collection, with a digital format that sends nothing so that only the program's own
// work is timed. The goal is well under 5 ms per route. Then the operating tick releases the 20
// routes, one per tick, with a release time of 0 so that each is due at once.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "app/savepipeline.h"
#include "base/appstate.h"
#include "base/clock.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "diagram/diagramlists.h"
#include "diagram/grid.h"
#include "diagram/gridtext.h"
#include "diagram/tileloading.h"
#include "driving/throttlestate.h"
#include "layoutfile/interfacesettingsrow.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/templatebuilder.h"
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
constexpr int kRightSignals[] = {6, 12, 18, 24, 30};
constexpr int kLeftSignals[] = {2, 9, 15, 21, 27};

// Every row one track: buffer stops at both ends, signals of both directions along it, so that
// each track carries a chain of train and shunting routes.
QString stationText() {
    QString text;
    for (int row = 1; row <= kTracks; ++row) {
        QList<int> tiles(kGridColumns, 5);
        tiles[0] = 42;
        tiles[kGridColumns - 1] = 41;
        for (int column : kRightSignals) tiles[column - 1] = 29;
        for (int column : kLeftSignals) tiles[column - 1] = 30;
        QStringList numbers;
        for (int tile : tiles) numbers << QString::number(tile);
        text += numbers.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text;
}

double ms(qint64 ns) {
    return static_cast<double>(ns) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.MDB"));
    RuntimeError error;
    LayoutDatabase db;
    if (!buildLayoutTemplate(path, &error) || !db.open(path)) {
        std::fprintf(stderr, "no layout file\n");
        return 1;
    }
    AppState state;
    loadInterfaceSettings(db, &state.interface, nullptr);
    // No digital format: the outputs are collected but nothing goes to a line.
    state.interface.Formatfeld = QStringLiteral("X");
    state.Anlagendatei = path;
    state.diagramVisible = true;
    state.marks.setChecked(items::mnuExtrasOtionenAusschlüsse, true);
    Grid grid;
    GridText tiles;
    QString gridError;
    if (!parseGridText(stationText(), GridTextMode::Partial, &tiles, &gridError)) {
        std::fprintf(stderr, "%s\n", qPrintable(gridError));
        return 1;
    }
    placeGridText(grid, tiles);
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
        for (Row row : db.rows(tables::Gleisbild)) {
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
    RouteScene scene{state, db, grid, lists, session.link, clock, trainKeys, throttle, prompts};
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
        for (int i = 0; i < 10; ++i) db.rows(table);
        std::printf("  for comparison, reading all of %s: %.3f ms\n", qPrintable(table),
                    ms(timer.nsecsElapsed()) / 10);
    }
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 10; ++i) {
            LayoutTransaction t(db);
            t.commit();
        }
        std::printf("  for comparison, an empty transaction: %.3f ms\n",
                    ms(timer.nsecsElapsed()) / 10);
    }
    std::printf("dense station of %d tracks, %d Fahrstr rows, %d exclusion rows, %d routes set\n",
                kTracks, db.rowCount(tables::Fahrstr), db.rowCount(tables::Ausschlüsse),
                kSetRoutes);
    std::printf("  setting one more route: best %.3f ms, median %.3f ms (goal < 5 ms)\n",
                ms(times.first()), ms(times.at(times.size() / 2)));

    StrAuflösenForm release;
    DefAutoauflForm contacts(db, prompts);
    Autoauflösung autoauflösung(session.xmComm5, clock);
    OperatingTick tick(state, lists, release, contacts, autoauflösung, session.link, clock);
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
                kSetRoutes, ticks, ms(releasing), ms(releasing) / ticks);
    return 0;
}
