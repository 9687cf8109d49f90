#pragma once

#include <QPagedPaintDevice>
#include <QPainter>

#include "base/printer.h"

namespace korvat {

// The printer seam on any paged device: a system printer chosen in the printer dialog, its
// preview, or a PDF file written without windows.
class PagePrinter final : public Printer {
public:
    explicit PagePrinter(QPagedPaintDevice& device);
    ~PagePrinter() override;

    void setOrientation(PageOrientation orientation) override;
    QSizeF pageSize() const override;
    void setPenWidth(int pixels) override;
    void drawText(double x, double y, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void newPage() override;
    bool end() override;
    QPainter* painter() override;

private:
    // The painter starts with the first drawing, and a new page with the first drawing on it, so
    // that the orientation of the page can still change.
    bool ensureStarted();
    double unitsPerTwip() const;
    QPointF toDevice(double x, double y) const;

    QPagedPaintDevice& m_printer;
    QPainter m_painter;
    int m_penPixels = 1;
    bool m_failed = false;
    bool m_ended = false;
    // A page begun but not yet drawn on: its orientation may still change.
    bool m_pageBreakPending = false;
};

// Runs a print job onto a new PDF file; false when the file could not be written.
bool printToPdf(const QString& path, const PrintJob& job);

}  // namespace korvat
