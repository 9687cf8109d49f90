#pragma once

#include <QString>

namespace korvat {

// The program's version as major.minor.revision.
QString programVersion();
// The text of "&Programm-Info".
QString aboutText();
// The text of "Hilfe &Info" and of the toolbar's help button: there is no help file.
QString helpText();

}  // namespace korvat
