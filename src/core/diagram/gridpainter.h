#pragma once

#include <QRect>

#include "diagram/tilepainter.h"

class QPainter;

namespace korvat {

class Grid;

// Draws the background and every cell whose rectangle meets dirty (all cells for a null rect) as
// vectors, in the pixel geometry of gridgeometry.h. Serves printing and exported images; the
// window draws the same from cached pixmaps.
void paintGrid(QPainter& painter, const Grid& grid, const QRect& dirty = {},
               const TileColours& colours = defaultTileColours());

// The cells alone, on whatever lies below them: paper takes neither the screen's background nor
// the editor's corner marks.
void paintCells(QPainter& painter, const Grid& grid, const QRect& dirty = {},
                const TileColours& colours = defaultTileColours());

// Faint marks at the cell corners, so an empty diagram still shows where the cells are.
void paintGridMarks(QPainter& painter, const QRect& dirty, const TileColours& colours);

}  // namespace korvat
