#include "occupancy/occupancylists.h"

#include <QSet>

#include "compiler/tablelines.h"
#include "layoutfile/row.h"
#include "layoutfile/schema.h"
#include "occupancy/occupancylines.h"
#include "occupancy/trackoccupancy.h"

namespace korvat {

QStringList standardOccupancyLines(const QList<Row>& zugdefRows) {
    QStringList lines;
    for (const Row& row : zugdefRows) {
        const QString track = row.text(u"GleisNr");
        if (!isFreeOccupancy(track))
            lines << occupancyLine(track, row.text(u"ZugArt"));
    }
    return lines;
}

QStringList currentOccupancyLines(const QList<Row>& gleisbildRows) {
    QStringList lines;
    // A train is known by its whole text: a train whose text is part of another train's (the
    // same train type and locomotive with more wagons) is still a train of its own.
    QSet<QString> listed;
    for (const Row& row : gleisbildRows) {
        const QString train = row.text(u"ZugBelegung");
        if (isFreeOccupancy(train) || listed.contains(train))
            continue;
        listed.insert(train);
        lines << occupancyLine(trackOfRow(row), train);
    }
    return lines;
}

bool standardOccupancyLines(LayoutDatabase& db, QStringList* lines, RuntimeError* error) {
    return tableLines(db, tables::Zugdef, qOverload<const QList<Row>&>(&standardOccupancyLines),
                      lines, error);
}

bool currentOccupancyLines(LayoutDatabase& db, QStringList* lines, RuntimeError* error) {
    return tableLines(db, tables::Gleisbild, qOverload<const QList<Row>&>(&currentOccupancyLines),
                      lines, error);
}

}  // namespace korvat
