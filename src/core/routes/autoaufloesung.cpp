#include "routes/autoaufloesung.h"

#include <algorithm>

#include "base/clock.h"
#include "station/contactmoduleframes.h"
#include "station/feedbackport.h"
#include "station/serialport.h"

namespace korvat {

namespace {
const QString kReported = QStringLiteral("1");
const QString kHandled = QStringLiteral("0");

constexpr int kContactEight = 8;
constexpr int kContactTen = 10;
}  // namespace

Autoauflösung::Autoauflösung(SerialPort& xmComm5, Clock& clock) : m_port(xmComm5), m_clock(clock) {}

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

bool Autoauflösung::exchange(const QByteArray& frame, QByteArray* reply, RuntimeError* error) {
    if (!m_port.isOpen() && !m_port.open(error))
        return false;
    if (!m_port.write(frame, error))
        return false;
    m_clock.pause(kPauseMs);
    const QByteArray received = m_port.readAll();
    if (reply)
        *reply = received;
    return true;
}

bool Autoauflösung::Autoaufl(const InterfaceSettings& settings, const QStringList& assignedCells,
                             Release* release, RuntimeError* error) {
    *release = {};
    if (!prepareFeedbackPort(m_port, settings, error))
        return false;
    QByteArray levels;
    if (!exchange(contactmodule::poll(), &levels, error))
        return false;
    m_clock.pause(kPauseMs);
    quint32 reported = 0;
    if (!contactmodule::contactsIn(levels, &reported)) {
        if (error)
            *error = {errors::kInvalidCall,
                      QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument")};
        return false;
    }
    for (const int contact : contactmodule::contactList(reported))
        AuflEing[contact - 1] = kReported;

    const qsizetype j = AuflEing.indexOf(kReported);
    if (j < 0)
        return true;
    const int contact = int(j) + 1;
    if (!exchange(contactmodule::acknowledge(int(j)), nullptr, error))
        return false;
    m_clock.pause(kPauseMs);
    if (!exchange(contactmodule::poll(), nullptr, error))
        return false;

    const QList<int> cells = stepCells(contact, assignedCells.value(j).trimmed().toInt());
    const int steps = int(cells.size());
    stepCounter = std::min(stepCounter, steps);
    release->requested = true;
    release->cell = cells.at(steps - stepCounter);
    --stepCounter;
    if (stepCounter <= 0) {
        AuflEing[j] = kHandled;
        stepCounter = kIdle;
    }
    return true;
}

}  // namespace korvat
