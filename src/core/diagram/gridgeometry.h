#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "diagram/grid.h"
#include "diagram/tilepainter.h"

namespace korvat {

// Where a cell lies in the diagram, in pixels at 100 %: 25 x 25 pixels, 24 pixels apart, so
// neighbouring cells share one pixel (375-twip cells at a 360-twip pitch).
inline QRect cellRect(int index) {
    const int row = index / 100, column = index % 100;
    return {(column - 1) * kCellPitch, (row - 1) * kCellPitch, kTilePixels, kTilePixels};
}

// The whole grid: 841 x 601 pixels.
inline QSize gridPixelSize() {
    return {(kGridColumns - 1) * kCellPitch + kTilePixels,
            (kGridRows - 1) * kCellPitch + kTilePixels};
}

// The cell under a point, 0 off the grid. The shared pixel belongs to the cell right of or below
// it, the one drawn on top.
inline int cellAt(const QPoint& p) {
    if (p.x() < 0 || p.y() < 0)
        return 0;
    const QSize size = gridPixelSize();
    if (p.x() >= size.width() || p.y() >= size.height())
        return 0;
    const int column = qMin(p.x() / kCellPitch + 1, kGridColumns);
    const int row = qMin(p.y() / kCellPitch + 1, kGridRows);
    return cellIndex(row, column);
}

}  // namespace korvat
