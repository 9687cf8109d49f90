#include "station/contactcheck.h"

#include "base/clock.h"
#include "station/contactmoduleframes.h"
#include "station/feedbackport.h"
#include "station/serialport.h"

namespace korvat {

namespace {

// The module needs this long to answer a frame and again before the next one.
constexpr int kPauseMs = 50;

// Opens the port if it is closed, sends the frame, gives the module time and reads what it
// answered.
bool exchange(SerialPort& port, Clock& clock, const QByteArray& frame, QByteArray* reply,
              RuntimeError* error) {
    if (!port.isOpen() && !port.open(error))
        return false;
    if (!port.write(frame, error))
        return false;
    clock.pause(kPauseMs);
    const QByteArray received = port.readAll();
    if (reply)
        *reply = received;
    return true;
}

}  // namespace

bool checkContactModule(SerialPort& xmComm5, Clock& clock, const InterfaceSettings& settings,
                        quint32 waiting, ContactCheck* check, RuntimeError* error) {
    *check = {};
    if (!prepareFeedbackPort(xmComm5, settings, error))
        return false;
    QByteArray levels;
    if (!exchange(xmComm5, clock, contactmodule::poll(), &levels, error))
        return false;
    clock.pause(kPauseMs);
    if (!contactmodule::contactsIn(levels, &check->reported)) {
        if (error)
            *error = {errors::kInvalidCall,
                      QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument")};
        return false;
    }
    const QList<int> pending = contactmodule::contactList(waiting | check->reported);
    if (pending.isEmpty())
        return true;
    check->acknowledged = pending.first();
    if (!exchange(xmComm5, clock, contactmodule::acknowledge(check->acknowledged - 1), nullptr,
                  error))
        return false;
    clock.pause(kPauseMs);
    return exchange(xmComm5, clock, contactmodule::poll(), nullptr, error);
}

}  // namespace korvat
