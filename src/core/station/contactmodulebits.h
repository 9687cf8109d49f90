#pragma once

#include <QByteArray>
#include <QList>

namespace korvat {

// How the 17 contacts of the ABACOM USB-µPIO sit on its three ports: contacts 1-6 on bits 0-5
// of port A, 7-12 on bits 0-5 of port B, 13-17 on bits 2-6 of port C. Bit 7 of port C is the
// output that resets the latched contacts.
namespace contactmodule {

inline constexpr int kContactCount = 17;
inline constexpr char kFrameStart[] = {0x01, 0x3F, 0x3F, static_cast<char>(0xFC)};
inline constexpr int kFrameSize = 7;
inline constexpr quint8 kResetBit = 0x80;

// Port index (0 = A, 1 = B, 2 = C) and bit of contact 1 to 17.
int portOf(int contact);
int bitOf(int contact);

// The three port levels with the given contacts (bit n-1 of `contacts` = contact n) set.
QByteArray levels(quint32 contacts);
// The contacts (bit n-1 = contact n) that three port levels report; false for fewer than 3 bytes.
bool contactsIn(const QByteArray& levels, quint32* contacts);
// Contact numbers 1 to 17 in a contact mask, ascending.
QList<int> contactList(quint32 contacts);

// True for a seven-byte frame to the module (poll or acknowledge).
bool isModuleFrame(const QByteArray& frame);
// The contacts an acknowledge frame resets (zero for a poll or when the reset bit is clear).
quint32 acknowledgedContacts(const QByteArray& frame);

}  // namespace contactmodule
}  // namespace korvat
