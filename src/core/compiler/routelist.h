#pragma once

#include <QList>
#include <QStringList>

#include "base/runtimeerror.h"

namespace korvat {

class LayoutDatabase;
class Row;

// The lines of the route list: one per row of `Fahrstr` (number, kind, cell, start or end name,
// tab-separated), each route closed by a line of dashes after its end row.
QStringList routeListLines(const QList<Row>& fahrstrRows);
bool routeListLines(LayoutDatabase& db, QStringList* lines, RuntimeError* error);

}  // namespace korvat
