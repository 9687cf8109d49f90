#include "routes/routeswitching.h"

#include "layoutfile/row.h"
#include "station/commandstation.h"

namespace korvat {

namespace {

RowBatch batchOf(RouteSwitching how) {
    switch (how) {
        case RouteSwitching::SetTrainRoute:
            return RowBatch::SetTrainRoute;
        case RouteSwitching::SetShuntingRoute:
            return RowBatch::SetShuntingRoute;
        case RouteSwitching::Release:
            break;
    }
    return RowBatch::Release;
}

}  // namespace

QList<Row> routeOutputRows(const QList<Row>& inOut, const QStringList& ausgangsListe) {
    QList<Row> rows;
    QString previous;
    for (const QString& entry : ausgangsListe) {
        const bool repeated = entry == previous;
        previous = entry;
        const int output = entry.trimmed().toInt();
        if (repeated || output == 0)
            continue;
        for (const Row& row : inOut) {
            if (row.integer(u"Ausgang") == output)
                rows.append(row);
        }
    }
    return rows;
}

bool switchRouteOutputs(CommandStation& station, const QList<Row>& inOut,
                        const QStringList& ausgangsListe, RouteSwitching how) {
    return station.switchRows(routeOutputRows(inOut, ausgangsListe), batchOf(how));
}

}  // namespace korvat
