#include "station/sim/simulator.h"

#include "station/contactmodulebits.h"
#include "station/framedecoder.h"

namespace korvat::sim {

namespace {
// The Lenz USB and LAN interfaces put FF FE in front of requests and direct replies and FF FD in
// front of broadcasts.
const QByteArray kRequestPrefix("\xFF\xFE", 2);
const QByteArray kBroadcastPrefix("\xFF\xFD", 2);
}  // namespace

QList<Simulator::Exchange> Simulator::feed(const QByteArray& bytes, LineProtocol protocol) {
    // A change of line settings starts a new stream; half a frame from before means nothing now.
    if (protocol != m_pendingProtocol)
        m_pending.clear();
    m_pendingProtocol = protocol;
    m_pending += bytes;
    QList<Exchange> exchanges;
    while (const int length = framedecoder::requestLength(m_pending, protocol)) {
        const QByteArray frame = m_pending.left(length);
        m_pending.remove(0, length);
        exchanges.append(handleFrame(frame, protocol));
        if (m_observer)
            m_observer(exchanges.constLast());
    }
    return exchanges;
}

QByteArray Simulator::receive(const QByteArray& bytes, LineProtocol protocol) {
    QByteArray answers;
    for (const Exchange& exchange : feed(bytes, protocol)) answers += exchange.answer;
    return answers;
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
