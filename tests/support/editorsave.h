#pragma once

#include "app/runtimeerror.h"

namespace korvat {
class Grid;
class LayoutDatabase;
}  // namespace korvat

namespace korvat::test {

// Writes the grid into an emptied Gleisbild the way the diagram save does: column by column,
// each column from the top; turnouts and crossing turnouts, main signals, shunting signals and
// switchable elements numbered in their own counts; kinds from the cell labels; then the cells
// are loaded again from the rows so that numbered elements read like "Weiche Nr. 4".
bool saveDiagramAsEditor(Grid& grid, LayoutDatabase& db, RuntimeError* error);

}  // namespace korvat::test
