#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <utility>

#include "diagram/tilecatalogue.h"

namespace korvat {

// What a tile is, as far as drawing it goes.
enum class TileShape {
    Track,
    Bridge,
    DoubleSlip,
    Crossing,
    Turntable,
    SingleSlip,
    Turnout,
    MainSignal,
    ShuntSignal,
    BufferStop,
    Element,
    Platform,
    Blank,
};

TileShape shapeOf(int tile);

// A way through a tile between two of its edges, in the order the code names them.
using Way = std::pair<Edge, Edge>;

bool sameWay(const Way& a, const Way& b);
bool isStraight(const Way& way);
bool touches(const Way& way, Edge edge);

// Every way through the tile once, in the order the code first names it.
QList<Way> waysOf(const TileInfo& info);

// The way entered across an edge whose pair carries that mark ("f" for the governed direction
// of a signal, "e" for a buffer stop), in the direction of travel.
bool markedWay(const TileInfo& info, QChar mark, Way* way);

// Whether a way of a turnout, crossing turnout or crossing is the one of that position (1-4).
bool wayHasPosition(TileShape shape, const Way& way, int position);

// The middle of an edge of the tile rectangle, where the neighbour's track joins.
QPointF edgeMid(const QRectF& rect, Edge edge);

// The line a way takes through the tile rectangle.
QPainterPath wayPath(const QRectF& rect, const Way& way);

}  // namespace korvat
