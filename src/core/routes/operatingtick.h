#pragma once

#include <functional>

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

    // One tick with the release time `releaseSeconds`. The contact module is checked where the
    // command station's port works; its answer comes back as a result, and the release of a
    // reported contact follows then, so the windows never wait for the module. A failure of the
    // module is shown as every port failure is and releases nothing.
    void run(int releaseSeconds, const std::function<void()>& release);
    // A check of the module is under way; the ticks meanwhile leave the module alone.
    bool checkingContacts() const { return m_checking; }

private:
    // Whether a route is to end now: a due route, or else (false) the contacts are to be asked.
    bool periodicRoutine(int releaseSeconds, bool* askContacts);
    void checkContacts(const std::function<void()>& release);

    AppState& m_state;
    DiagramLists& m_lists;
    StrAuflösenForm& m_release;
    DefAutoauflForm& m_contacts;
    Autoauflösung& m_autoauflösung;
    CommandStation& m_station;
    Clock& m_clock;
    bool m_checking = false;
};

}  // namespace korvat
