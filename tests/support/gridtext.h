#pragma once

#include <QString>
#include <array>

#include "diagram/grid.h"

namespace korvat::test {

// A diagram drawn as text: one line per grid row, whitespace-separated tile numbers from
// column 1 on. Lines starting with '#' and empty lines are skipped. Rows and columns left out
// are blank (59), so a small fixture needs only the top left corner of the grid.
struct GridTiles {
    std::array<int, kCellCount> tiles;  // row-major, 59 = blank
    QString error;                      // empty when the text was read

    bool isValid() const { return error.isEmpty(); }
    int at(int row, int column) const;
    int at(int cellIndex) const { return at(cellIndex / 100, cellIndex % 100); }
};

GridTiles gridFromText(const QString& text);
// A fixture file under tests/fixtures/grids, for example "station.grid".
GridTiles gridFromFixture(const QString& name);

// Places the tiles as the editor does on an empty grid: tile number, base picture, and the
// palette kind text as the label.
void placeTiles(Grid& grid, const GridTiles& tiles);

}  // namespace korvat::test
