#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace korvat::xpressnet {

// Requests of the Lenz XpressNet protocol as the PC interface takes them, check byte included.
// The USB and LAN/USB interfaces of Lenz want every request behind the two bytes FF FE.

// The prefix only when the command station is reached through a USB or LAN/USB interface.
QByteArray withUsbPrefix(const QByteArray& frame, bool usb);

// Accessory decoder operation 52 AA 1000 1 B1 B0 P, always with the activate bit set: the
// decoder switches the output off by itself, so the matching off request is never sent.
// pair is the output pair 1 to 4, output the output of the pair (0 or 1).
QByteArray accessoryDecoderOperation(quint8 address, int pair, int output);

// Speed steps of a locomotive decoder that XpressNet can address with a speed byte.
enum class SpeedSteps { Steps14 = 14, Steps27 = 27, Steps28 = 28, Steps128 = 128 };
// The steps a train's `Fahrstufe` names; none for a text no speed byte belongs to.
std::optional<SpeedSteps> speedStepsOf(const QString& Fahrstufe);
// The identification byte of the locomotive speed request: 0x10, 0x11, 0x12, 0x13.
quint8 speedIdentification(SpeedSteps steps);

// Locomotive addresses: 1 to 99 travel in the short form (high byte 00), 100 to 9999 in the
// long form (high byte C0 | address >> 8, then the low byte), as the decoders take them.
inline constexpr int kFirstLocoAddress = 1;
inline constexpr int kLastShortLocoAddress = 99;
inline constexpr int kLastLocoAddress = 9999;
bool isLocoAddress(int address);
// The two address bytes of a valid locomotive address.
quint8 locoAddressHigh(int address);
quint8 locoAddressLow(int address);

// E4 id AH AL RV: locomotive speed and direction.
QByteArray locomotiveSpeed(SpeedSteps steps, int address, quint8 speedByte);
// The speed byte: bit 7 direction (set for direction 2), bits 4 to 0 the speed code.
quint8 speedByte(bool direction2, quint8 speedCode);
// The speed byte of the 128-step form: bit 7 direction, bits 6 to 0 the speed, 0 standing,
// 1 the emergency stop, 2 to 127 the steps 1 to 126.
quint8 speedByte128(bool direction2, int step);
// The emergency stop of one locomotive: speed code 1 in every step form, direction kept.
quint8 emergencyStopByte(bool direction2);

// The three function groups of the locomotive function request, by identification.
enum class FunctionGroup : quint8 { Group1 = 0x20, Group2 = 0x21, Group3 = 0x22 };
// The group that holds function key index fNr (0 to 11 for F1 to F12).
FunctionGroup functionGroupOf(int fNr);
// E4 group AH AL functions; the functions byte as the group defines it (functionBits).
QByteArray locomotiveFunctions(FunctionGroup group, int address, quint8 functions);
// The functions byte of a group: group 1 carries the light in bit 4 and F4..F1 in bits 3..0,
// group 2 F8..F5, group 3 F12..F9. keys[i] is the state of F(i+1).
quint8 functionBits(FunctionGroup group, bool light, const bool (&keys)[12]);

// 92 AH AL: emergency stop of one locomotive; the others drive on.
QByteArray emergencyStopLocomotive(int address);
// Broadcast requests: resume operations (track power on), stop operations (emergency off),
// stop all locomotives (power stays on).
QByteArray resumeOperations();
QByteArray stopOperations();
QByteArray stopAllLocomotives();

}  // namespace korvat::xpressnet
