#pragma once

namespace korvat {

class LayoutPower;
class SettingsStore;
class WiThrottleServer;

// Phones see the track power and, where the user allows it, switch it with the commands of
// "Alles ein" and "Alles aus", messages and all; every change reaches every phone.
void connectTrackPower(WiThrottleServer& server, LayoutPower& power, SettingsStore& settings);

}  // namespace korvat
