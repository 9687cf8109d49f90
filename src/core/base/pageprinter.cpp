#include "base/pageprinter.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>

namespace korvat {

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerScreenPixel = 15.0;
constexpr double kTextPoints = 8.0;
}  // namespace

PagePrinter::PagePrinter(QPagedPaintDevice& device) : m_printer(device) {}

PagePrinter::~PagePrinter() {
    if (m_painter.isActive())
        m_painter.end();
}

void PagePrinter::setOrientation(PageOrientation orientation) {
    m_printer.setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
}

QSizeF PagePrinter::pageSize() const {
    const QRectF inches = m_printer.pageLayout().paintRect(QPageLayout::Inch);
    return inches.size() * kTwipsPerInch;
}

void PagePrinter::setPenWidth(int pixels) {
    m_penPixels = qMax(1, pixels);
}

double PagePrinter::unitsPerTwip() const {
    return m_printer.logicalDpiY() / kTwipsPerInch;
}

QPointF PagePrinter::toDevice(double x, double y) const {
    return {x * unitsPerTwip(), y * unitsPerTwip()};
}

bool PagePrinter::ensureStarted() {
    if (m_ended || m_failed)
        return false;
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&m_printer)) {
            m_failed = true;
            return false;
        }
        // The columns of the lists lie 700 to 1000 twips apart, laid out for a small print
        // font; a larger one runs the headings into each other.
        QFont font = m_painter.font();
        font.setPointSizeF(kTextPoints);
        m_painter.setFont(font);
    }
    if (m_pageBreakPending) {
        m_pageBreakPending = false;
        if (!m_printer.newPage()) {
            m_failed = true;
            return false;
        }
    }
    return true;
}

void PagePrinter::drawText(double x, double y, const QString& text) {
    if (!ensureStarted())
        return;
    m_painter.resetTransform();  // a picture may have left its twip scale behind
    // The position is the top left corner of the text, not its base line.
    const QFontMetricsF metrics(m_painter.font(), &m_printer);
    m_painter.drawText(toDevice(x, y) + QPointF(0, metrics.ascent()), text);
}

void PagePrinter::drawLine(double x1, double y1, double x2, double y2) {
    if (!ensureStarted())
        return;
    m_painter.resetTransform();
    QPen pen(Qt::black);
    pen.setWidthF(m_penPixels * kTwipsPerScreenPixel * unitsPerTwip());
    m_painter.setPen(pen);
    m_painter.drawLine(toDevice(x1, y1), toDevice(x2, y2));
    m_painter.setPen(Qt::black);
}

// The device takes a new orientation for the pages it begins after the change, so the page
// break waits until the page is drawn on.
void PagePrinter::newPage() {
    if (!ensureStarted())
        return;
    m_pageBreakPending = true;
}

bool PagePrinter::end() {
    if (m_ended)
        return !m_failed;
    // An empty document is still a page: start it, so that the file exists.
    ensureStarted();
    m_ended = true;
    if (m_painter.isActive() && !m_painter.end())
        m_failed = true;
    return !m_failed;
}

QPainter* PagePrinter::painter() {
    if (!ensureStarted())
        return nullptr;
    m_painter.resetTransform();
    m_painter.scale(unitsPerTwip(), unitsPerTwip());
    return &m_painter;
}

bool printToPdf(const QString& path, const PrintJob& job) {
    bool written = false;
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(1200);
        PagePrinter printer(writer);
        job(printer);
        written = printer.end();
    }
    return written && QFile::exists(path);
}

}  // namespace korvat
