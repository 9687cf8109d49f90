#pragma once

#include <QString>

namespace korvat {

// True when target is a device of this computer that is there but that this user may not open
// for reading and writing: on Linux the serial and USB interfaces belong to the group dialout.
// LAN addresses, the simulator and devices that are missing are not a question of permission.
bool lacksDevicePermission(const QString& target);

// What the user must do about it, naming the device and the user's own login name.
QString dialoutMessage(const QString& device);

}  // namespace korvat
