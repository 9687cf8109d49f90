#pragma once

namespace korvat {

class Grid;
class Printer;

// The diagram as the window shows it (routes, occupancy and switched elements included) on one
// landscape page, as large as the page allows without distorting the cells.
void printDiagram(Printer& printer, const Grid& grid);

}  // namespace korvat
