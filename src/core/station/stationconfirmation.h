#pragma once

#include <QByteArray>
#include <QString>

#include "base/runtimeerror.h"

namespace korvat {

class Clock;
class SerialPort;

// How the command station took a request the program waits to see confirmed.
enum class Confirmation {
    Confirmed,   // the answer asked for came
    Refused,     // the station or its interface answered with an error
    Silent,      // nothing that confirms it within the time allowed
    PortFailed,  // the port went away while waiting
};

// An XpressNet answer (without its FF FD / FF FE prefix) is the one asked for when its first
// two bytes are these: 61 00 track power off, 61 01 normal operation, 81 00 all stopped.
struct ExpectedReply {
    quint8 header = 0;
    quint8 first = 0;
};

// Reads the command station's answers until the expected one comes, an error answer comes, or
// limitMs have passed on clock (a fake clock lets no time pass for real). *refusal names an
// error answer; *error a port that failed. The other answers (acknowledgements of the
// interface, broadcasts meant for someone else) are passed over.
Confirmation awaitReply(SerialPort& port, Clock& clock, ExpectedReply expected, int limitMs,
                        QString* refusal, RuntimeError* error);

}  // namespace korvat
