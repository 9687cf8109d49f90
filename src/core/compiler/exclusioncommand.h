#pragma once

#include <functional>

namespace korvat {

class AppState;
class LayoutDatabase;
class UserPrompts;
struct DiagramLists;

// Extras -> "&Ausschlüsse erstellen": after the layout guard and the user's Yes, replaces the
// whole `Ausschlüsse` table with the exclusions of the current routes, as one write. progress
// gets 0..100 for the progress bar `Leiste` while it computes.
void runExclusionCommand(AppState& state, LayoutDatabase& db, DiagramLists& lists,
                         UserPrompts& prompts, const std::function<void(int)>& progress = {});

}  // namespace korvat
