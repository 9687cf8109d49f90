#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace korvat {

class Row;

// Turns one row of IN_OUT into the bytes that switch it. Rows the IN/OUT editor let through
// but that no frame can carry are refused with the reason in German, so nothing half-right
// reaches a decoder.

// DecoderNr (or MM_Ausgang) as the address byte. A number outside 0 to 255 has none: cut to a
// byte it would switch some other decoder.
std::optional<quint8> accessoryAddress(int DecoderNr);

// The XpressNet accessory request (with the USB prefix when usb) for a row.
bool dccAccessoryFrame(const Row& inOut, bool usb, QByteArray* frame, QString* why);
// The Märklin-Motorola solenoid command for a row (the solenoids-off byte follows separately).
bool mmAccessoryFrame(const Row& inOut, QByteArray* frame, QString* why);

}  // namespace korvat
