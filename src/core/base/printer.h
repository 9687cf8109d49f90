#pragma once

#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

namespace korvat {

enum class PageOrientation { Portrait, Landscape };

// The printer as the printed lists use it: every position in twips (1/1440 inch) from the top
// left corner of the page's printable area. A printer error ends nothing: the print goes on with
// the next step, and end() tells whether the whole document was produced.
class Printer {
public:
    virtual ~Printer() = default;

    // Set before the first text or line of a page.
    virtual void setOrientation(PageOrientation orientation) = 0;
    // The printable area of a page, in twips, as the orientation gives it.
    virtual QSizeF pageSize() const = 0;
    // Line width in screen pixels of 15 twips, as the lists were designed.
    virtual void setPenWidth(int pixels) = 0;
    // A text whose top left corner lies at (x, y).
    virtual void drawText(double x, double y, const QString& text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void newPage() = 0;
    // Ends the document; false when the printer failed on the way.
    virtual bool end() = 0;

    // For pictures (the tiles of the diagram): a painter on the current page whose coordinates
    // are twips. Valid until the next newPage() or end().
    virtual QPainter* painter() = 0;
};

// Everything one print puts on paper, run on whatever printer the user chose.
using PrintJob = std::function<void(Printer&)>;

}  // namespace korvat
