#pragma once

#include <QIcon>
#include <QString>

namespace korvat {

// The picture of a toolbar button, drawn as vectors so that it stays sharp at any size and
// screen scale. Unknown keys get an empty icon.
QIcon toolbarIcon(const QString& key);

}  // namespace korvat
