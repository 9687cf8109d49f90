#pragma once

#include <QByteArray>

namespace korvat::marklin {

// Bytes of the Märklin computer interface (6050/6051) at 2400 baud, 8 data bits, 2 stop bits.

// Solenoid: 33 for the round (red) output, 34 for the straight (green) one, then the address.
QByteArray solenoid(bool secondOutput, quint8 address);
// Switches every solenoid current off again; sent 0.3 s after each solenoid command.
QByteArray solenoidsOff();
// Locomotive speed 0 to 14, plus 16 when the light (function) is on, then the address.
QByteArray locomotiveSpeed(int step, bool light, quint8 address);
// Direction change: speed value 15, plus 16 with the light on.
QByteArray directionChange(bool light, quint8 address);
// The function keys f1 to f4 of a locomotive: 64 plus f1 = 1, f2 = 2, f3 = 4, f4 = 8, then the
// address. keys[i] is the state of f(i+1); the light travels with the speed instead.
QByteArray locomotiveFunctions(const bool (&keys)[4], quint8 address);
// Speed 0 with the light off: how the interface stops one locomotive.
QByteArray locomotiveStop(quint8 address);
// Track power on (Go, 96) and off (Stop, 97).
QByteArray go();
QByteArray stop();

// The Märklin-Motorola step of a throttle slider 0 to 128: Stufe * 14 / 128, halves to even.
int motorolaStep(int Stufe);

}  // namespace korvat::marklin
