#pragma once

#include "base/runtimeerror.h"

namespace korvat {

class SerialPort;
struct InterfaceSettings;

// The contact-module port XMComm5: its number from comfeld2, 57600, N, 8, 1, opened if closed.
bool prepareFeedbackPort(SerialPort& xmComm5, const InterfaceSettings& settings,
                         RuntimeError* error);

}  // namespace korvat
