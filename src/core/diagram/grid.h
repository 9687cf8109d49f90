#pragma once

#include <QObject>
#include <QString>
#include <array>

namespace korvat {

inline constexpr int kGridRows = 25;
inline constexpr int kGridColumns = 35;
inline constexpr int kCellCount = kGridRows * kGridColumns;  // 875

// Cell index = row * 100 + column, rows 1-25 from the top, columns 1-35 from the left.
inline bool isCellIndex(int index) {
    const int row = index / 100, column = index % 100;
    return row >= 1 && row <= kGridRows && column >= 1 && column <= kGridColumns;
}
inline int cellIndex(int row, int column) {
    return row * 100 + column;
}

// Which image of a tile a cell shows. Base is the palette image (idle element); the others are
// the state images of the picture sets Bilder, Bilder2, DKW and DKW2.
enum class PictureKind {
    Blank,            // the program's blank picture (no tile drawn)
    Base,             // idle element
    BilderPicture,    // in a set route; position 1
    BilderDown,       // occupied / signal inside a route / position 2
    BilderDisabled,   // position 3; main signal starting a shunting route
    Bilder2Picture,   // switched singly: position 1
    Bilder2Down,      // switched singly: position 2
    Bilder2Disabled,  // switched singly: position 3 (crossing turnouts)
    DKWPicture,       // double crossing turnout, position 4
    DKW2Down,         // double crossing turnout switched singly into position 4
};

struct CellPicture {
    int tile = 59;
    PictureKind kind = PictureKind::Blank;
    bool operator==(const CellPicture&) const = default;
};

struct Cell {
    int tag = 59;   // tile number, 59 for a blank cell
    QString label;  // what the user reads on the cell (its tool tip)
    CellPicture picture;
};

// The 875 cells of the diagram. Windows show it; every change is announced per cell.
class Grid : public QObject {
    Q_OBJECT
public:
    explicit Grid(QObject* parent = nullptr);

    const Cell& cell(int index) const;
    void setTag(int index, int tile);
    void setLabel(int index, const QString& label);
    void setPicture(int index, CellPicture picture);
    void setCell(int index, const Cell& cell);

    // Every cell back to blank: tag 59, empty label, blank picture.
    void clear();
    // Empties the labels of all cells, keeping tags and pictures.
    void clearLabels();

    // Visits all cells rows outside, columns inside (101, 102, ... 2535).
    template <typename F>
    void forEachRowMajor(F&& f) const {
        for (int row = 1; row <= kGridRows; ++row)
            for (int column = 1; column <= kGridColumns; ++column)
                f(cellIndex(row, column), cell(cellIndex(row, column)));
    }
    // Visits all cells columns outside, rows inside (101, 201, ... 2535).
    template <typename F>
    void forEachColumnMajor(F&& f) const {
        for (int column = 1; column <= kGridColumns; ++column)
            for (int row = 1; row <= kGridRows; ++row)
                f(cellIndex(row, column), cell(cellIndex(row, column)));
    }

Q_SIGNALS:
    void cellChanged(int index);
    void reset();

private:
    static int slot(int index);
    std::array<Cell, kCellCount> m_cells;
};

}  // namespace korvat
