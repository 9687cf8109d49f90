// The route finder and the section analysis on a dense station filling the whole 25 x 35 grid
// (thirteen tracks, a ladder of crossovers at each end), and how quickly a lattice of crossing
// turnouts with astronomically many paths is refused.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "compiler/routefinder.h"
#include "compiler/routesearch.h"
#include "compiler/sectionanalysis.h"
#include "densestation.h"
#include "diagram/diagramlists.h"
#include "diagram/diagramsaver.h"
#include "diagram/grid.h"
#include "diagram/tilecatalogue.h"
#include "layoutfile/layoutdatabase.h"
#include "silentprompts.h"

using namespace korvat;

namespace {

// Tracks on the odd rows: buffer stop, exit signal, a ladder of crossovers, the platform
// signals of both directions, another ladder, exit signal, buffer stop. Each ladder lets a
// train climb from its track to every track above it.
void denseStation(Grid& grid) {
    grid.clear();
    const int tracks = 13;
    for (int i = 0; i < tracks; ++i) {
        const int row = 2 * i + 1;
        bench::stationTrack(grid, row, {15, 33}, {2, 20});
    }
    for (int i = 0; i + 1 < tracks; ++i) {
        const int upper = 2 * i + 1;
        const int left = 3 + i;
        bench::place(grid, upper, left, 19);
        bench::place(grid, upper + 1, left, 6);
        bench::place(grid, upper + 2, left, 18);
        const int right = 32 - i;
        bench::place(grid, upper, right, 20);
        bench::place(grid, upper + 1, right, 6);
        bench::place(grid, upper + 2, right, 17);
    }
}

// Double crossing turnouts in every cell of a block, the outlets left blank: every path up or
// right through the block is tried and none leads anywhere.
void lattice(Grid& grid) {
    grid.clear();
    for (int row = 2; row <= 24; ++row)
        for (int column = 2; column <= 34; ++column) bench::place(grid, row, column, 9);
    bench::place(grid, 24, 1, 29);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::BenchLayout layout;
    if (!layout.open())
        return 1;
    LayoutDatabase& db = layout.db;
    RuntimeError error;
    Grid grid;
    DiagramLists lists;
    bench::SilentPrompts prompts(true);

    denseStation(grid);
    db.transaction();
    if (!GleisbildSpeichen(grid, db, prompts, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    const int rounds = 5;
    double best = 1e9, bestSearch = 1e9, bestSections = 1e9;
    FoundRoutes train, shunting;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const walk::Tiles tiles(grid);
        RouteSearch search(tiles);
        walk::PassPictures pictures;
        train = {};
        shunting = {};
        search.run(RouteKind::Zugfahrstr, train, pictures);
        search.run(RouteKind::Rangierweg, shunting, pictures);
        bestSearch = std::min(bestSearch, bench::ms(timer));

        timer.restart();
        if (!Zugfahrstraßen(grid, db, lists, prompts, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error.message()));
            return 1;
        }
        best = std::min(best, bench::ms(timer));
    }
    int rows = 0;
    db.rowCount(tables::Fahrstr, &rows);
    for (int round = 0; round < rounds; ++round) {
        // Each round starts from the rows the diagram save leaves.
        db.clear(tables::Gleisbild);
        GleisbildSpeichen(grid, db, prompts, &error);
        QElapsedTimer timer;
        timer.start();
        if (!GleisbildBelegung(grid, db, lists, prompts, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error.message()));
            return 1;
        }
        bestSections = std::min(bestSections, bench::ms(timer));
    }
    db.rollback();
    std::printf("dense station 25 x 35: %d train routes, %d shunting routes, %d Fahrstr rows\n",
                train.count(), shunting.count(), rows);
    std::printf("  search only:               %8.2f ms\n", bestSearch);
    std::printf("  Zugfahrstraßen (with rows): %8.2f ms\n", best);
    std::printf("  GleisbildBelegung:          %8.2f ms\n", bestSections);

    lattice(grid);
    db.transaction();
    QElapsedTimer timer;
    timer.start();
    const bool refused = !Zugfahrstraßen(grid, db, lists, prompts, &error);
    const double refusal = bench::ms(timer);
    db.rollback();
    std::printf("lattice of 23 x 33 double crossing turnouts: %s after %.1f ms (error %d)\n",
                refused ? "refused" : "NOT refused", refusal, error.number);
    return refused ? 0 : 1;
}
