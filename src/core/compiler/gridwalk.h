#pragma once

#include <array>
#include <cstdint>

#include "diagram/grid.h"
#include "diagram/tilecatalogue.h"

namespace korvat {

// The tile numbers of the diagram and the connectivity codes unpacked into plain arrays, so that
// the compiler walks (which may take millions of steps) never touch strings or the database.
// Cells are addressed by slot 0..874 (row-major); edges by 0..3 in the order top, right, bottom,
// left, as the code pairs are ordered.
namespace walk {

inline constexpr int kNoEdge = -1;

struct Pair {
    int8_t exit = kNoEdge;         // the way out for a train entering across this edge
    int8_t alternative = kNoEdge;  // a second way out (turnouts, crossing turnouts)
    char mark = '0';               // 'f', 'g', 'e' or '0'
    bool open() const { return exit != kNoEdge; }
};

// The pair of a tile for a train entering across that edge.
const Pair& pair(int tile, int entryEdge);
// The way out of a signal tile whose pair carries that mark ('f' or 'g'); kNoEdge if none.
int markedExit(int tile, char mark);

inline int slotOf(int cellIndex) {
    return (cellIndex / 100 - 1) * kGridColumns + (cellIndex % 100 - 1);
}
inline int cellOf(int slot) {
    return cellIndex(slot / kGridColumns + 1, slot % kGridColumns + 1);
}
inline int oppositeEdge(int edge) {
    return (edge + 2) % 4;
}
// The slot beyond that edge of a slot, or -1 off the grid.
int neighbourSlot(int slot, int edge);
char edgeLetter(int edge);

// Tile groups by number, as the catalogue orders them.
inline bool isPlainTrack(int t) {
    return t >= 1 && t <= 6;
}
inline bool isFlatCrossing(int t) {
    return t == 11;
}
inline bool isTurntable(int t) {
    return t == 12;
}
inline bool isBranch(int t) {
    return t == 9 || t == 10 || (t >= 13 && t <= 24);
}
inline bool isMainSignal(int t) {
    return t >= 25 && t <= 32;
}
inline bool isShuntingSignal(int t) {
    return t >= 33 && t <= 40;
}
inline bool isBufferStop(int t) {
    return t >= 41 && t <= 44;
}
inline bool isPlatform(int t) {
    return t >= 53 && t <= 58;
}
inline bool isBlank(int t) {
    return t == kBlankTile;
}

// The tile of every cell; anything that is not a tile number counts as blank.
class Tiles {
public:
    explicit Tiles(const Grid& grid);
    int at(int slot) const { return m_tiles[static_cast<size_t>(slot)]; }

private:
    std::array<uint8_t, kCellCount> m_tiles{};
};

// The pictures a pass draws on the cells it walks. They are collected and put on the grid in
// one go before the pass's message, the moment the user can see them.
class PassPictures {
public:
    void draw(int slot, PictureKind kind);
    void show(Grid& grid, const Tiles& tiles) const;
    // After the pass every tile cell shows its base image again.
    static void showBase(Grid& grid);

private:
    std::array<PictureKind, kCellCount> m_kinds{};
    std::array<bool, kCellCount> m_drawn{};
};

}  // namespace walk
}  // namespace korvat
