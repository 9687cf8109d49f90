#pragma once

#include "base/appstate.h"
#include "base/layoutguard.h"

namespace korvat {

// A layout counts as loaded when a file is open under a name and the diagram is shown; a new
// layout not yet saved under a name does not.
inline bool passesFullLayoutGuard(const AppState& state) {
    return layoutGuardPasses(state, LayoutGuard::Full);
}

}  // namespace korvat
