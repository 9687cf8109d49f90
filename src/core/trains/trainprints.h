#pragma once

#include <QList>

namespace korvat {

class Printer;
class Row;
struct PrintFooter;

// The print of every train of `Zugdef`: train number and train description, one line each.
void printTrains(Printer& printer, const QList<Row>& zugdefRows, const PrintFooter& footer);

// The print of the locomotives: a row that stands for a locomotive of its own gives its number,
// description, decoder address and speed steps; any other row leaves its line empty.
void printLocos(Printer& printer, const QList<Row>& zugdefRows, const PrintFooter& footer);

}  // namespace korvat
