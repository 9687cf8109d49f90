#include "station/sim/commandstation.h"

#include "station/framebytes.h"
#include "station/framedecoder.h"

namespace korvat::sim {

namespace {

quint8 at(const QByteArray& bytes, qsizetype index) {
    return static_cast<quint8>(bytes.at(index));
}

// An XpressNet answer: the bytes and their exclusive-or check byte.
QByteArray answer(std::initializer_list<quint8> bytes) {
    QByteArray frame;
    for (quint8 byte : bytes) frame.append(static_cast<char>(byte));
    frame.append(static_cast<char>(xorChecksum(frame)));
    return frame;
}

QByteArray commandStationOk() {
    return answer({0x01, 0x04});
}

// Version 3.6 of an LZ100/LZV100, which is what the program was used with.
constexpr quint8 kVersion = 0x36;
constexpr quint8 kStationId = 0x00;

}  // namespace

QByteArray CommandStation::handleXpressNet(const QByteArray& request) {
    if (request.size() < 2 ||
        xorChecksum(QByteArrayView(request).chopped(1)) != at(request, request.size() - 1)) {
        ++m_rejected;
        return answer({0x61, 0x80});  // transfer error
    }
    const QByteArray reply = handleRequest(request);
    if (reply.isEmpty()) {
        ++m_rejected;
        return answer({0x61, 0x82});  // not supported
    }
    return reply;
}

QByteArray CommandStation::handleRequest(const QByteArray& request) {
    const quint8 header = at(request, 0);
    if (header == 0x52 && request.size() == 4) {
        const quint8 data = at(request, 2);
        if ((data & 0xF0) != 0x80)
            return {};
        const int key = at(request, 1) * 4 + ((data >> 1) & 0x03);
        if (data & 0x08) {
            m_accessories.insert(key, data & 1);
            m_accessoryCounts[key] += 1;
        }
        return commandStationOk();
    }
    if (header == 0xE4 && request.size() == 6) {
        const quint8 kind = at(request, 1);
        // The two top bits of the high byte mark the long form; they are no part of the address.
        const int address = ((at(request, 2) & 0x3F) << 8) | at(request, 3);
        const quint8 value = at(request, 4);
        Loco& loco = m_locos[address];
        if (kind >= 0x10 && kind <= 0x13) {
            const framedecoder::Speed speed = framedecoder::decodeSpeed(kind, value);
            loco.steps = speed.steps;
            loco.step = speed.step;
            loco.direction = speed.direction;
            loco.emergencyStop = speed.emergencyStop;
            if (speed.step > 0)
                m_allLocosStopped = false;
        } else if (kind == 0x20) {
            loco.functions = (loco.functions & ~0x1F) | ((value >> 4) & 1) | ((value & 0x0F) << 1);
        } else if (kind == 0x21) {
            loco.functions = (loco.functions & ~(0x0F << 5)) | ((value & 0x0F) << 5);
        } else if (kind == 0x22) {
            loco.functions = (loco.functions & ~(0x0F << 9)) | ((value & 0x0F) << 9);
        } else {
            m_locos.remove(address);
            return {};
        }
        return commandStationOk();
    }
    if (header == 0x21 && request.size() == 3) {
        switch (at(request, 1)) {
            case 0x81:
                m_trackPower = true;
                m_allLocosStopped = false;
                return answer({0x61, 0x01});
            case 0x80:
                m_trackPower = false;
                return answer({0x61, 0x00});
            case 0x24: {
                const quint8 status = (m_trackPower ? 0 : 0x01) | (m_allLocosStopped ? 0x02 : 0);
                return answer({0x62, 0x22, status});
            }
            case 0x21:
                return answer({0x63, 0x21, kVersion, kStationId});
            default:
                return {};
        }
    }
    if (header == 0x80 && request.size() == 2) {
        m_allLocosStopped = true;
        for (Loco& loco : m_locos) loco.step = 0;
        return answer({0x81, 0x00});
    }
    return {};
}

bool CommandStation::isBroadcast(const QByteArray& reply) {
    return !reply.isEmpty() && (at(reply, 0) == 0x61 || at(reply, 0) == 0x81);
}

int CommandStation::accessoryPosition(int decoder, int pair) const {
    return m_accessories.value(decoder * 4 + pair - 1, -1);
}

int CommandStation::accessorySwitchCount(int decoder, int pair) const {
    return m_accessoryCounts.value(decoder * 4 + pair - 1, 0);
}

void CommandStation::handleMaerklin(const QByteArray& command) {
    if (command.isEmpty())
        return;
    const quint8 first = at(command, 0);
    const int address = command.size() > 1 ? at(command, 1) : -1;
    if (first < 32 && address >= 0) {
        MaerklinLoco& loco = m_maerklinLocos[address];
        loco.light = first & 0x10;
        if ((first & 0x0F) == 15)
            ++loco.directionChanges;
        else
            loco.step = first & 0x0F;
    } else if ((first == 33 || first == 34) && address >= 0) {
        m_solenoids.insert(address, first - 33);
        m_solenoidsEnergised = true;
    } else if (first == 32) {
        m_solenoidsEnergised = false;
    } else if (first >= 64 && first < 80 && address >= 0) {
        m_maerklinLocos[address].functions = first & 0x0F;
    } else if (first == 96) {
        m_trackPower = true;
    } else if (first == 97) {
        m_trackPower = false;
    } else {
        ++m_rejected;
    }
}

}  // namespace korvat::sim
