#include "station/sim/simulator.h"

#include <mutex>

#include "base/clock.h"
#include "station/contactmodulebits.h"
#include "station/framebytes.h"
#include "station/framedecoder.h"
#include "station/z21/z21describe.h"

namespace korvat::sim {

namespace {
// The Lenz USB and LAN interfaces put FF FE in front of requests and direct replies and FF FD in
// front of broadcasts.
const QByteArray kRequestPrefix("\xFF\xFE", 2);
const QByteArray kBroadcastPrefix("\xFF\xFD", 2);

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

// A frame on the XpressNet line that is what it claims to be: a contact module frame, or a
// request (behind the prefix or not) whose check byte matches.
bool checks(const QByteArray& frame) {
    if (contactmodule::isModuleFrame(frame))
        return true;
    const QByteArrayView request =
        frame.startsWith(kRequestPrefix) ? QByteArrayView(frame).sliced(2) : QByteArrayView(frame);
    if (request.size() < 2 || static_cast<quint8>(request.front()) == 0xFF)
        return false;
    return xorChecksum(request.chopped(1)) == static_cast<quint8>(request.back());
}

// Where, inside a first frame of `length` bytes that does not check, the first whole frame that
// checks begins; 0 when there is none. Frames that are not whole yet do not count: a damaged
// frame keeps its length unless the bytes it swallowed hold a good one.
qsizetype resynchronisedStart(const QByteArray& pending, int length) {
    for (qsizetype start = 1; start < length; ++start) {
        const QByteArray rest = pending.sliced(start);
        const int candidate = framedecoder::requestLength(rest, LineProtocol::XpressNet);
        if (candidate && checks(rest.left(candidate)))
            return start;
    }
    return 0;
}

}  // namespace

Simulator::Simulator(const Clock* clock) : m_clock(clock ? *clock : systemClock()) {}

QList<Simulator::Exchange> Simulator::feed(const QByteArray& bytes, LineProtocol protocol) {
    return feed(m_line, bytes, protocol);
}

QList<Simulator::Exchange> Simulator::feed(Line& line, const QByteArray& bytes,
                                           LineProtocol protocol) {
    // The command station's port may send from the station thread while the contact module is
    // polled from the windows' thread; both reach the same simulated layout, one at a time.
    static std::mutex oneAtATime;
    const std::lock_guard lock(oneAtATime);
    if (protocol == LineProtocol::Z21)
        return feedZ21(bytes);
    const qint64 now = m_clock.monotonicMs();
    // A change of line settings starts a new stream, and so does a pause: half a frame from
    // before means nothing now.
    if (protocol != line.protocol || now - line.lastInputMs > kStaleInputMs)
        line.pending.clear();
    if (protocol != line.protocol)
        line.text = dccex::LineReader();
    line.protocol = protocol;
    line.lastInputMs = now;
    QList<Exchange> exchanges;
    if (protocol == LineProtocol::DccEx) {
        // Text commands carry their own brackets: a pause does not break one.
        for (const QByteArray& command : line.text.feed(bytes)) {
            Exchange exchange;
            exchange.request = command;
            exchange.requestText = dccex::describeCommand(command);
            exchange.answer = m_dccEx.handle(command);
            exchange.answerText = dccex::describeReplies(exchange.answer);
            exchanges.append(exchange);
            if (m_observer)
                m_observer(exchange);
        }
        return exchanges;
    }
    line.pending += bytes;
    while (const int length = framedecoder::requestLength(line.pending, protocol)) {
        if (protocol == LineProtocol::XpressNet && !checks(line.pending.left(length))) {
            if (const qsizetype start = resynchronisedStart(line.pending, length)) {
                line.pending.remove(0, start);  // line noise: a real station stays silent
                continue;
            }
        }
        const QByteArray frame = line.pending.left(length);
        line.pending.remove(0, length);
        exchanges.append(handleFrame(frame, protocol));
        if (m_observer)
            m_observer(exchanges.constLast());
    }
    return exchanges;
}

QByteArray Simulator::receive(const QByteArray& bytes, LineProtocol protocol) {
    return receive(m_line, bytes, protocol);
}

QByteArray Simulator::receive(Line& line, const QByteArray& bytes, LineProtocol protocol) {
    QByteArray answers;
    for (const Exchange& exchange : feed(line, bytes, protocol)) answers += exchange.answer;
    return answers;
}

QList<Simulator::Exchange> Simulator::feedZ21(const QByteArray& datagram) {
    Exchange exchange;
    exchange.request = datagram;
    exchange.answer = m_z21.handle(datagram);
    exchange.requestText = z21::describeDatagram(datagram, false);
    exchange.answerText = z21::describeDatagram(exchange.answer, true);
    if (m_observer)
        m_observer(exchange);
    return {exchange};
}

Simulator::Exchange Simulator::handleFrame(const QByteArray& frame, LineProtocol protocol) {
    Exchange exchange;
    exchange.request = frame;
    exchange.requestText = framedecoder::describeRequest(frame, protocol);
    if (protocol == LineProtocol::MaerklinMotorola) {
        m_station.handleMaerklin(frame);
        return exchange;
    }
    if (contactmodule::isModuleFrame(frame)) {
        exchange.answer = m_contacts.handle(frame);
        exchange.answerText = framedecoder::describeContactReply(exchange.answer);
        return exchange;
    }
    const bool prefixed = frame.startsWith(kRequestPrefix);
    const QByteArray request = prefixed ? frame.mid(2) : frame;
    if (request.isEmpty() || static_cast<quint8>(request.at(0)) == 0xFF)
        return exchange;  // line noise: a real station stays silent
    const QByteArray reply = m_station.handleXpressNet(request);
    exchange.answer =
        prefixed ? (CommandStation::isBroadcast(reply) ? kBroadcastPrefix : kRequestPrefix) + reply
                 : reply;
    exchange.answerText = framedecoder::describeReply(exchange.answer);
    return exchange;
}

}  // namespace korvat::sim
