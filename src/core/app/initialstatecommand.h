#pragma once

#include <functional>

namespace korvat {

class AppState;
class UserPrompts;

// The menu command that puts the whole layout into its initial state: guard, question, the
// operation itself (Ausgangsz), and the closing message. True when the operation ran.
bool runInitialStateCommand(const AppState& state, UserPrompts& prompts,
                            const std::function<void()>& Ausgangsz);

}  // namespace korvat
