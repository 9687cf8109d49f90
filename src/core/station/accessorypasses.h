#pragma once

#include <QList>

namespace korvat {

class Row;
enum class RowBatch;

// The rows of a batch in the order every DCC protocol sends them. A route goes out in passes:
// turnouts first so that no signal shows a clear aspect over a moving blade, tracks last so that
// power comes when the way is laid; a row belongs to each pass whose word its element or
// position names, and a shunting route leaves out the main signals, which the train does not
// pass. Switching back and the stop rows need no order and go as given.
QList<Row> rowsInSendOrder(const QList<Row>& rows, RowBatch how);

}  // namespace korvat
