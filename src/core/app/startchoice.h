#pragma once

namespace korvat {

// The three buttons of the start dialog, by their index in the button array.
enum class StartChoice {
    NewLayout = 3,      // "Neue Anlage erstellen"
    EditLayout = 4,     // "Bestehende Anlage bearbeiten"
    OperateLayout = 5,  // "Bestehende Anlage steuern"
};

enum class StartOutcome {
    NothingLoaded,  // the start dialog stays so that the user can choose again
    Started,        // layout loaded, start dialog closed
};

}  // namespace korvat
