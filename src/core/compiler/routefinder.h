#pragma once

#include <QList>

#include "base/runtimeerror.h"

namespace korvat {

class Grid;
class LayoutDatabase;
class Row;
class UserPrompts;
struct DiagramLists;

// Rebuilds table Fahrstr from the saved diagram; shows its messages through prompts.
// Runs inside the caller's transaction and commits nothing itself. A diagram with more routes of
// one kind than a route number can hold, or too many paths to search, is refused with
// errors::kCompilerLimit and leaves Fahrstr as it was. writtenRows, when given, receives the
// rows as written, so that a step after it need not read the table back.
bool Zugfahrstraßen(Grid& grid, LayoutDatabase& db, DiagramLists& lists, UserPrompts& prompts,
                    RuntimeError* error, QList<Row>* writtenRows = nullptr);

}  // namespace korvat
