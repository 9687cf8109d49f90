#pragma once

#include "base/runtimeerror.h"

namespace korvat {

class Grid;
class LayoutDatabase;
class UserPrompts;
struct DiagramLists;

// Marks sections and sidings in Gleisbild (Art, ArtNr, SigBelegung); shows its messages.
// Runs inside the caller's transaction and commits nothing itself; relabels the cells from the
// rows it leaves.
bool GleisbildBelegung(Grid& grid, LayoutDatabase& db, DiagramLists& lists, UserPrompts& prompts,
                       RuntimeError* error);

}  // namespace korvat
