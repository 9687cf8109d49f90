#pragma once

#include <QList>
#include <QStringList>

#include "base/runtimeerror.h"

namespace korvat {

class LayoutDatabase;
class Row;

// The lines of the train list: every row of `Zugdef`, as train number and train description.
QStringList trainListLines(const QList<Row>& zugdefRows);

// The lines of the locomotive list: every row that stands for a locomotive of its own, as
// locomotive number, decoder address, speed steps and locomotive name.
QStringList locoListLines(const QList<Row>& zugdefRows);

// Reads `Zugdef` in table order; false with the error when it cannot be read.
bool readZugdef(LayoutDatabase& db, QList<Row>* rows, RuntimeError* error);

}  // namespace korvat
