#pragma once

#include <QList>

namespace korvat {

class Printer;
class Row;
struct PrintFooter;

// The print of the standard occupancy: the map of the diagram with the tracks (G) and sidings
// (A) of `IN_OUT` marked, then every train of `Zugdef` with its standard track; a train without
// one leaves its line empty.
void printStandardOccupancy(Printer& printer, const QList<Row>& inOutRows,
                            const QList<Row>& zugdefRows, const PrintFooter& footer);

}  // namespace korvat
