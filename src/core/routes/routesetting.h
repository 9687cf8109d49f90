#pragma once

#include <QString>

namespace korvat {

class StrBildenForm;
class ZugauswahlForm;
struct RouteScene;

enum class RouteSettingOutcome {
    Refused,  // a check failed; the user was told, nothing changed
    Set,      // marked, registered and switched (or tried to: the line may be offline)
};

// What one press of OK in the route-setting window did.
struct RouteSettingResult {
    RouteSettingOutcome outcome = RouteSettingOutcome::Refused;
    QString routeKey;          // "Zugfahrstr 12" once the route was found
    bool trainChoice = false;  // the route comes from an entry element: the choice is offered
    QString departingTrain;    // the train text taken from the start track
};

// Sets the route chosen in `form`: finds it, checks it against the set routes and the occupancy,
// marks it on the diagram, registers it, switches its outputs and loads the departing train into
// the throttle. A route from an entry element offers the trains standing on no track in
// `trainChoice` (the caller shows that window). Closing the window and clearing the check marks
// of both route-setting items is left to the caller, whatever the outcome.
RouteSettingResult Fahrstraßenbildung(RouteScene& scene, StrBildenForm& form,
                                      ZugauswahlForm& trainChoice);

}  // namespace korvat
