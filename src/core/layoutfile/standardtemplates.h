#pragma once

#include <QStringList>

namespace korvat {

// The train types and wagon kinds every new layout starts with.
const QStringList& standardTrainTypes();
const QStringList& standardWagonKinds();

}  // namespace korvat
