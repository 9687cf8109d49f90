#pragma once

#include <QString>

#include "diagram/grid.h"

namespace korvat {

class Row;

// How one element of a set route is shown, and which of its positions the route uses (1 to 4
// for turnouts, crossing turnouts and switchable elements, 0 for everything else).
struct RouteElementMark {
    PictureKind picture = PictureKind::BilderPicture;
    int position = 0;
    bool operator==(const RouteElementMark&) const = default;
};

// Whether a route passes a tile by two opposite sides ("lr", "rl", "ou", "uo"): the straight
// way of a turnout.
bool passesStraight(const QString& sides);

// The one rule by which a route element is marked, used when a route is set and whenever the
// diagram is rebuilt. label is the cell's current label, weichen the sides by which the route
// passes the tile ("lr", "ou", ...), routeKind "Zugfahrstr" or "Rangierweg". routeStart and
// routeEnd tell whether the element opens or closes the route.
RouteElementMark routeElementMark(const QString& label, const QString& weichen,
                                  const QString& routeKind, bool routeStart, bool routeEnd);

// Marks the cell of a `Fahrstr` row (xyneu, Bilder, Weichen) with the picture of its tile
// (Bilder) that the rule gives. A row naming no cell of the grid or no tile draws nothing.
RouteElementMark drawRouteElement(Grid& grid, const Row& fahrstrRow, const QString& routeKind,
                                  bool routeStart, bool routeEnd);

}  // namespace korvat
