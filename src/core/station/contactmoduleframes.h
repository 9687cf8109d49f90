#pragma once

#include <QByteArray>

#include "station/contactmodulebits.h"

namespace korvat::contactmodule {

// The frames the program sends to the ABACOM USB-µPIO: 01 3F 3F FC and the three port bytes.

// Asks for the port levels; the first three bytes of the reply are ports A, B and C.
QByteArray poll();
// Acknowledges contact index j (0 to 16, contact j + 1): the contact's own port bit plus the
// reset bit 7 of port C.
QByteArray acknowledge(int j);

}  // namespace korvat::contactmodule
