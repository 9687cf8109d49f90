#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "base/runtimeerror.h"

namespace korvat {

class Clock;
class SerialPort;
struct InterfaceSettings;

namespace errors {
// A reply of the contact module too short to hold the three port levels.
inline constexpr int kInvalidCall = 5;
}  // namespace errors

// The hidden window `Autoauflösung`: what the occupancy contacts of the ABACOM USB-µPIO have
// reported and not yet been handled, and the contact check that turns them into route releases.
//
// A contact stays "1" in AuflEing from the poll that reports it until its last release step;
// the module itself is acknowledged at once, so it reports the next train independently.
class Autoauflösung {
public:
    static constexpr int kContacts = 17;
    // The step counter while no contact is half-way through its steps.
    static constexpr int kIdle = 999;
    static constexpr int kPauseMs = 50;

    // What one contact check asks the tick to release.
    struct Release {
        bool requested = false;
        int cell = 0;  // the Startbox tag for the release: a cell of the set train route
    };

    Autoauflösung(SerialPort& xmComm5, Clock& clock);

    // Entry j belongs to contact j + 1: "1" reported, "0" handled.
    QStringList AuflEing = QStringList(kContacts, QStringLiteral("0"));
    // Shared by all contacts: the release steps still due of the contact being handled.
    int stepCounter = kIdle;

    // Every contact back to "0", as a new start of operation leaves them.
    void resetContacts();

    // The cells a contact releases at, in order: contacts 8 and 10 lie behind the places where
    // their trains pass other routes first, so they end those routes before their own.
    static QList<int> stepCells(int contact, int assignedCell);

    // `Autoaufl`: polls the module, takes the contacts it reports, and handles the first
    // reported contact by one release step at a cell of `assignedCells` (entry j: contact j + 1,
    // the text of a cell index). False on a port failure or a reply without the three port
    // bytes; *error then says why and nothing is to be released.
    bool Autoaufl(const InterfaceSettings& settings, const QStringList& assignedCells,
                  Release* release, RuntimeError* error);

private:
    // Opens the port if it is closed, sends the frame, gives the module time and reads what it
    // answered.
    bool exchange(const QByteArray& frame, QByteArray* reply, RuntimeError* error);

    SerialPort& m_port;
    Clock& m_clock;
};

}  // namespace korvat
