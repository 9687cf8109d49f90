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
    // Tiles that blank out a part of a neighbour do it in the colour of the paper.
    TileColours paper = defaultTileColours();
    paper.background = Qt::white;
    paintCells(*painter, grid, {}, paper);
    painter->restore();
}

}  // namespace korvat
