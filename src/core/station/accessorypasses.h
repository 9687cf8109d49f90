#pragma once

#include <QStringList>

namespace korvat {

class Row;

// The passes a DCC route goes out in: turnouts first so that no signal shows a clear aspect
// over a moving blade, tracks last so that power comes when the way is laid. A row belongs to
// the pass whose word its element or position names; the empty word takes every row.
const QStringList& dccPassWords();
bool inPass(const Row& row, const QString& word);

}  // namespace korvat
