#include "station/stationconfirmation.h"

#include <algorithm>

#include "base/clock.h"
#include "station/framedecoder.h"
#include "station/serialport.h"

namespace korvat {

namespace {

// Short enough that a confirmation is taken up within a frame time of its arrival.
constexpr int kReadPollMs = 2;

quint8 byteAt(const QByteArray& bytes, qsizetype i) {
    return static_cast<quint8>(bytes.at(i));
}

bool isPrefix(const QByteArray& frame) {
    return frame.size() >= 2 && byteAt(frame, 0) == 0xFF &&
           (byteAt(frame, 1) == 0xFD || byteAt(frame, 1) == 0xFE);
}

// Interface errors (01 01 to 01 08 without 01 04) and the station's own (61 80, 61 81, 61 82).
bool isErrorReply(const QByteArray& reply) {
    if (reply.size() < 2)
        return false;
    const quint8 header = byteAt(reply, 0);
    const quint8 first = byteAt(reply, 1);
    if (header == 0x01)
        return first != 0x04;
    return header == 0x61 && first >= 0x80 && first <= 0x82;
}

// Takes the whole answers off the front of received; true when one settles the wait.
bool settle(QByteArray& received, ExpectedReply expected, Confirmation* outcome, QString* refusal) {
    for (;;) {
        const int length = framedecoder::replyLength(received);
        if (length == 0 || length > received.size())
            return false;
        const QByteArray whole = received.left(length);
        received.remove(0, length);
        const QByteArray reply = isPrefix(whole) ? whole.mid(2) : whole;
        if (reply.size() >= 2 && byteAt(reply, 0) == expected.header &&
            byteAt(reply, 1) == expected.first) {
            *outcome = Confirmation::Confirmed;
            return true;
        }
        if (isErrorReply(reply)) {
            *refusal = framedecoder::describeReply(whole);
            *outcome = Confirmation::Refused;
            return true;
        }
    }
}

}  // namespace

Confirmation awaitReply(SerialPort& port, Clock& clock, ExpectedReply expected, int limitMs,
                        QString* refusal, RuntimeError* error) {
    const qint64 started = clock.monotonicMs();
    // The pauses count as well: a clock whose time only moves on the program's own thread must
    // not keep the wait going for ever.
    qint64 paused = 0;
    QByteArray received;
    for (;;) {
        // A stop that went out during the pause may have closed the port: nothing more to read.
        if (!port.isOpen())
            return Confirmation::Silent;
        received += port.readAll();
        Confirmation outcome = Confirmation::Silent;
        if (settle(received, expected, &outcome, refusal))
            return outcome;
        if (!port.stillConnected(error))
            return Confirmation::PortFailed;
        if (std::max(clock.monotonicMs() - started, paused) >= limitMs)
            return Confirmation::Silent;
        clock.pause(kReadPollMs);
        paused += kReadPollMs;
    }
}

}  // namespace korvat
