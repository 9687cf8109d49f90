#pragma once

namespace korvat {

class Program;

// "Fahrstraße zurück&nehmen", "Fahrstraße auf&lösen", "Rangierfahrweg a&uflösen" and
// "Rangierfahrweg rückne&hmen": the modes in which a click on a set route ends it, all four
// served by the release window.
void trainRouteCancel(Program& program);
void trainRouteRelease(Program& program);
void shuntingRouteRelease(Program& program);
void shuntingRouteCancel(Program& program);

// The release window's OK runs the release; closing the window leaves all four modes.
void connectRouteRelease(Program& program);

}  // namespace korvat
