#pragma once

#include <QString>

namespace korvat {

// The program's version as major.minor.revision.
QString programVersion();
// The text of "&Programm-Info".
QString aboutText();

}  // namespace korvat
