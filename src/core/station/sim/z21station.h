#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>

namespace korvat::sim {

// A Z21 station as a client meets it over UDP: it answers the log-on, keeps the broadcast flags
// of its client, switches track power, turnouts and locomotives and reports them back as the
// real station broadcasts them. It keeps what it was told so tests and the user can see it.
class Z21Station {
public:
    struct Loco {
        int steps = 28;         // 14, 28 or 128 after the last drive command
        quint8 speedByte = 0;   // as received: bit 7 forward, the rest the speed code
        quint32 functions = 0;  // bit n = function Fn
        bool longForm = false;  // the address came in the long form
    };

    static constexpr quint32 kSerialNumber = 0x0001E240;

    // One datagram of the client (one or more datasets); returns the station's answer, which
    // may hold several datasets.
    QByteArray handle(const QByteArray& datagram);

    bool trackPower() const { return m_trackPower; }
    bool allLocosStopped() const { return m_stopped; }
    // The station counts turnout addresses after RCN-213 and says so in its system state.
    void setRcn213(bool on) { m_rcn213 = on; }
    bool loggedOn() const { return m_loggedOn; }
    quint32 broadcastFlags() const { return m_broadcastFlags; }
    int logOffs() const { return m_logOffs; }
    int statusRequests() const { return m_statusRequests; }

    // The output 0 or 1 last activated at a linear turnout address; -1 when never.
    int turnoutPosition(int address) const { return m_turnouts.value(address, -1); }
    int turnoutActivations(int address) const { return m_activations.value(address); }
    // Whether an output of the address is still switched on (its off command missing).
    bool turnoutEnergised(int address) const { return m_energised.value(address); }
    bool hasLoco(int address) const { return m_locos.contains(address); }
    Loco loco(int address) const { return m_locos.value(address); }
    // Datasets the station did not know or whose check byte failed.
    int rejected() const { return m_rejected; }

private:
    QByteArray handleDataset(quint16 header, const QByteArray& data);
    QByteArray handleXBus(const QByteArray& message);
    QByteArray broadcastIfSubscribed(const QByteArray& dataset) const;

    bool m_trackPower = true;
    bool m_stopped = false;
    bool m_rcn213 = false;
    bool m_loggedOn = false;
    quint32 m_broadcastFlags = 0;
    int m_logOffs = 0;
    int m_statusRequests = 0;
    QHash<int, int> m_turnouts;
    QHash<int, int> m_activations;
    QHash<int, bool> m_energised;
    QMap<int, Loco> m_locos;
    int m_rejected = 0;
};

}  // namespace korvat::sim
