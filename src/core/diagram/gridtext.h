#pragma once

#include <QList>
#include <QString>

namespace korvat {

class Grid;

// A diagram written as text: one line per grid row, the tile numbers 1-59 of its cells separated
// by white space (59 = blank). Lines starting with "#" and empty lines are skipped. Scripts and
// version control keep diagrams in this form.
struct GridText {
    QList<int> tiles;  // kCellCount tile numbers, row by row (cell 101, 102, ... 2535)

    int tileAt(int cellIndex) const;
};

enum class GridTextMode {
    Exact,    // exactly 25 rows of 35 numbers
    Partial,  // up to 25 rows of up to 35 numbers; what is missing is blank (small fixtures)
};

// Reads the text; on failure returns false and a German one-line error naming the line.
bool parseGridText(const QString& text, GridTextMode mode, GridText* result, QString* error);
bool readGridTextFile(const QString& path, GridTextMode mode, GridText* result, QString* error);

// The grid as text: 25 lines of 35 tile numbers separated by one blank.
QString gridToText(const Grid& grid);

// Places every tile that is not blank into an empty grid as the editor does: tile number, base
// picture, and the tile's palette kind text as the label.
void placeGridText(Grid& grid, const GridText& text);

}  // namespace korvat
