#pragma once

#include <QList>
#include <QString>

namespace korvat {

class Grid;
class LayoutDatabase;
class Row;

// The label a `Gleisbild` row gives its cell, starting from the cell's current label: the kind
// for buffer stops, turntable things, start/target elements and the flat crossing, the kind with
// " Nr. " and its number for numbered elements, otherwise the label stays as it was.
QString labelForRow(const Row& gleisbildRow, const QString& currentLabel);

// Tile loading: every row of `Gleisbild`, in table order, puts the base image of its tile, its
// tile number and its label into its cell. Cells without a row are not touched.
void loadTiles(Grid& grid, const QList<Row>& gleisbildRows);
bool loadTiles(Grid& grid, LayoutDatabase& db);

}  // namespace korvat
