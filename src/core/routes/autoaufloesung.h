#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace korvat {

struct ContactCheck;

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

    // What one contact check asks the tick to release.
    struct Release {
        bool requested = false;
        int cell = 0;  // the Startbox tag for the release: a cell of the set train route
    };

    // Entry j belongs to contact j + 1: "1" reported, "0" handled.
    QStringList AuflEing = QStringList(kContacts, QStringLiteral("0"));
    // Shared by all contacts: the release steps still due of the contact being handled.
    int stepCounter = kIdle;

    // Every contact back to "0", as a new start of operation leaves them.
    void resetContacts();

    // The cells a contact releases at, in order: contacts 8 and 10 lie behind the places where
    // their trains pass other routes first, so they end those routes before their own.
    static QList<int> stepCells(int contact, int assignedCell);

    // The contacts reported and not yet handled (bit n-1: contact n), for the next check of the
    // module.
    quint32 waitingContacts() const;

    // `Autoaufl`, once the module has been checked: takes the contacts it reported, and handles
    // the contact it acknowledged by one release step at a cell of `assignedCells` (entry j:
    // contact j + 1, the text of a cell index).
    Release Autoaufl(const ContactCheck& check, const QStringList& assignedCells);
};

}  // namespace korvat
