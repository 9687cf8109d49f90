#pragma once

#include <QString>

namespace korvat {

class Clock;
class CommandStationSession;
class Grid;
class LayoutDatabase;
class ProgressView;
class UserPrompts;

// How a run of the initial state ended.
struct InitialStateResult {
    int elements = 0;  // elements in IN_OUT
    int done = 0;      // elements handled before the run ended
    int switched = 0;  // elements a command was sent for
    bool cancelled = false;
    bool portFailed = false;  // the command station did not answer; the run stopped there
    bool readFailed = false;  // IN_OUT could not be read: told, nothing was sent

    // Every element was handled: the caller may announce the initial state as made.
    bool completed() const { return !cancelled && !portFailed && !readFailed; }
};

inline constexpr int kInitialStatePauseMs = 150;  // after every element
inline const QString kInitialStateTitle = QStringLiteral("Ausgangszustand");

// Ausgangsz: every switched turnout and slip switch to position 1, every switched signal, track
// and element to position 2, in IN_OUT order, one command per element in the layout's format,
// each tile redrawn, a pause between elements. The progress view names the element being
// switched and may cancel between elements. A run that ends early says how far it came; one that
// completes shows nothing, the caller announces it.
InitialStateResult Ausgangsz(LayoutDatabase& db, Grid& grid, CommandStationSession& station,
                             Clock& clock, UserPrompts& prompts, ProgressView& progress);

}  // namespace korvat
