// Route exclusions on synthetic route tables of growing size: time per size for the per-cell
// computation, for the whole operation on a layout file, and for the plain all-rows-against-all
// comparison on the smaller sizes, so that the growth of each is visible side by side.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

#include "compiler/exclusions.h"
#include "diagram/diagramlists.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/templatebuilder.h"
#include "silentprompts.h"

using namespace korvat;

namespace {

constexpr int kCellsPerRoute = 8;
constexpr int kRoutesPerStation = 12;

// Stations of twelve routes each: the routes of a station leave two shared start signals and
// cross a common throat of turnouts, then run on tracks of their own; stations do not touch.
// A bigger table is more stations, as on a bigger layout.
QList<Row> syntheticRoutes(int rowCount) {
    QList<Row> rows;
    const int routes = rowCount / kCellsPerRoute;
    for (int route = 0; route < routes; ++route) {
        const int station = route / kRoutesPerStation, own = route % kRoutesPerStation;
        const int base = 101 + station * 40;
        const QString kind =
            route % 2 == 0 ? QStringLiteral("Zugfahrstr") : QStringLiteral("Rangierweg");
        for (int k = 0; k < kCellsPerRoute; ++k) {
            int cell;
            if (k == 0)
                cell = base + own % 2;  // one of the two start signals
            else if (k < 4)
                cell = base + 2 + (own + k) % 6;  // the throat
            else
                cell = base + 8 + own * 2 + k % 2;  // the route's own track
            Row row = LayoutDatabase::newRow(tables::Fahrstr);
            row.set(u"xyneu", cell).set(u"Bilder", cell == base + 7 ? 7 : 1);  // one bridge
            row.set(u"SigArt", k == 0 ? QStringLiteral("AnfangsHauptsignal Nr. 1")
                               : k == kCellsPerRoute - 1 ? QStringLiteral("EndHauptsignal Nr. 2")
                                                         : QStringLiteral(" "));
            row.set(u"Weichen", QStringLiteral("000"));
            row.set(u"FahrstrNr", route / 2 + 1).set(u"ZugFahrRaWeg", kind);
            rows << row;
        }
    }
    return rows;
}

// The comparison as written down: every row against every row, every candidate looked up in the
// list of pairs found so far. Only for comparison.
QList<RouteExclusion> allAgainstAll(const QList<Row>& rows) {
    QList<RouteExclusion> pairs;
    QStringList texts;
    for (const Row& r : rows) {
        for (const Row& s : rows) {
            if (r.integer(u"xyneu") != s.integer(u"xyneu"))
                continue;
            if (r.integer(u"FahrstrNr") == s.integer(u"FahrstrNr") &&
                r.text(u"ZugFahrRaWeg") == s.text(u"ZugFahrRaWeg"))
                continue;
            const int tile = r.integer(u"Bilder");
            if (tile == 7 || tile == 8)
                continue;
            if (r.text(u"SigArt").contains(u"Anfang") && s.text(u"SigArt").contains(u"End"))
                continue;
            const QString text = routeName(r) + QLatin1Char(',') + routeName(s);
            if (texts.contains(text))
                continue;
            texts << text;
            pairs.append({routeName(r), routeName(s)});
        }
    }
    return pairs;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    bench::SilentPrompts prompts(true);
    std::printf("%8s %8s %14s %14s %16s\n", "rows", "pairs", "compute ms", "with file ms",
                "all-vs-all ms");
    for (int size : {1000, 4000, 16000}) {
        const QList<Row> rows = syntheticRoutes(size);

        QElapsedTimer timer;
        timer.start();
        const QList<RouteExclusion> pairs = computeExclusions(rows, {});
        const double computeMs = timer.nsecsElapsed() / 1e6;

        const QString path = dir.filePath(QStringLiteral("bench%1.MDB").arg(size));
        RuntimeError error;
        LayoutDatabase db;
        if (!buildLayoutTemplate(path, &error) || !db.open(path) || !db.append(rows)) {
            std::fprintf(stderr, "layout file: %s\n", qPrintable(error.message()));
            return 1;
        }
        DiagramLists lists;
        timer.restart();
        {
            LayoutTransaction transaction(db);
            if (!FahrstrAusschluß(db, lists, prompts, {}, &error) || !transaction.commit()) {
                std::fprintf(stderr, "%s\n", qPrintable(error.message()));
                return 1;
            }
        }
        const double fileMs = timer.nsecsElapsed() / 1e6;

        QString naive = QStringLiteral("-");
        if (size <= 4000) {
            timer.restart();
            const QList<RouteExclusion> reference = allAgainstAll(rows);
            naive = QString::number(timer.nsecsElapsed() / 1e6, 'f', 1);
            if (reference != pairs) {
                std::fprintf(stderr, "pairs differ from the all-vs-all comparison\n");
                return 1;
            }
        }
        std::printf("%8lld %8lld %14.1f %14.1f %16s\n", qlonglong(rows.size()),
                    qlonglong(pairs.size()), computeMs, fileMs, qPrintable(naive));
    }
    return 0;
}
