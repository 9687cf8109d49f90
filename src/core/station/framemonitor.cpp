#include "station/framemonitor.h"

#include <QThread>

#include "base/clock.h"
#include "station/contactmodulebits.h"
#include "station/dccex/messages.h"
#include "station/framedecoder.h"
#include "station/z21/z21describe.h"

namespace korvat {

FrameMonitor::FrameMonitor(const Clock* clock, QObject* parent) : QObject(parent), m_clock(clock) {}

bool FrameMonitor::handOver(std::function<void()> record) {
    // The command station's port may work on a thread of its own; the list and the window that
    // shows it belong to the windows' thread, so the record is made there, in the same order.
    if (QThread::currentThread() == thread())
        return false;
    QMetaObject::invokeMethod(this, std::move(record), Qt::QueuedConnection);
    return true;
}

void FrameMonitor::recordSent(int portNumber, const QString& port, const QByteArray& bytes,
                              LineProtocol protocol) {
    if (bytes.isEmpty() || handOver([=, this] { recordSent(portNumber, port, bytes, protocol); }))
        return;
    if (protocol == LineProtocol::Z21) {
        m_lastSent.insert(portNumber, LastSent::Z21);
        add({{}, Direction::Sent, portNumber, port, bytes, z21::describeDatagram(bytes, false)});
        return;
    }
    if (protocol == LineProtocol::DccEx) {
        m_lastSent.insert(portNumber, LastSent::DccEx);
        add({{}, Direction::Sent, portNumber, port, bytes, dccex::describeCommands(bytes)});
        return;
    }
    if (protocol == LineProtocol::MaerklinMotorola)
        m_lastSent.insert(portNumber, LastSent::Maerklin);
    else if (contactmodule::isModuleFrame(bytes))
        m_lastSent.insert(portNumber, LastSent::ContactModule);
    else
        m_lastSent.insert(portNumber, LastSent::XpressNet);
    add({{},
         Direction::Sent,
         portNumber,
         port,
         bytes,
         framedecoder::describeRequests(bytes, protocol)});
}

void FrameMonitor::recordReceived(int portNumber, const QString& port, const QByteArray& bytes) {
    if (bytes.isEmpty() || handOver([=, this] { recordReceived(portNumber, port, bytes); }))
        return;
    QString text;
    switch (m_lastSent.value(portNumber, LastSent::XpressNet)) {
        case LastSent::ContactModule:
            text = framedecoder::describeContactReply(bytes);
            break;
        case LastSent::Maerklin:
            text = QStringLiteral("Antwort des Märklin-Interface");
            break;
        case LastSent::XpressNet:
            text = framedecoder::describeReplies(bytes);
            break;
        case LastSent::Z21:
            text = z21::describeDatagram(bytes, true);
            break;
        case LastSent::DccEx:
            text = dccex::describeReplies(bytes);
            break;
    }
    add({{}, Direction::Received, portNumber, port, bytes, text});
}

void FrameMonitor::recordNote(int portNumber, const QString& port, const QString& text) {
    if (handOver([=, this] { recordNote(portNumber, port, text); }))
        return;
    add({{}, Direction::Note, portNumber, port, {}, text});
}

void FrameMonitor::setCapacity(int capacity) {
    m_capacity = qMax(1, capacity);
    if (m_entries.size() > m_capacity)
        m_entries.remove(0, m_entries.size() - m_capacity);
}

void FrameMonitor::clear() {
    m_entries.clear();
    Q_EMIT cleared();
}

QString FrameMonitor::directionText(Direction direction) {
    switch (direction) {
        case Direction::Sent:
            return QStringLiteral("gesendet");
        case Direction::Received:
            return QStringLiteral("empfangen");
        case Direction::Note:
            return QStringLiteral("Hinweis");
    }
    return {};
}

void FrameMonitor::add(Entry entry) {
    entry.time = m_clock ? m_clock->timeOfDay() : QTime::currentTime();
    if (m_entries.size() >= m_capacity)
        m_entries.removeFirst();
    m_entries.append(entry);
    Q_EMIT entryAdded(m_entries.constLast());
}

}  // namespace korvat
