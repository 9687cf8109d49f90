#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "base/runtimeerror.h"

namespace korvat {

class LayoutDatabase;
class Row;
class UserPrompts;
struct DiagramLists;

// One ordered exclusion: while `ZielFahrRa` is set, `AusgangsFahrRa` may not be set.
struct RouteExclusion {
    QString AusgangsFahrRa;
    QString ZielFahrRa;
    bool operator==(const RouteExclusion&) const = default;
};

// The name a route goes by in exclusions and in the set-route registry: "Zugfahrstr 12".
QString routeName(const Row& fahrstrRow);

// The ordered pairs of the given route rows, each pair once, in the order first found when every
// row R is compared with every row S in table order. diagramTiles maps a cell index to the tile
// the diagram holds there; a cell it lacks counts with the `Bilder` of its first route row.
// progress gets 0..100 as the rows are worked through.
QList<RouteExclusion> computeExclusions(const QList<Row>& fahrstrRows,
                                        const QHash<int, int>& diagramTiles,
                                        const std::function<void(int)>& progress = {});

// Appends the exclusions of the current `Fahrstr` table to `Ausschlüsse` (it does not delete
// rows there itself). Runs inside the caller's transaction; Ausschlußliste is the scratch list
// and is empty again afterwards. progress gets 0..100 for the progress bar `Leiste`.
// fahrstrRows, when given, are the rows of `Fahrstr` as just written; otherwise the table is read.
bool FahrstrAusschluß(LayoutDatabase& db, DiagramLists& lists, UserPrompts& prompts,
                      const std::function<void(int)>& progress, RuntimeError* error,
                      const QList<Row>* fahrstrRows = nullptr);

}  // namespace korvat
