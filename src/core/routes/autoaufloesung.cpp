#include "routes/autoaufloesung.h"

#include <algorithm>

#include "station/contactcheck.h"
#include "station/contactmodulebits.h"

namespace korvat {

namespace {
const QString kReported = QStringLiteral("1");
const QString kHandled = QStringLiteral("0");

constexpr int kContactEight = 8;
constexpr int kContactTen = 10;
}  // namespace

void Autoauflösung::resetContacts() {
    AuflEing = QStringList(kContacts, kHandled);
}

QList<int> Autoauflösung::stepCells(int contact, int assignedCell) {
    if (contact == kContactEight)
        return {1009, 1008, assignedCell};
    if (contact == kContactTen)
        return {727, assignedCell};
    return {assignedCell};
}

quint32 Autoauflösung::waitingContacts() const {
    quint32 waiting = 0;
    for (qsizetype j = 0; j < AuflEing.size(); ++j) {
        if (AuflEing[j] == kReported)
            waiting |= 1u << j;
    }
    return waiting;
}

Autoauflösung::Release Autoauflösung::Autoaufl(const ContactCheck& check,
                                               const QStringList& assignedCells) {
    for (const int contact : contactmodule::contactList(check.reported))
        AuflEing[contact - 1] = kReported;
    // A contact handled meanwhile (a new start of operation resets them all) is not taken up
    // again from a check that began before.
    const int contact = check.acknowledged;
    if (contact < 1 || contact > kContacts || AuflEing[contact - 1] != kReported)
        return {};
    const int j = contact - 1;
    const QList<int> cells = stepCells(contact, assignedCells.value(j).trimmed().toInt());
    const int steps = int(cells.size());
    stepCounter = std::min(stepCounter, steps);
    Release release;
    release.requested = true;
    release.cell = cells.at(steps - stepCounter);
    --stepCounter;
    if (stepCounter <= 0) {
        AuflEing[j] = kHandled;
        stepCounter = kIdle;
    }
    return release;
}

}  // namespace korvat
