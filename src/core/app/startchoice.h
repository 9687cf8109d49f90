#pragma once

#include <functional>

namespace korvat {

// The three buttons of the start dialog, by their index in the button array.
enum class StartChoice {
    NewLayout = 3,      // "Neue Anlage erstellen"
    EditLayout = 4,     // "Bestehende Anlage bearbeiten"
    OperateLayout = 5,  // "Bestehende Anlage steuern"
};

// The pieces a start choice is made of. The file work belongs to the file commands; the rest are
// the windows and the later subsystems. Empty functions are skipped.
struct StartChoiceSteps {
    // The layout work of the choice: the working copy of a new layout, or the open procedure.
    // False when no layout was loaded (dialog cancelled, template missing; the user was told).
    std::function<bool(StartChoice)> loadLayout;
    std::function<void()> loadOccupancy;   // the stored track occupancy (operating only)
    std::function<void()> connectStation;  // port set-up, power on; reports its own errors
    std::function<void()> closeStartDialog;
    std::function<void()> resetContacts;  // contact-release window, all contacts "0"
};

enum class StartOutcome {
    NothingLoaded,  // the start dialog stays so that the user can choose again
    Started,        // layout loaded, start dialog closed
};

// Runs one choice of the start dialog. A cancelled file dialog leaves everything as it was,
// without touching the command station. Once a layout is loaded the dialog closes, whether the
// command station answered or the program works offline.
StartOutcome runStartChoice(StartChoice choice, const StartChoiceSteps& steps);

}  // namespace korvat
