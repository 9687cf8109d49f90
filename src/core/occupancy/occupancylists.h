#pragma once

#include <QList>
#include <QStringList>

#include "base/runtimeerror.h"

namespace korvat {

class LayoutDatabase;
class Row;

// The lines of the standard occupancy list: every train of `Zugdef` (in table order) that has a
// standard track, as its track (`GleisNr`), one tab (two for a siding) and its train text.
QStringList standardOccupancyLines(const QList<Row>& zugdefRows);

// The lines of the current occupancy list: every train standing on the layout (`ZugBelegung` of
// `Gleisbild`, in table order), once, with the track of its first cell.
QStringList currentOccupancyLines(const QList<Row>& gleisbildRows);

// The same lines read from the layout's tables; false with the error when a table cannot be read.
bool standardOccupancyLines(LayoutDatabase& db, QStringList* lines, RuntimeError* error);
bool currentOccupancyLines(LayoutDatabase& db, QStringList* lines, RuntimeError* error);

}  // namespace korvat
