#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>

namespace korvat::sim {

// A command station as the program meets it on the line: a Lenz XpressNet station behind a
// plain, USB or LAN interface, or the Märklin computer interface. It keeps what it was told so
// tests and the user can see the layout's state.
class CommandStation {
public:
    struct Loco {
        int steps = 28;  // speed steps of the last speed request
        int step = 0;    // 0 = stands
        int direction = 1;
        bool emergencyStop = false;
        quint16 functions = 0;  // bit 0 light, bit n function Fn
    };
    struct MaerklinLoco {
        int step = 0;
        bool light = false;
        int directionChanges = 0;
        quint8 functions = 0;  // bit 0 = F1 ... bit 3 = F4
    };

    // One XpressNet request without the interface prefix; returns the station's answer
    // (without prefix) as a real station would send it back.
    QByteArray handleXpressNet(const QByteArray& request);
    // One Märklin interface command (one or two bytes). The interface answers none of them.
    void handleMaerklin(const QByteArray& command);

    // Whether an answer is a broadcast to every device on the bus rather than a direct reply
    // (the USB interface marks the two differently).
    static bool isBroadcast(const QByteArray& answer);

    bool trackPower() const { return m_trackPower; }
    // True after "stop all locomotives" until operations are resumed.
    bool allLocosStopped() const { return m_allLocosStopped; }

    // Position 0 or 1 last switched on decoder `decoder`, output pair 1-4; -1 when never switched.
    int accessoryPosition(int decoder, int pair) const;
    // How many activation requests the decoder output pair has seen.
    int accessorySwitchCount(int decoder, int pair) const;
    bool hasLoco(int address) const { return m_locos.contains(address); }
    Loco loco(int address) const { return m_locos.value(address); }

    int solenoidPosition(int address) const { return m_solenoids.value(address, -1); }
    bool solenoidsEnergised() const { return m_solenoidsEnergised; }
    bool hasMaerklinLoco(int address) const { return m_maerklinLocos.contains(address); }
    MaerklinLoco maerklinLoco(int address) const { return m_maerklinLocos.value(address); }

    // Requests with a wrong check byte or unknown to the station.
    int rejectedRequests() const { return m_rejected; }

    void setTrackPower(bool on) { m_trackPower = on; }

private:
    QByteArray handleRequest(const QByteArray& request);

    bool m_trackPower = true;
    bool m_allLocosStopped = false;
    QHash<int, int> m_accessories;  // decoder * 4 + pair - 1 -> position
    QHash<int, int> m_accessoryCounts;
    QMap<int, Loco> m_locos;
    QHash<int, int> m_solenoids;
    bool m_solenoidsEnergised = false;
    QMap<int, MaerklinLoco> m_maerklinLocos;
    int m_rejected = 0;
};

}  // namespace korvat::sim
