#pragma once

#include <functional>

#include "base/runtimeerror.h"

namespace korvat {

class AppState;
class Autoauflösung;
class Clock;
class DefAutoauflForm;
class CommandStation;
class StrAuflösenForm;
struct DiagramLists;

// The route side of the main window's 1300 ms timer: at most one train route ends per tick,
// either the oldest set train route once it has been set for the release time, or, while it is
// not yet due and contact release is on ("Auto"), the route a reported contact names. Shunting
// routes never end by themselves.
//
// The tick only says which route: it puts the cell and the route kind into the tags of the
// hidden release window and hands over to the release the program gives it.
class OperatingTick {
public:
    OperatingTick(AppState& state, DiagramLists& lists, StrAuflösenForm& release,
                  DefAutoauflForm& contacts, Autoauflösung& autoauflösung, CommandStation& station,
                  Clock& clock);

    // One tick with the release time `releaseSeconds`. A failure of the contact module is shown
    // as every port failure is, and ends the tick without a release.
    void run(int releaseSeconds, const std::function<void()>& release);

private:
    bool periodicRoutine(int releaseSeconds, RuntimeError* error);

    AppState& m_state;
    DiagramLists& m_lists;
    StrAuflösenForm& m_release;
    DefAutoauflForm& m_contacts;
    Autoauflösung& m_autoauflösung;
    CommandStation& m_station;
    Clock& m_clock;
    // Set by the periodic routine when a route is to end, consumed by the same tick.
    bool m_releaseRequested = false;
};

}  // namespace korvat
