#pragma once

#include <QString>

#include "base/runtimeerror.h"

namespace korvat {

// Numbers the serial-port control has always raised besides 8002 (errors::kPortUnusable).
namespace errors {
inline constexpr int kInvalidPropertyValue = 380;
inline constexpr int kPortNotOpen = 8018;
}  // namespace errors

// The chosen port cannot be used (unmapped, missing, busy, not permitted, connection lost).
// The user sees the fixed offline message; the reason stays in the description for the monitor.
RuntimeError portUnusable(int portNumber, const QString& reason);
RuntimeError portNotOpen();
RuntimeError invalidLineSettings(const QString& settings);

// Sets *error when error is not null; always returns false so callers can `return fail(...)`.
bool failWith(RuntimeError* error, const RuntimeError& value);

// "Com1" for port 1: the name the messages and the monitor use for a port number.
QString portName(int portNumber);

}  // namespace korvat
