#pragma once

#include <QStringList>

namespace korvat {

class Row;

// The passes a DCC route goes out in, by a word of the element or its position: turnouts first
// so that no signal shows a clear aspect over a moving blade, tracks last so that power comes
// when the way is laid. Every DCC protocol keeps this order.
const QStringList& dccRoutePasses();
// Whether the row belongs to the pass of `word`; an empty word takes every row.
bool inRoutePass(const Row& row, const QString& word);

}  // namespace korvat
