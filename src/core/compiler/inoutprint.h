#pragma once

#include <QList>

namespace korvat {

class Printer;
class Row;
struct PrintFooter;

// The wiring print of `IN_OUT`: the map of the diagram with every switchable element marked by
// its letter and number, then the table of the outputs, an element's first row under a line.
void printInOut(Printer& printer, const QList<Row>& inOutRows, const PrintFooter& footer);

}  // namespace korvat
