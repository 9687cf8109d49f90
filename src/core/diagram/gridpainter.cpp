#include "diagram/gridpainter.h"

#include <QPainter>

#include "diagram/grid.h"
#include "diagram/gridgeometry.h"

namespace korvat {

void paintGridMarks(QPainter& painter, const QRect& dirty, const TileColours& colours) {
    const QRect area = dirty.isNull() ? QRect(QPoint(0, 0), gridPixelSize()) : dirty;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(colours.background.darker(112));
    for (int row = 0; row <= kGridRows; ++row) {
        for (int column = 0; column <= kGridColumns; ++column) {
            const QPoint corner(column * kCellPitch, row * kCellPitch);
            if (area.contains(corner))
                painter.drawPoint(corner);
        }
    }
    painter.restore();
}

void paintGrid(QPainter& painter, const Grid& grid, const QRect& dirty,
               const TileColours& colours) {
    const QRect area = dirty.isNull() ? QRect(QPoint(0, 0), gridPixelSize()) : dirty;
    painter.fillRect(area, colours.background);
    paintGridMarks(painter, area, colours);
    paintCells(painter, grid, area, colours);
}

void paintCells(QPainter& painter, const Grid& grid, const QRect& dirty,
                const TileColours& colours) {
    const QRect area = dirty.isNull() ? QRect(QPoint(0, 0), gridPixelSize()) : dirty;
    grid.forEachRowMajor([&](int index, const Cell& cell) {
        const QRect rect = cellRect(index);
        if (rect.intersects(area))
            paintTile(painter, rect, cell.picture, colours);
    });
}

}  // namespace korvat
