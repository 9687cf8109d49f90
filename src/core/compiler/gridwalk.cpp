#include "compiler/gridwalk.h"

namespace korvat::walk {

namespace {

int edgeOfLetter(QChar letter) {
    Edge edge;
    return edgeFromLetter(letter, &edge) ? static_cast<int>(edge) : kNoEdge;
}

using PairTable = std::array<std::array<Pair, 4>, kTileCount + 1>;

const PairTable& pairTable() {
    static const PairTable table = [] {
        PairTable result{};
        for (int t = 1; t <= kTileCount; ++t) {
            const QString& code = tile(t).code;
            for (int edge = 0; edge < 4; ++edge) {
                const QChar first = code.at(edge * 2);
                const QChar second = code.at(edge * 2 + 1);
                Pair& p = result[static_cast<size_t>(t)][static_cast<size_t>(edge)];
                p.exit = static_cast<int8_t>(edgeOfLetter(first));
                p.alternative = static_cast<int8_t>(edgeOfLetter(second));
                p.mark = p.alternative == kNoEdge ? second.toLatin1() : '0';
            }
        }
        return result;
    }();
    return table;
}

}  // namespace

const Pair& pair(int tileNumber, int entryEdge) {
    return pairTable()[static_cast<size_t>(tileNumber)][static_cast<size_t>(entryEdge)];
}

int markedExit(int tileNumber, char mark) {
    for (int edge = 0; edge < 4; ++edge) {
        const Pair& p = pair(tileNumber, edge);
        if (p.mark == mark)
            return p.exit;
    }
    return kNoEdge;
}

int neighbourSlot(int slot, int edge) {
    const int row = slot / kGridColumns;
    const int column = slot % kGridColumns;
    switch (edge) {
        case 0:
            return row > 0 ? slot - kGridColumns : -1;
        case 1:
            return column < kGridColumns - 1 ? slot + 1 : -1;
        case 2:
            return row < kGridRows - 1 ? slot + kGridColumns : -1;
        case 3:
            return column > 0 ? slot - 1 : -1;
        default:
            return -1;
    }
}

char edgeLetter(int edge) {
    return sideLetter(static_cast<Edge>(edge)).toLatin1();
}

Tiles::Tiles(const Grid& grid) {
    for (int slot = 0; slot < kCellCount; ++slot) {
        const int t = grid.cell(cellOf(slot)).tag;
        m_tiles[static_cast<size_t>(slot)] = static_cast<uint8_t>(isTileNumber(t) ? t : kBlankTile);
    }
}

void PassPictures::draw(int slot, PictureKind kind) {
    m_kinds[static_cast<size_t>(slot)] = kind;
    m_drawn[static_cast<size_t>(slot)] = true;
}

void PassPictures::show(Grid& grid, const Tiles& tiles) const {
    for (int slot = 0; slot < kCellCount; ++slot) {
        const int t = tiles.at(slot);
        if (m_drawn[static_cast<size_t>(slot)] && !isBlank(t))
            grid.setPicture(cellOf(slot), {t, m_kinds[static_cast<size_t>(slot)]});
    }
}

void PassPictures::showBase(Grid& grid) {
    for (int slot = 0; slot < kCellCount; ++slot) {
        const int index = cellOf(slot);
        const int t = grid.cell(index).tag;
        const CellPicture base{t, PictureKind::Base};
        if (isTileNumber(t) && t != kBlankTile && grid.cell(index).picture != base)
            grid.setPicture(index, base);
    }
}

}  // namespace korvat::walk
