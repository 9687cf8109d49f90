#include "compiler/exclusions.h"

#include <QSet>
#include <vector>

#include "diagram/diagramlists.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat {

namespace {

// Above this many routes the pairs already seen are hashed instead of kept as bits (8 MiB).
constexpr qsizetype kBitmapRouteLimit = 8192;

bool isBridgeTile(int tile) {
    return tile == 7 || tile == 8;
}

// What the comparison needs of one route row, read once instead of once per partner.
struct RouteCell {
    int cell = 0;
    int routeId = 0;  // index into the interned route names
    bool isFirst = false;
    bool isLast = false;
};

}  // namespace

QString routeName(const Row& fahrstrRow) {
    return fahrstrRow.text(u"ZugFahrRaWeg") + QLatin1Char(' ') +
           QString::number(fahrstrRow.integer(u"FahrstrNr"));
}

// Only rows of one cell can exclude each other, so every row is compared with the rows of its own
// cell (kept in table order); that gives the same pairs in the same order as comparing every row
// with every row, in time that follows the rows sharing a cell instead of the whole table squared.
QList<RouteExclusion> computeExclusions(const QList<Row>& fahrstrRows,
                                        const QHash<int, int>& diagramTiles,
                                        const std::function<void(int)>& progress) {
    QList<QString> names;
    // A route is its kind and its number; the name is built once per route, not once per row.
    QStringList kinds;
    QHash<quint64, int> idOfRoute;
    QList<RouteCell> cells;
    cells.reserve(fahrstrRows.size());
    QHash<int, QList<int>> rowsOfCell;
    QHash<int, bool> bridgeCell;
    for (const Row& row : fahrstrRows) {
        RouteCell entry;
        entry.cell = row.integer(u"xyneu");
        // Train route 3 and shunting route 3 are different routes; the kind tells them apart.
        const QString kind = row.text(u"ZugFahrRaWeg");
        qsizetype kindIndex = kinds.indexOf(kind);
        if (kindIndex < 0) {
            kindIndex = kinds.size();
            kinds.append(kind);
        }
        const quint64 routeKey = (quint64(kindIndex) << 32) | quint32(row.integer(u"FahrstrNr"));
        auto found = idOfRoute.constFind(routeKey);
        if (found == idOfRoute.constEnd()) {
            found = idOfRoute.insert(routeKey, int(names.size()));
            names.append(routeName(row));
        }
        entry.routeId = found.value();
        const QString sigArt = row.text(u"SigArt");
        entry.isFirst = sigArt.contains(u"Anfang");
        entry.isLast = sigArt.contains(u"End");
        if (!bridgeCell.contains(entry.cell))
            bridgeCell.insert(entry.cell,
                              isBridgeTile(diagramTiles.value(entry.cell, row.integer(u"Bilder"))));
        rowsOfCell[entry.cell].append(int(cells.size()));
        cells.append(entry);
    }

    QList<RouteExclusion> pairs;
    pairs.reserve(cells.size());
    // Each ordered pair of routes is kept once. Up to a few thousand routes a bit per pair is
    // far cheaper than hashing the hundreds of thousands of candidates a dense station gives.
    const qsizetype routeCount = names.size();
    const bool useBitmap = routeCount <= kBitmapRouteLimit;
    std::vector<bool> seenBits(useBitmap ? size_t(routeCount * routeCount) : 0);
    QSet<quint64> seen;
    auto firstTime = [&](int first, int second) {
        if (useBitmap) {
            const size_t bit = size_t(first) * size_t(routeCount) + size_t(second);
            if (seenBits[bit])
                return false;
            seenBits[bit] = true;
            return true;
        }
        const quint64 key = (quint64(quint32(first)) << 32) | quint32(second);
        if (seen.contains(key))
            return false;
        seen.insert(key);
        return true;
    };
    const qsizetype total = cells.size();
    int shown = -1;
    auto report = [&](qsizetype done) {
        if (!progress)
            return;
        const int percent = total == 0 ? 100 : int(done * 100 / total);
        if (percent != shown) {
            shown = percent;
            progress(percent);
        }
    };
    report(0);
    for (qsizetype i = 0; i < total; ++i) {
        const RouteCell& r = cells[i];
        // Tracks crossing on a bridge never meet.
        if (!bridgeCell.value(r.cell)) {
            for (int j : std::as_const(rowsOfCell[r.cell])) {
                const RouteCell& s = cells[j];
                if (s.routeId == r.routeId)
                    continue;
                // A route may be set from the signal where a set route ends.
                if (r.isFirst && s.isLast)
                    continue;
                if (firstTime(r.routeId, s.routeId))
                    pairs.append({names[r.routeId], names[s.routeId]});
            }
        }
        report(i + 1);
    }
    return pairs;
}

bool FahrstrAusschluß(LayoutDatabase& db, DiagramLists& lists, UserPrompts& prompts,
                      const std::function<void(int)>& progress, RuntimeError* error,
                      const QList<Row>* fahrstrRows) {
    Q_UNUSED(prompts);  // the computation itself tells the user nothing
    auto fail = [&](const RuntimeError& reason) {
        lists.Ausschlußliste.clear();
        if (error)
            *error = reason;
        return false;
    };
    lists.Ausschlußliste.clear();

    QList<Row> routeRows;
    if (fahrstrRows)
        routeRows = *fahrstrRows;
    else if (!db.rows(tables::Fahrstr, &routeRows))
        return fail(db.lastError());
    QList<Row> diagramRows;
    if (!db.rows(tables::Gleisbild, &diagramRows))
        return fail(db.lastError());
    QHash<int, int> diagramTiles;
    for (const Row& row : diagramRows)
        diagramTiles.insert(row.integer(u"xyIndex"), row.integer(u"Bildnr"));

    const QList<RouteExclusion> pairs = computeExclusions(routeRows, diagramTiles, progress);
    QList<Row> newRows;
    newRows.reserve(pairs.size());
    const Row blank = LayoutDatabase::newRow(tables::Ausschlüsse);
    const int from = blank.table().fieldIndex(u"AusgangsFahrRa");
    const int to = blank.table().fieldIndex(u"ZielFahrRa");
    for (const RouteExclusion& pair : pairs) {
        Row row = blank;
        QVariantList& values = row.values();
        values[from] = pair.AusgangsFahrRa;
        values[to] = pair.ZielFahrRa;
        newRows.append(std::move(row));
    }

    LayoutTransaction transaction(db);
    if (!transaction.isActive() || !db.append(newRows) || !transaction.commit())
        return fail(db.lastError());
    lists.Ausschlußliste.clear();
    return true;
}

}  // namespace korvat
