#include "diagram/diagramprint.h"

#include <QPainter>

#include "base/printer.h"
#include "diagram/gridgeometry.h"
#include "diagram/gridpainter.h"

namespace korvat {

void printDiagram(Printer& printer, const Grid& grid) {
    printer.setOrientation(PageOrientation::Landscape);
    QPainter* painter = printer.painter();
    if (!painter)
        return;
    const QSizeF page = printer.pageSize();
    const QSize pixels = gridPixelSize();
    const double twipsPerPixel =
        qMin(page.width() / pixels.width(), page.height() / pixels.height());
    painter->save();
    painter->scale(twipsPerPixel, twipsPerPixel);
    painter->setRenderHint(QPainter::Antialiasing, true);
    paintGrid(*painter, grid);
    painter->restore();
}

}  // namespace korvat
