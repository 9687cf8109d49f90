#pragma once

#include <QList>
#include <QStringList>

#include "base/runtimeerror.h"

namespace korvat {

class LayoutDatabase;
class Row;

// The lines of the IN/OUT list: every row of `IN_OUT` as output number, decoder, command-station
// address, decoder pair, pair output and position; an element's block opens with a line of
// dashes and a first line that also names the element and its cell.
QStringList inOutListLines(const QList<Row>& inOutRows);
bool inOutListLines(LayoutDatabase& db, QStringList* lines, RuntimeError* error);

}  // namespace korvat
