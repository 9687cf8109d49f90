#pragma once

namespace korvat {

class CommandStation;
struct InterfaceSettings;

// Opening the IN/OUT window readies the port of a Lenz interface, whose wiring check sends at
// the first click; the other formats ready their port with their first command.
void readyPortForWiringCheck(CommandStation& station, const InterfaceSettings& settings);

}  // namespace korvat
