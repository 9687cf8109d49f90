#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "base/runtimeerror.h"

namespace korvat {

class LayoutDatabase;
class Row;

using LineFormat = std::function<QStringList(const QList<Row>&)>;

// Reads every row of `table` in table order and turns them into the lines of a list window.
bool tableLines(LayoutDatabase& db, const QString& table, const LineFormat& format,
                QStringList* lines, RuntimeError* error);

}  // namespace korvat
