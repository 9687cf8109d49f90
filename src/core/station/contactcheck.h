#pragma once

#include <QtGlobal>

#include "base/runtimeerror.h"

namespace korvat {

class Clock;
class SerialPort;
struct InterfaceSettings;

namespace errors {
// A reply of the contact module too short to hold the three port levels.
inline constexpr int kInvalidCall = 5;
}  // namespace errors

// What one check of the contact module found: the contacts its poll reported, and the contact
// that was acknowledged (the first of those still waiting and those reported), 0 for none.
// Bit n-1 stands for contact n.
struct ContactCheck {
    quint32 reported = 0;
    int acknowledged = 0;
};

// One check of the module at the port XMComm5: poll, and for the first contact waiting, its
// acknowledgement and a poll once more, with the module's rests in between. The module is
// acknowledged at once so that it reports the next train by itself while the program is still
// handling this one. waiting: the contacts reported before and not yet handled. False on a port
// failure or a reply without the three port bytes; *error then says why.
bool checkContactModule(SerialPort& xmComm5, Clock& clock, const InterfaceSettings& settings,
                        quint32 waiting, ContactCheck* check, RuntimeError* error);

}  // namespace korvat
