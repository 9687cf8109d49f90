#include "station/sim/z21station.h"

#include "station/framebytes.h"
#include "station/z21/z21messages.h"

namespace korvat::sim {

namespace {

quint8 byteAt(const QByteArray& bytes, int index) {
    return static_cast<quint8>(bytes.at(index));
}

int locoAddressOf(const QByteArray& message) {
    return ((byteAt(message, 2) & 0x3F) << 8) | byteAt(message, 3);
}

}  // namespace

QByteArray Z21Station::handle(const QByteArray& datagram) {
    QByteArray answer;
    QByteArray rest;
    for (const z21::Dataset& dataset : z21::splitDatasets(datagram, &rest))
        answer += handleDataset(dataset.header, dataset.data);
    if (!rest.isEmpty())
        ++m_rejected;
    return answer;
}

QByteArray Z21Station::broadcastIfSubscribed(const QByteArray& dataset) const {
    return m_broadcastFlags & z21::broadcast::DrivingAndSwitching ? dataset : QByteArray();
}

QByteArray Z21Station::handleDataset(quint16 header, const QByteArray& data) {
    switch (header) {
        case z21::header::SerialNumber:
            m_loggedOn = true;
            return z21::serialNumberReply(kSerialNumber);
        case z21::header::LogOff:
            m_loggedOn = false;
            m_broadcastFlags = 0;
            ++m_logOffs;
            return {};
        case z21::header::SetBroadcastFlags:
            if (data.size() == 4) {
                m_loggedOn = true;
                m_broadcastFlags = static_cast<quint32>(byteAt(data, 0)) |
                                   static_cast<quint32>(byteAt(data, 1)) << 8 |
                                   static_cast<quint32>(byteAt(data, 2)) << 16 |
                                   static_cast<quint32>(byteAt(data, 3)) << 24;
                return {};
            }
            break;
        case z21::header::SystemStateGetData: {
            z21::SystemStateReport report;
            report.centralState =
                static_cast<quint8>((m_trackPower ? 0 : z21::state::TrackVoltageOff) |
                                    (m_stopped ? z21::state::EmergencyStop : 0));
            report.centralStateEx = m_rcn213 ? z21::state::Rcn213Counting : 0;
            return z21::systemStateDataChanged(report);
        }
        case z21::header::XBus:
            if (!data.isEmpty() && xorChecksum(data) == 0)
                return handleXBus(data.left(data.size() - 1));
            break;
        default:
            break;
    }
    ++m_rejected;
    return {};
}

QByteArray Z21Station::handleXBus(const QByteArray& message) {
    const quint8 first = byteAt(message, 0);
    if (message.size() == 2 && first == 0x21) {
        switch (byteAt(message, 1)) {
            case 0x24:
                ++m_statusRequests;
                return z21::statusChanged(
                    static_cast<quint8>((m_trackPower ? 0 : z21::state::TrackVoltageOff) |
                                        (m_stopped ? z21::state::EmergencyStop : 0)));
            case 0x80:
                m_trackPower = false;
                return broadcastIfSubscribed(z21::trackPowerOffBroadcast());
            case 0x81:
                m_trackPower = true;
                m_stopped = false;
                return broadcastIfSubscribed(z21::trackPowerOnBroadcast());
            default:
                break;
        }
    }
    if (message.size() == 1 && first == 0x80) {
        m_stopped = true;
        for (Loco& loco : m_locos) loco.speedByte &= 0x80;
        return broadcastIfSubscribed(z21::stoppedBroadcast());
    }
    if (message.size() == 4 && first == 0x53) {
        const int address = (byteAt(message, 1) << 8) | byteAt(message, 2);
        const quint8 command = byteAt(message, 3);
        const int output = command & 0x01;
        const bool activate = command & 0x08;
        m_energised.insert(address, activate);
        if (!activate)
            return {};
        m_turnouts.insert(address, output);
        m_activations[address] += 1;
        return broadcastIfSubscribed(z21::turnoutInfo(address, output + 1));
    }
    if (message.size() == 5 && first == 0xE4) {
        const quint8 identification = byteAt(message, 1);
        const int address = locoAddressOf(message);
        Loco& loco = m_locos[address];
        loco.longForm = (byteAt(message, 2) & 0xC0) == 0xC0;
        if (identification == 0xF8) {
            const int function = byteAt(message, 4) & 0x3F;
            const int switching = byteAt(message, 4) >> 6;
            const quint32 bit = 1u << function;
            if (switching == 1)
                loco.functions |= bit;
            else if (switching == 0)
                loco.functions &= ~bit;
            else if (switching == 2)
                loco.functions ^= bit;
            return {};
        }
        if (identification >= 0x10 && identification <= 0x13) {
            loco.steps = identification == 0x10 ? 14 : identification == 0x13 ? 128 : 28;
            loco.speedByte = byteAt(message, 4);
            m_stopped = false;
            return {};
        }
    }
    ++m_rejected;
    return {};
}

}  // namespace korvat::sim
