#include "diagram/tileways.h"

#include <QtMath>
#include <cmath>

namespace korvat {

namespace {

QPointF sharedCorner(const QRectF& r, Edge a, Edge b) {
    const bool top = a == Edge::Top || b == Edge::Top;
    const bool left = a == Edge::Left || b == Edge::Left;
    return {left ? r.left() : r.right(), top ? r.top() : r.bottom()};
}

qreal angleFrom(const QPointF& centre, const QPointF& p) {
    return qRadiansToDegrees(std::atan2(-(p.y() - centre.y()), p.x() - centre.x()));
}

}  // namespace

TileShape shapeOf(int tile) {
    if (tile <= 6)
        return TileShape::Track;
    if (tile <= 8)
        return TileShape::Bridge;
    if (tile <= 10)
        return TileShape::DoubleSlip;
    if (tile == 11)
        return TileShape::Crossing;
    if (tile == 12)
        return TileShape::Turntable;
    if (tile <= 16)
        return TileShape::SingleSlip;
    if (tile <= 24)
        return TileShape::Turnout;
    if (tile <= 32)
        return TileShape::MainSignal;
    if (tile <= 40)
        return TileShape::ShuntSignal;
    if (tile <= 44)
        return TileShape::BufferStop;
    if (tile <= 52)
        return TileShape::Element;
    if (tile <= 58)
        return TileShape::Platform;
    return TileShape::Blank;
}

bool sameWay(const Way& a, const Way& b) {
    return (a.first == b.first && a.second == b.second) ||
           (a.first == b.second && a.second == b.first);
}

bool isStraight(const Way& way) {
    return opposite(way.first) == way.second;
}

bool touches(const Way& way, Edge edge) {
    return way.first == edge || way.second == edge;
}

// Every way through the tile once, in the order the code first names it.
QList<Way> waysOf(const TileInfo& info) {
    QList<Way> ways;
    for (int e = 0; e < 4; ++e) {
        const Edge entry = static_cast<Edge>(e);
        const QString pair = info.pair(entry);
        for (const QChar letter : pair) {
            Edge exit;
            if (!edgeFromLetter(letter, &exit))
                continue;
            const Way way{entry, exit};
            bool known = false;
            for (const Way& w : ways) known = known || sameWay(w, way);
            if (!known)
                ways << way;
        }
    }
    return ways;
}

// The way entered across an edge whose pair carries that mark ("f" for the governed direction
// of a signal, "e" for a buffer stop), in the direction of travel.
bool markedWay(const TileInfo& info, QChar mark, Way* way) {
    for (int e = 0; e < 4; ++e) {
        const Edge entry = static_cast<Edge>(e);
        const QString pair = info.pair(entry);
        Edge exit;
        if (pair.at(1) == mark && edgeFromLetter(pair.at(0), &exit)) {
            *way = {entry, exit};
            return true;
        }
    }
    return false;
}

// Position 1 is the straight way (the vertical one where there are two), position 2 the
// diverging way of a turnout or the horizontal way, position 3 the curve of a single crossing
// turnout or the curve of a double one that touches the top edge, position 4 the other curve.
bool wayHasPosition(TileShape shape, const Way& way, int position) {
    if (shape == TileShape::Turnout)
        return position == 1 ? isStraight(way) : (position == 2 && !isStraight(way));
    const bool vertical = isStraight(way) && touches(way, Edge::Top);
    const bool horizontal = isStraight(way) && touches(way, Edge::Left);
    switch (position) {
        case 1:
            return vertical;
        case 2:
            return horizontal;
        case 3:
            return !isStraight(way) && (shape == TileShape::SingleSlip || touches(way, Edge::Top));
        case 4:
            return shape == TileShape::DoubleSlip && !isStraight(way) && !touches(way, Edge::Top);
        default:
            return false;
    }
}

QPointF edgeMid(const QRectF& r, Edge edge) {
    switch (edge) {
        case Edge::Top:
            return {r.center().x(), r.top()};
        case Edge::Right:
            return {r.right(), r.center().y()};
        case Edge::Bottom:
            return {r.center().x(), r.bottom()};
        case Edge::Left:
            break;
    }
    return {r.left(), r.center().y()};
}

// A straight way between opposite edges, or a quarter circle around the corner two adjacent
// edges share: that keeps the tangent square to the edge, so neighbouring tiles join smoothly.
QPainterPath wayPath(const QRectF& r, const Way& way) {
    const QPointF from = edgeMid(r, way.first);
    const QPointF to = edgeMid(r, way.second);
    QPainterPath path(from);
    if (isStraight(way)) {
        path.lineTo(to);
        return path;
    }
    const QPointF corner = sharedCorner(r, way.first, way.second);
    const qreal radius = r.width() / 2;
    const qreal start = angleFrom(corner, from);
    qreal sweep = angleFrom(corner, to) - start;
    while (sweep > 180) sweep -= 360;
    while (sweep < -180) sweep += 360;
    path.arcTo(QRectF(corner.x() - radius, corner.y() - radius, 2 * radius, 2 * radius), start,
               sweep);
    return path;
}

}  // namespace korvat
