#pragma once

#include <QString>

namespace korvat {

inline constexpr int kTileCount = 59;  // tile numbers 1 to 59
inline constexpr int kBlankTile = 59;

// The four edges of a cell, in the order of the connectivity code pairs.
enum class Edge { Top = 0, Right = 1, Bottom = 2, Left = 3 };

struct TileInfo {
    int number;
    QString toolTip;  // palette tool tip, for example "Weiche links 1"
    QString kind;  // palette kind text (the label of a freshly placed tile), for example "Weiche"
    QString code;  // eight characters, pairs for entry across top, right, bottom, left
    QString word;  // kind word of the code list, for example "Weiche", "DKW", "Hptsig"

    // Entry n of the code list: code, blank, kind word and tile number ("l0l000ro Weiche 17").
    QString codeEntry() const;
    // The two characters for a train entering across that edge.
    QString pair(Edge entry) const { return code.mid(static_cast<int>(entry) * 2, 2); }
};

// The catalogue of tiles 1 to 59; tile(n) asserts 1 <= n <= 59.
const TileInfo& tile(int number);
bool isTileNumber(int number);

// Side letters of the code: "o" top, "r" right, "u" bottom, "l" left.
QChar sideLetter(Edge edge);
// The edge a side letter names; false for "0" and the marks "f", "g", "e".
bool edgeFromLetter(QChar letter, Edge* edge);
Edge opposite(Edge edge);
// The cell beyond that side of a cell, or 0 when it lies off the 25 x 35 grid.
int neighbour(int cellIndex, Edge side);

}  // namespace korvat
