#include "diagram/grid.h"

namespace korvat {

Grid::Grid(QObject* parent) : QObject(parent) {}

int Grid::slot(int index) {
    Q_ASSERT(isCellIndex(index));
    return (index / 100 - 1) * kGridColumns + (index % 100 - 1);
}

const Cell& Grid::cell(int index) const {
    return m_cells[static_cast<size_t>(slot(index))];
}

void Grid::setTag(int index, int tile) {
    m_cells[static_cast<size_t>(slot(index))].tag = tile;
    Q_EMIT cellChanged(index);
}

void Grid::setLabel(int index, const QString& label) {
    m_cells[static_cast<size_t>(slot(index))].label = label;
    Q_EMIT cellChanged(index);
}

void Grid::setPicture(int index, CellPicture picture) {
    m_cells[static_cast<size_t>(slot(index))].picture = picture;
    Q_EMIT cellChanged(index);
}

void Grid::setCell(int index, const Cell& cell) {
    m_cells[static_cast<size_t>(slot(index))] = cell;
    Q_EMIT cellChanged(index);
}

void Grid::clear() {
    m_cells.fill(Cell{});
    Q_EMIT reset();
}

void Grid::clearLabels() {
    for (Cell& c : m_cells) c.label.clear();
    Q_EMIT reset();
}

}  // namespace korvat
