#include "station/dccex/simulatedstation.h"

#include <QList>

#include "station/dccex/messages.h"

namespace korvat::dccex {

namespace {

QByteArray lineOf(const QByteArray& message) {
    return message + '\n';
}

}  // namespace

int SimulatedStation::accessory(int address, int subaddress) const {
    return m_accessories.value(address * 4 + subaddress, -1);
}

int SimulatedStation::accessoryCount(int address, int subaddress) const {
    return m_accessoryCounts.value(address * 4 + subaddress, 0);
}

QByteArray SimulatedStation::locoState(int cab) const {
    const Loco& state = m_locos[cab];
    // The speed byte as the firmware reports it: 0 stop, 1 emergency stop, 2 to 127 the speeds.
    const int code = state.speed < 0 ? 1 : state.speed == 0 ? 0 : state.speed + 1;
    const int speedByte = code | (state.forward ? 0x80 : 0);
    return lineOf(QByteArrayLiteral("<l ") + QByteArray::number(cab) + " 0 " +
                  QByteArray::number(speedByte) + ' ' + QByteArray::number(state.functions) + '>');
}

QByteArray SimulatedStation::sensor(int id, bool active) {
    return lineOf((active ? QByteArrayLiteral("<Q ") : QByteArrayLiteral("<q ")) +
                  QByteArray::number(id) + '>');
}

QByteArray SimulatedStation::handle(const QByteArray& message) {
    QByteArray inner = message.trimmed();
    inner = inner.mid(1, inner.size() - 2).trimmed();
    const QList<QByteArray> fields = inner.split(' ');
    const QByteArray opcode = fields.value(0);
    QList<int> p;
    bool numeric = true;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        if (fields[i].isEmpty())
            continue;
        bool ok = false;
        p << fields[i].toInt(&ok);
        numeric = numeric && ok;
    }
    const QByteArray power = lineOf(m_trackPower ? "<p1>" : "<p0>");
    if (opcode == "s" && p.isEmpty())
        return lineOf(kVersion) + power;
    if ((opcode == "1" || opcode == "0") && p.isEmpty()) {
        m_trackPower = opcode == "1";
        return lineOf(m_trackPower ? "<p1>" : "<p0>");
    }
    if (opcode == "!" && p.isEmpty()) {
        ++m_stopAll;
        QByteArray states;
        for (auto loco = m_locos.begin(); loco != m_locos.end(); ++loco) {
            loco->speed = -1;
            states += locoState(loco.key());
        }
        return states;
    }
    if (opcode == "a" && numeric && p.size() == 3 && p[0] >= 0 && p[0] <= kLastAccessoryAddress &&
        p[1] >= 0 && p[1] <= 3 && (p[2] == 0 || p[2] == 1)) {
        m_accessories[p[0] * 4 + p[1]] = p[2];
        ++m_accessoryCounts[p[0] * 4 + p[1]];
        return {};
    }
    if (opcode == "t" && numeric && p.size() == 3 && p[0] >= 1 && p[0] <= kLastLocoAddress &&
        p[1] >= -1 && p[1] <= kHighestSpeed && (p[2] == 0 || p[2] == 1)) {
        Loco& loco = m_locos[p[0]];
        loco.speed = p[1];
        loco.forward = p[2] == 1;
        return locoState(p[0]);
    }
    if (opcode == "F" && numeric && p.size() == 3 && p[0] >= 1 && p[0] <= kLastLocoAddress &&
        p[1] >= 0 && p[1] <= 68 && (p[2] == 0 || p[2] == 1)) {
        Loco& loco = m_locos[p[0]];
        if (p[1] < 32) {
            const quint32 bit = 1u << p[1];
            loco.functions = p[2] ? loco.functions | bit : loco.functions & ~bit;
        }
        return locoState(p[0]);
    }
    ++m_refused;
    return lineOf("<X>");
}

}  // namespace korvat::dccex
