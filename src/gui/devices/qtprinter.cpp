#include "devices/qtprinter.h"

#include <QPageLayout>

namespace korvat {

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerScreenPixel = 15.0;
}  // namespace

QtPrinter::QtPrinter(QPrinter& printer) : m_printer(printer) {}

QtPrinter::~QtPrinter() {
    if (m_painter.isActive())
        m_painter.end();
}

void QtPrinter::setOrientation(PageOrientation orientation) {
    m_printer.setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
}

QSizeF QtPrinter::pageSize() const {
    const QRectF inches = m_printer.pageLayout().paintRect(QPageLayout::Inch);
    return inches.size() * kTwipsPerInch;
}

void QtPrinter::setPenWidth(int pixels) {
    m_penPixels = qMax(1, pixels);
}

double QtPrinter::unitsPerTwip() const {
    return m_printer.resolution() / kTwipsPerInch;
}

QPointF QtPrinter::toDevice(double x, double y) const {
    return {x * unitsPerTwip(), y * unitsPerTwip()};
}

bool QtPrinter::ensureStarted() {
    if (m_ended || m_failed)
        return false;
    if (!m_painter.isActive() && !m_painter.begin(&m_printer)) {
        m_failed = true;
        return false;
    }
    return true;
}

void QtPrinter::drawText(double x, double y, const QString& text) {
    if (!ensureStarted())
        return;
    m_painter.resetTransform();  // a picture may have left its twip scale behind
    // The position is the top left corner of the text, not its base line.
    const QFontMetricsF metrics(m_painter.font(), &m_printer);
    m_painter.drawText(toDevice(x, y) + QPointF(0, metrics.ascent()), text);
}

void QtPrinter::drawLine(double x1, double y1, double x2, double y2) {
    if (!ensureStarted())
        return;
    m_painter.resetTransform();
    QPen pen(Qt::black);
    pen.setWidthF(m_penPixels * kTwipsPerScreenPixel * unitsPerTwip());
    m_painter.setPen(pen);
    m_painter.drawLine(toDevice(x1, y1), toDevice(x2, y2));
    m_painter.setPen(Qt::black);
}

void QtPrinter::newPage() {
    if (!ensureStarted())
        return;
    if (!m_printer.newPage())
        m_failed = true;
}

bool QtPrinter::end() {
    if (m_ended)
        return !m_failed;
    // An empty document is still a page: start it, so that the file exists.
    ensureStarted();
    m_ended = true;
    if (m_painter.isActive() && !m_painter.end())
        m_failed = true;
    return !m_failed;
}

QPainter* QtPrinter::painter() {
    if (!ensureStarted())
        return nullptr;
    m_painter.resetTransform();
    m_painter.scale(unitsPerTwip(), unitsPerTwip());
    return &m_painter;
}

}  // namespace korvat
