#include "diagram/tilepainter.h"

#include <QHash>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

#include "diagram/tilecatalogue.h"
#include "diagram/tileways.h"

namespace korvat {

namespace {

// How the track of a tile is drawn in one image.
enum class TrackStyle { Idle, Route, Occupied, Hand, Unpowered };
enum class Aspect { None, Dark, Proceed, Stop, Shunt };

struct Look {
    TrackStyle track = TrackStyle::Idle;
    int position = 0;  // the lit way (1-4) of a turnout or crossing; 0 = all ways alike
    Aspect aspect = Aspect::None;
    bool elementOn = false;
    bool elementOff = false;
};

Look lookOf(TileShape shape, PictureKind kind) {
    Look look;
    const bool signal = shape == TileShape::MainSignal || shape == TileShape::ShuntSignal;
    const bool positioned = shape == TileShape::Turnout || shape == TileShape::SingleSlip ||
                            shape == TileShape::DoubleSlip || shape == TileShape::Crossing;
    if (signal)
        look.aspect = Aspect::Dark;
    switch (kind) {
        case PictureKind::Blank:
        case PictureKind::Base:
            break;
        case PictureKind::BilderPicture:
            look.track = TrackStyle::Route;
            look.position = positioned ? 1 : 0;
            if (signal)
                look.aspect = Aspect::Proceed;
            break;
        case PictureKind::BilderDown:
            look.track = (positioned || signal) ? TrackStyle::Route : TrackStyle::Occupied;
            look.position = positioned ? 2 : 0;
            if (signal)
                look.aspect = Aspect::Stop;
            break;
        case PictureKind::BilderDisabled:
            look.track = (positioned || signal) ? TrackStyle::Route : TrackStyle::Occupied;
            look.position = positioned ? 3 : 0;
            if (signal)
                look.aspect = Aspect::Shunt;
            break;
        case PictureKind::DKWPicture:
            look.track = TrackStyle::Route;
            look.position = positioned ? 4 : 0;
            break;
        case PictureKind::Bilder2Picture:
            look.track = signal ? TrackStyle::Idle : TrackStyle::Hand;
            look.position = positioned ? 1 : 0;
            look.elementOn = shape == TileShape::Element;
            if (signal)
                look.aspect = Aspect::Proceed;
            break;
        case PictureKind::Bilder2Down:
            look.track =
                signal ? TrackStyle::Idle : (positioned ? TrackStyle::Hand : TrackStyle::Unpowered);
            look.position = positioned ? 2 : 0;
            look.elementOff = shape == TileShape::Element;
            if (signal)
                look.aspect = Aspect::Stop;
            break;
        case PictureKind::Bilder2Disabled:
            look.track = TrackStyle::Hand;
            look.position = positioned ? 3 : 0;
            break;
        case PictureKind::DKW2Down:
            look.track = TrackStyle::Hand;
            look.position = positioned ? 4 : 0;
            break;
    }
    return look;
}

class TileDrawing {
public:
    TileDrawing(QPainter& painter, const QRectF& rect, int tile, const TileColours& colours)
        : m_p(painter),
          m_r(rect),
          m_s(rect.width()),
          m_info(korvat::tile(tile)),
          m_shape(shapeOf(tile)),
          m_c(colours) {}

    void draw(PictureKind kind) {
        m_look = lookOf(m_shape, kind);
        switch (m_shape) {
            case TileShape::Blank:
                return;
            case TileShape::Platform:
                drawPlatform(kind);
                return;
            case TileShape::Turntable:
                drawTurntable();
                return;
            case TileShape::Bridge:
                drawBridge();
                return;
            case TileShape::BufferStop:
                drawBufferStop();
                return;
            default:
                break;
        }
        drawWays();
        if (m_shape == TileShape::Element)
            drawElementSymbol();
        if (m_look.aspect != Aspect::None)
            drawSignal();
    }

private:
    qreal trackWidth() const { return m_s * 0.12; }

    QColor trackColour() const {
        switch (m_look.track) {
            case TrackStyle::Route:
                return m_c.route;
            case TrackStyle::Occupied:
                return m_c.occupied;
            case TrackStyle::Hand:
                return m_c.hand;
            case TrackStyle::Idle:
            case TrackStyle::Unpowered:
                break;
        }
        return m_c.idle;
    }

    void strokeTrack(const QPainterPath& path, TrackStyle style) {
        QPen pen(Qt::SolidLine);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        switch (style) {
            case TrackStyle::Occupied:
                // A hollow, wider bar: occupied track still reads as such on a grey print.
                pen.setColor(m_c.occupied);
                pen.setWidthF(m_s * 0.2);
                m_p.strokePath(path, pen);
                pen.setColor(m_c.occupiedCore);
                pen.setWidthF(m_s * 0.04);
                m_p.strokePath(path, pen);
                return;
            case TrackStyle::Unpowered:
                pen.setColor(m_c.idle);
                pen.setWidthF(trackWidth());
                pen.setDashPattern({1.0, 1.0});
                m_p.strokePath(path, pen);
                return;
            case TrackStyle::Route:
            case TrackStyle::Hand:
            case TrackStyle::Idle:
                break;
        }
        pen.setColor(style == TrackStyle::Route  ? m_c.route
                     : style == TrackStyle::Hand ? m_c.hand
                                                 : m_c.idle);
        pen.setWidthF(trackWidth());
        m_p.strokePath(path, pen);
    }

    void strokeDim(const QPainterPath& path) {
        QPen pen(m_c.dim, trackWidth(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        m_p.strokePath(path, pen);
    }

    void drawWays() {
        const QList<Way> ways = waysOf(m_info);
        if (m_look.position == 0) {
            for (const Way& way : ways) strokeTrack(wayPath(m_r, way), m_look.track);
            return;
        }
        // The switched way is drawn last so it lies on top where the ways meet. A flat crossing
        // has no way that is switched off: its other way simply stays idle.
        QList<Way> lit;
        for (const Way& way : ways) {
            if (wayHasPosition(m_shape, way, m_look.position)) {
                lit << way;
                continue;
            }
            if (m_shape == TileShape::Crossing)
                strokeTrack(wayPath(m_r, way), TrackStyle::Idle);
            else
                strokeDim(wayPath(m_r, way));
        }
        for (const Way& way : lit) strokeTrack(wayPath(m_r, way), m_look.track);
    }

    void drawElementSymbol() {
        const bool lamp = m_info.number == 46 || m_info.number == 48;
        const Way way = waysOf(m_info).value(0);
        const QPointF centre = wayPath(m_r, way).pointAtPercent(0.5);
        const qreal half = m_s * 0.17;
        const QRectF box(centre.x() - half, centre.y() - half, 2 * half, 2 * half);
        QPen pen(m_look.track == TrackStyle::Idle || m_look.track == TrackStyle::Unpowered
                     ? m_c.outline
                     : trackColour(),
                 m_s * 0.06);
        m_p.setPen(pen);
        m_p.setBrush(m_look.elementOn ? QBrush(m_c.hand) : QBrush(m_c.background));
        if (lamp)
            m_p.drawEllipse(box);
        else
            m_p.drawRect(box);
        if (m_look.elementOff) {
            m_p.drawLine(box.topLeft(), box.bottomRight());
            m_p.drawLine(box.topRight(), box.bottomLeft());
        }
    }

    void drawSignal() {
        Way way;
        if (!markedWay(m_info, u'f', &way))
            return;
        const QPainterPath path = wayPath(m_r, way);
        const QPointF at = path.pointAtPercent(0.5);
        const qreal angle = qDegreesToRadians(path.angleAtPercent(0.5));
        const QPointF ahead(std::cos(angle), -std::sin(angle));
        const QPointF right(-ahead.y(), ahead.x());  // signals stand right of the track

        // An arrow on the track shows the direction the signal governs.
        const qreal a = m_s * 0.16;
        QPolygonF arrow;
        arrow << at + ahead * a << at - ahead * a + right * a << at - ahead * a - right * a;
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(m_look.track == TrackStyle::Route ? m_c.route : m_c.idle);
        m_p.drawPolygon(arrow);

        const qreal radius = m_s * 0.15;
        const QPointF head = at + right * (m_s * 0.3);
        QPen rim(m_c.outline, m_s * 0.05);
        m_p.setPen(rim);
        m_p.drawLine(at + right * (trackWidth() * 0.5), head - right * radius);
        QColor fill = m_c.signalDark;
        if (m_look.aspect == Aspect::Proceed)
            fill = m_c.proceed;
        else if (m_look.aspect == Aspect::Stop)
            fill = m_c.stop;
        else if (m_look.aspect == Aspect::Shunt)
            fill = m_c.shunt;
        m_p.setBrush(fill);
        const QRectF headRect(head.x() - radius, head.y() - radius, 2 * radius, 2 * radius);
        if (m_shape == TileShape::ShuntSignal)
            m_p.drawRect(headRect);
        else
            m_p.drawEllipse(headRect);
        if (m_look.aspect == Aspect::Stop) {
            // Stop carries a bar, so it differs from proceed without colour.
            m_p.setPen(QPen(m_c.shunt, m_s * 0.05));
            m_p.drawLine(head - QPointF(radius * 0.6, 0), head + QPointF(radius * 0.6, 0));
        } else if (m_look.aspect == Aspect::Shunt) {
            m_p.setPen(QPen(m_c.outline, m_s * 0.05));
            m_p.drawLine(head + QPointF(-radius * 0.5, radius * 0.5),
                         head + QPointF(radius * 0.5, -radius * 0.5));
        }
    }

    void drawBufferStop() {
        Way way;
        if (!markedWay(m_info, u'e', &way))
            return;
        const QPointF from = edgeMid(m_r, way.first);
        const QPointF to = edgeMid(m_r, way.second);
        const QPointF end = from + (to - from) * 0.68;
        QPainterPath path(from);
        path.lineTo(end);
        strokeTrack(path, m_look.track);
        const QPointF along = (to - from) / m_s;
        const QPointF across(-along.y(), along.x());
        QPen bar(m_look.track == TrackStyle::Idle ? m_c.outline : trackColour(), m_s * 0.12,
                 Qt::SolidLine, Qt::FlatCap);
        m_p.setPen(bar);
        const QPointF barAt = end + along * (m_s * 0.06);
        m_p.drawLine(barAt - across * (m_s * 0.24), barAt + across * (m_s * 0.24));
    }

    void drawBridge() {
        // Tile 7 carries the left-right track over the other one, tile 8 the top-bottom track.
        const bool horizontalOnTop = m_info.number == 7;
        const Way upper =
            horizontalOnTop ? Way{Edge::Left, Edge::Right} : Way{Edge::Top, Edge::Bottom};
        const Way lower =
            horizontalOnTop ? Way{Edge::Top, Edge::Bottom} : Way{Edge::Left, Edge::Right};
        const QPointF from = edgeMid(m_r, lower.first);
        const QPointF to = edgeMid(m_r, lower.second);
        const qreal gap = 0.3;
        QPainterPath under(from);
        under.lineTo(from + (to - from) * gap);
        under.moveTo(from + (to - from) * (1 - gap));
        under.lineTo(to);
        strokeTrack(under, m_look.track);
        strokeTrack(wayPath(m_r, upper), m_look.track);

        // Parapets with flared ends on both sides of the upper track.
        const QPointF a = edgeMid(m_r, upper.first);
        const QPointF b = edgeMid(m_r, upper.second);
        const QPointF along = (b - a) / m_s;
        const QPointF across(-along.y(), along.x());
        QPen pen(m_c.outline, m_s * 0.05, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        m_p.setPen(pen);
        m_p.setBrush(Qt::NoBrush);
        for (const qreal side : {-1.0, 1.0}) {
            const QPointF inner = across * (side * m_s * 0.2);
            const QPointF outer = across * (side * m_s * 0.3);
            QPolygonF parapet;
            parapet << a + along * (m_s * 0.12) + outer << a + along * (m_s * 0.24) + inner
                    << b - along * (m_s * 0.24) + inner << b - along * (m_s * 0.12) + outer;
            m_p.drawPolyline(parapet);
        }
    }

    void drawTurntable() {
        const QPointF c = m_r.center();
        const qreal radius = m_s * 0.42;
        m_p.setPen(QPen(m_c.outline, m_s * 0.05));
        m_p.setBrush(m_c.background.darker(106));
        m_p.drawEllipse(c, radius, radius);
        QPainterPath bridge(QPointF(c.x() - radius, c.y()));
        bridge.lineTo(c.x() + radius, c.y());
        strokeTrack(bridge, m_look.track);
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(m_c.outline);
        m_p.drawEllipse(c, m_s * 0.06, m_s * 0.06);
    }

    void drawPlatform(PictureKind kind) {
        // Bahnsteig 1 and 2 are island platforms through the middle, 3 to 6 lie along the top,
        // bottom, left and right edge next to the track of the neighbouring cell.
        static constexpr int kPlatformNumber[] = {3, 4, 5, 6, 1, 2};  // tiles 53 to 58
        const int number = kPlatformNumber[m_info.number - 53];
        const qreal depth = m_s * 0.44;
        QRectF strip;
        switch (number) {
            case 1:
                strip = QRectF(m_r.left(), m_r.center().y() - depth / 2, m_s, depth);
                break;
            case 2:
                strip = QRectF(m_r.center().x() - depth / 2, m_r.top(), depth, m_s);
                break;
            case 3:
                strip = QRectF(m_r.left(), m_r.top(), m_s, depth);
                break;
            case 4:
                strip = QRectF(m_r.left(), m_r.bottom() - depth, m_s, depth);
                break;
            case 5:
                strip = QRectF(m_r.left(), m_r.top(), depth, m_s);
                break;
            default:
                strip = QRectF(m_r.right() - depth, m_r.top(), depth, m_s);
                break;
        }
        QColor fill = m_c.platform;
        Qt::BrushStyle pattern = Qt::SolidPattern;
        if (kind == PictureKind::BilderPicture) {
            fill = m_c.route;
        } else if (kind == PictureKind::BilderDown) {
            fill = m_c.occupied;
            pattern = Qt::Dense4Pattern;
        } else if (kind == PictureKind::BilderDisabled) {
            fill = m_c.route;
            pattern = Qt::BDiagPattern;
        }
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(QBrush(fill, pattern));
        if (pattern != Qt::SolidPattern) {
            m_p.save();
            m_p.setBrush(m_c.background);
            m_p.drawRect(strip);
            m_p.restore();
            m_p.setBrush(QBrush(fill, pattern));
        }
        m_p.drawRect(strip);
    }

    QPainter& m_p;
    QRectF m_r;
    qreal m_s;
    const TileInfo& m_info;
    TileShape m_shape;
    const TileColours& m_c;
    Look m_look;
};

}  // namespace

const TileColours& defaultTileColours() {
    static const TileColours colours;
    return colours;
}

bool hasPicture(int tile, PictureKind kind) {
    if (!isTileNumber(tile))
        return false;
    const TileShape shape = shapeOf(tile);
    switch (kind) {
        case PictureKind::Blank:
        case PictureKind::Base:
        case PictureKind::BilderPicture:
        case PictureKind::BilderDown:
            return true;
        case PictureKind::BilderDisabled:
            return shape == TileShape::DoubleSlip || shape == TileShape::SingleSlip ||
                   shape == TileShape::MainSignal || tile == 57 || tile == kBlankTile;
        case PictureKind::Bilder2Picture:
        case PictureKind::Bilder2Down:
            return shape == TileShape::Track || shape == TileShape::DoubleSlip ||
                   shape == TileShape::SingleSlip || shape == TileShape::Turnout ||
                   shape == TileShape::MainSignal || shape == TileShape::ShuntSignal ||
                   shape == TileShape::Element;
        case PictureKind::Bilder2Disabled:
            return shape == TileShape::SingleSlip || shape == TileShape::DoubleSlip;
        case PictureKind::DKWPicture:
        case PictureKind::DKW2Down:
            return shape == TileShape::DoubleSlip;
    }
    return false;
}

void paintTile(QPainter& painter, const QRectF& rect, CellPicture picture,
               const TileColours& colours) {
    if (picture.kind == PictureKind::Blank || !isTileNumber(picture.tile))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    TileDrawing(painter, rect, picture.tile, colours).draw(picture.kind);
    painter.restore();
}

QImage renderTile(CellPicture picture, int logicalSize, qreal dpr, const TileColours& colours) {
    const int physical = qRound(logicalSize * dpr);
    QImage image(physical, physical, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintTile(painter, QRectF(0, 0, logicalSize, logicalSize), picture, colours);
    painter.end();
    return image;
}

QPixmap tilePixmap(CellPicture picture, int logicalSize, qreal dpr) {
    static QHash<quint64, QPixmap> cache;
    const quint64 key = (quint64(picture.tile) << 40) | (quint64(picture.kind) << 32) |
                        (quint64(logicalSize) << 16) | quint64(qRound(dpr * 100));
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QPixmap pixmap = QPixmap::fromImage(renderTile(picture, logicalSize, dpr));
    pixmap.setDevicePixelRatio(dpr);
    cache.insert(key, pixmap);
    return pixmap;
}

}  // namespace korvat
