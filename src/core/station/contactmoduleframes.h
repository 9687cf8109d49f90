#pragma once

#include <QByteArray>
#include <array>

namespace korvat::contactmodule {

// Frames of the ABACOM USB-µPIO input module: 01 3F 3F FC and one byte each for ports A, B, C.
inline constexpr int kContacts = 17;

QByteArray poll();
// Acknowledges contact index j (0 to 16, contact j + 1): the contact's own port bit plus bit 7
// of port C.
QByteArray acknowledge(int j);

// The contacts a reply reports (entry j = contact j + 1). Contacts 1-6 are bits 0-5 of port A,
// 7-12 bits 0-5 of port B, 13-17 bits 2-6 of port C. False for a reply of fewer than three bytes.
bool reportedContacts(const QByteArray& reply, std::array<bool, kContacts>* contacts);

}  // namespace korvat::contactmodule
