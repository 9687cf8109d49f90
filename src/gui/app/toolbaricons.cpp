#include "app/toolbaricons.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <functional>
#include <numbers>

namespace korvat {

namespace {

// Every picture is drawn on a 24 x 24 canvas; the engine scales it to the requested size.
using Drawing = std::function<void(QPainter&)>;

const QColor kInk(0x30, 0x30, 0x30);
const QColor kPaper(0xfa, 0xfa, 0xf5);
const QColor kRail(0x70, 0x70, 0x70);
const QColor kRoute(0x1f, 0xa0, 0x3a);
const QColor kShunt(0x1c, 0x6e, 0xd8);
const QColor kStop(0xd0, 0x21, 0x21);
const QColor kAmber(0xe8, 0xa0, 0x10);

QPen pen(const QColor& colour, qreal width = 1.6) {
    QPen p(colour, width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

void page(QPainter& p) {
    QPainterPath path;
    path.moveTo(5, 2.5);
    path.lineTo(15, 2.5);
    path.lineTo(19.5, 7);
    path.lineTo(19.5, 21.5);
    path.lineTo(5, 21.5);
    path.closeSubpath();
    p.setPen(pen(kInk, 1.3));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawPolyline(QPolygonF({{15, 2.5}, {15, 7}, {19.5, 7}}));
}

void folder(QPainter& p) {
    p.setPen(pen(kInk, 1.3));
    p.setBrush(QColor(0xf0, 0xc8, 0x50));
    QPainterPath back;
    back.moveTo(2.5, 6);
    back.lineTo(9, 6);
    back.lineTo(11, 8);
    back.lineTo(20, 8);
    back.lineTo(20, 19.5);
    back.lineTo(2.5, 19.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(0xf8, 0xdc, 0x78));
    p.drawPolygon(QPolygonF({{2.5, 19.5}, {5.5, 11}, {22.5, 11}, {20, 19.5}}));
}

void disk(QPainter& p) {
    p.setPen(pen(kInk, 1.3));
    p.setBrush(QColor(0x3a, 0x5f, 0x9c));
    p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 3, 10, 7));
    p.setBrush(QColor(0xdd, 0xdd, 0xdd));
    p.drawRect(QRectF(6, 13, 12, 8));
}

void printer(QPainter& p) {
    p.setPen(pen(kInk, 1.3));
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 3, 10, 7));
    p.setBrush(QColor(0x9a, 0x9a, 0x9a));
    p.drawRoundedRect(QRectF(3, 9, 18, 9), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 14, 10, 7));
    p.setPen(pen(kInk, 1));
    p.drawLine(QPointF(9, 17), QPointF(15, 17));
}

// A piece of track: two rails with sleepers, from left to right at height y.
void track(QPainter& p, qreal y, const QColor& colour = kRail) {
    p.setPen(pen(QColor(0x8b, 0x6a, 0x45), 1.2));
    for (qreal x = 3; x <= 21; x += 3) p.drawLine(QPointF(x, y - 3), QPointF(x, y + 3));
    p.setPen(pen(colour, 1.5));
    p.drawLine(QPointF(2, y - 2), QPointF(22, y - 2));
    p.drawLine(QPointF(2, y + 2), QPointF(22, y + 2));
}

void locomotive(QPainter& p, const QColor& body, qreal dx = 0, qreal dy = 0) {
    p.save();
    p.translate(dx, dy);
    p.setPen(pen(kInk, 1.1));
    p.setBrush(body);
    QPainterPath path;
    path.moveTo(3, 15);
    path.lineTo(3, 9);
    path.lineTo(8, 9);
    path.lineTo(8, 5);
    path.lineTo(14, 5);
    path.lineTo(14, 9);
    path.lineTo(21, 9);
    path.lineTo(21, 15);
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9.5, 6.5, 3, 2.5));
    p.setBrush(kInk);
    p.drawEllipse(QPointF(6.5, 16.5), 2, 2);
    p.drawEllipse(QPointF(12, 16.5), 2, 2);
    p.drawEllipse(QPointF(17.5, 16.5), 2, 2);
    p.restore();
}

void wagon(QPainter& p) {
    p.setPen(pen(kInk, 1.1));
    p.setBrush(QColor(0xa0, 0x52, 0x2d));
    p.drawRect(QRectF(3, 6, 18, 9));
    p.setBrush(kInk);
    p.drawEllipse(QPointF(7, 16.5), 2, 2);
    p.drawEllipse(QPointF(17, 16.5), 2, 2);
}

void pencil(QPainter& p, qreal dx = 0, qreal dy = 0) {
    p.save();
    p.translate(dx, dy);
    p.setPen(pen(kInk, 1.1));
    p.setBrush(kAmber);
    p.drawPolygon(QPolygonF({{13, 4}, {17, 8}, {8, 17}, {4, 13}}));
    p.setBrush(QColor(0xf0, 0xd8, 0xb0));
    p.drawPolygon(QPolygonF({{4, 13}, {8, 17}, {2.5, 18.5}}));
    p.restore();
}

void gridPattern(QPainter& p) {
    p.setPen(pen(QColor(0xb0, 0xb0, 0xb0), 0.8));
    for (qreal v = 3; v <= 21; v += 6) {
        p.drawLine(QPointF(v, 3), QPointF(v, 21));
        p.drawLine(QPointF(3, v), QPointF(21, v));
    }
}

void signalMast(QPainter& p, const QColor& lamp) {
    p.setPen(pen(kInk, 1.6));
    p.drawLine(QPointF(12, 12), QPointF(12, 22));
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(8, 2, 8, 11), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(lamp);
    p.drawEllipse(QPointF(12, 7.5), 2.6, 2.6);
}

// A route drawn as a bent line with an arrow head.
void routeArrow(QPainter& p, const QColor& colour) {
    p.setPen(pen(colour, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{3, 19}, {10, 19}, {17, 8}}));
    p.setBrush(colour);
    p.setPen(pen(colour, 1));
    p.drawPolygon(QPolygonF({{20, 3}, {20.5, 11}, {13.5, 7}}));
}

void checkMark(QPainter& p) {
    p.setPen(pen(kInk, 2));
    p.drawPolyline(QPolygonF({{13, 17}, {16, 20.5}, {22, 13}}));
}

void undoArrow(QPainter& p) {
    p.setPen(pen(kInk, 1.8));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(21, 21);
    arc.cubicTo(21, 14, 18, 13, 13, 13);
    p.drawPath(arc);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({{13, 9.5}, {13, 16.5}, {9.5, 13}}));
}

void clockFace(QPainter& p, qreal cx = 12, qreal cy = 12, qreal r = 9) {
    p.setPen(pen(kInk, 1.4));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(cx, cy), r, r);
    p.drawLine(QPointF(cx, cy), QPointF(cx, cy - r * 0.65));
    p.drawLine(QPointF(cx, cy), QPointF(cx + r * 0.5, cy + r * 0.2));
}

void listLines(QPainter& p) {
    page(p);
    p.setPen(pen(kInk, 1.2));
    for (qreal y = 10; y <= 18; y += 3) p.drawLine(QPointF(8, y), QPointF(17, y));
}

void power(QPainter& p, const QColor& colour) {
    p.setPen(pen(colour, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4, 4, 16, 16), 120 * 16, 300 * 16);
    p.drawLine(QPointF(12, 2.5), QPointF(12, 11));
}

void turnout(QPainter& p) {
    p.setPen(pen(kRail, 2.2));
    p.drawLine(QPointF(2, 16), QPointF(22, 16));
    p.setPen(pen(kRoute, 2.2));
    p.drawLine(QPointF(8, 16), QPointF(20, 5));
    p.setPen(pen(kInk, 1));
    p.setBrush(kAmber);
    p.drawEllipse(QPointF(8, 16), 2.2, 2.2);
}

void letter(QPainter& p, const QString& text, const QColor& colour, const QRectF& box) {
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(static_cast<int>(box.height()));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

void speaker(QPainter& p) {
    p.setPen(pen(kInk, 1.2));
    p.setBrush(QColor(0x60, 0x60, 0x60));
    p.drawPolygon(QPolygonF({{3, 9}, {7, 9}, {12, 4.5}, {12, 19.5}, {7, 15}, {3, 15}}));
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kShunt, 1.6));
    p.drawArc(QRectF(10, 7, 7, 10), -50 * 16, 100 * 16);
    p.drawArc(QRectF(10, 3.5, 11, 17), -50 * 16, 100 * 16);
}

Drawing drawingFor(const QString& key) {
    static const QHash<QString, Drawing> drawings = {
        {QStringLiteral("Neu"),
         [](QPainter& p) {
             page(p);
             p.setPen(pen(kRoute, 2.2));
             p.drawLine(QPointF(12, 11), QPointF(12, 18));
             p.drawLine(QPointF(8.5, 14.5), QPointF(15.5, 14.5));
         }},
        {QStringLiteral("Öffnen"), folder},
        {QStringLiteral("Speichern"), disk},
        {QStringLiteral("Drucken"), printer},
        {QStringLiteral("Editor"),
         [](QPainter& p) {
             gridPattern(p);
             pencil(p, 3, 0);
         }},
        {QStringLiteral("Beenden"),
         [](QPainter& p) {
             gridPattern(p);
             pencil(p, 0, 0);
             p.setPen(pen(kStop, 2.2));
             p.drawLine(QPointF(14, 14), QPointF(21, 21));
             p.drawLine(QPointF(21, 14), QPointF(14, 21));
         }},
        {QStringLiteral("Gleisbelegung"),
         [](QPainter& p) {
             track(p, 19);
             locomotive(p, kStop, 0, -4);
         }},
        {QStringLiteral("Standardgleisbelegung"),
         [](QPainter& p) {
             track(p, 19);
             locomotive(p, kShunt, 0, -4);
         }},
        {QStringLiteral("Zugdefinition"), [](QPainter& p) { locomotive(p, kRoute, 0, 1); }},
        {QStringLiteral("Lokdefinition"), wagon},
        {QStringLiteral("INOUTDef"),
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.2));
             for (qreal x = 7; x <= 17; x += 5) {
                 p.drawLine(QPointF(x, 2), QPointF(x, 6));
                 p.drawLine(QPointF(x, 18), QPointF(x, 22));
             }
             p.setBrush(QColor(0x2e, 0x2e, 0x2e));
             p.drawRoundedRect(QRectF(4, 6, 16, 12), 2, 2);
             letter(p, QStringLiteral("IO"), kAmber, QRectF(4, 7, 16, 10));
         }},
        {QStringLiteral("AnzStandGleisbel"), listLines},
        {QStringLiteral("Zeitanzeige"), [](QPainter& p) { clockFace(p); }},
        {QStringLiteral("Anfangsgleisbelegung"),
         [](QPainter& p) {
             track(p, 19);
             locomotive(p, kStop, 0, -4);
             p.setPen(pen(kRoute, 2));
             p.drawLine(QPointF(18, 1.5), QPointF(18, 6));
         }},
        {QStringLiteral("FahrstrBilden"), [](QPainter& p) { routeArrow(p, kRoute); }},
        {QStringLiteral("FahrstrAuflösen"),
         [](QPainter& p) {
             routeArrow(p, kRoute);
             checkMark(p);
         }},
        {QStringLiteral("FahrstrRücknehmen"),
         [](QPainter& p) {
             routeArrow(p, kRoute);
             undoArrow(p);
         }},
        {QStringLiteral("RawegBilden"), [](QPainter& p) { routeArrow(p, kShunt); }},
        {QStringLiteral("RawegAuflösen"),
         [](QPainter& p) {
             routeArrow(p, kShunt);
             checkMark(p);
         }},
        {QStringLiteral("RawegRücknehmen"),
         [](QPainter& p) {
             routeArrow(p, kShunt);
             undoArrow(p);
         }},
        {QStringLiteral("NothaltSig"), [](QPainter& p) { signalMast(p, kStop); }},
        {QStringLiteral("HaltZug"),
         [](QPainter& p) {
             p.setPen(pen(kPaper, 1.2));
             p.setBrush(kStop);
             QPolygonF octagon;
             for (int i = 0; i < 8; ++i) {
                 const qreal angle = (22.5 + 45.0 * i) * std::numbers::pi / 180.0;
                 octagon << QPointF(12 + 10 * std::cos(angle), 12 + 10 * std::sin(angle));
             }
             p.drawPolygon(octagon);
             letter(p, QStringLiteral("STOP"), kPaper, QRectF(2, 8.5, 20, 7));
         }},
        {QStringLiteral("Allesaus"), [](QPainter& p) { power(p, kStop); }},
        {QStringLiteral("Allesein"), [](QPainter& p) { power(p, kRoute); }},
        {QStringLiteral("Einzelstellung"), turnout},
        {QStringLiteral("AutoAuflösung"),
         [](QPainter& p) {
             routeArrow(p, kRoute);
             letter(p, QStringLiteral("A"), kInk, QRectF(12, 12, 11, 11));
         }},
        {QStringLiteral("Modellzeit"),
         [](QPainter& p) {
             clockFace(p, 11, 11, 8.5);
             p.setPen(pen(kShunt, 2));
             p.drawLine(QPointF(15, 21), QPointF(22, 21));
             p.drawPolyline(QPolygonF({{19.5, 18.5}, {22, 21}, {19.5, 23.5}}));
         }},
        {QStringLiteral("BahnSound"), speaker},
        {QStringLiteral("Direkthilfe"),
         [](QPainter& p) {
             p.setPen(pen(kShunt, 1.2));
             p.setBrush(kShunt);
             p.drawEllipse(QPointF(12, 12), 10, 10);
             letter(p, QStringLiteral("?"), kPaper, QRectF(4, 4, 16, 16));
         }},
    };
    return drawings.value(key);
}

class VectorIconEngine final : public QIconEngine {
public:
    explicit VectorIconEngine(Drawing drawing) : m_drawing(std::move(drawing)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 24.0, rect.height() / 24.0);
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.35);
        m_drawing(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new VectorIconEngine(m_drawing); }

private:
    Drawing m_drawing;
};

}  // namespace

QIcon toolbarIcon(const QString& key) {
    Drawing drawing = drawingFor(key);
    if (!drawing)
        return {};
    return QIcon(new VectorIconEngine(std::move(drawing)));
}

}  // namespace korvat
