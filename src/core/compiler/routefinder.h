#pragma once

#include "base/runtimeerror.h"

namespace korvat {

class Grid;
class LayoutDatabase;
class UserPrompts;
struct DiagramLists;

// Rebuilds table Fahrstr from the saved diagram; shows its messages through prompts.
// Runs inside the caller's transaction and commits nothing itself. A diagram with more routes of
// one kind than a route number can hold, or too many paths to search, is refused with
// errors::kCompilerLimit and leaves Fahrstr as it was.
bool Zugfahrstraßen(Grid& grid, LayoutDatabase& db, DiagramLists& lists, UserPrompts& prompts,
                    RuntimeError* error);

}  // namespace korvat
