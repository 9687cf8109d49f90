#pragma once

namespace korvat {

class AppState;
class StrAuflösenForm;
struct RouteScene;

// How one run of the release ended.
enum class RouteReleaseOutcome {
    NoLayout,      // no layout open: told, the four modes left
    NothingFound,  // the element lies on no set route (or is its last element): nothing changed
    OrderRefused,  // a set route still leads into this one: told, nothing changed
    Cancelled,     // taken back before the train ran: the train stays where it stood
    Released,      // the train ran: it moved from the start track to the destination
    ReadFailed,    // the rows of the route could not be read: told, the route stays set
};

// Gesamtauflösung: ends the set route that runs over the cell in the Startbox tag of `form`,
// of the route kind in its Start tag. Whether it is taken back or released follows the check
// marks of the two cancel commands at this moment. The route is unmarked and leaves the
// registry, its start signal, tracks and switchable elements are switched back, and on a release
// the train moves from the start track to the destination in table Gleisbild and on the
// diagram. The keys of the moving train are shown normal again and loaded into the throttle.
//
// The window closes through the form (close()), so the operating tick can release with it
// hidden; the four release and cancel modes are left at the end. The form's lists show what
// was switched back.
RouteReleaseOutcome Gesamtauflösung(RouteScene& scene, StrAuflösenForm& form);

// Clears the check marks of the four commands that cancel and release routes.
void leaveReleaseModes(AppState& state);

}  // namespace korvat
