#pragma once

#include <QString>

#include "base/runtimeerror.h"

namespace korvat {

class Grid;
class LayoutDatabase;
class UserPrompts;

// The `Art` a label is stored with and which of the four element counters numbers it.
struct SavedKind {
    enum Counter { None = -1, Turnout = 0, MainSignal = 1, ShuntingSignal = 2, Element = 3 };
    Counter counter = None;
    bool hasArt = false;  // false: Art stays Null
    QString art;
};
SavedKind savedKindForLabel(const QString& label);

// Writes the diagram into the (empty) table `Gleisbild`, column by column and each column from
// the top, numbering turnouts and crossing turnouts, main signals, shunting signals and switchable
// elements from 1; then reloads the tiles so the cells show their new numbers and tells the user.
// Runs inside the caller's transaction. False with the database's refusal in *error.
bool GleisbildSpeichen(Grid& grid, LayoutDatabase& db, UserPrompts& prompts, RuntimeError* error);

}  // namespace korvat
