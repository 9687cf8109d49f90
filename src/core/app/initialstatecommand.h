#pragma once

#include <functional>

namespace korvat {

class AppState;
class UserPrompts;

// The menu command that puts the whole layout into its initial state: guard, question, the
// operation itself (Ausgangsz, true when it handled every element), and the closing message,
// which only a complete run earns. True when the operation ran.
bool runInitialStateCommand(const AppState& state, UserPrompts& prompts,
                            const std::function<bool()>& Ausgangsz);

}  // namespace korvat
