#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>

namespace korvat::dccex {

// A DCC-EX command station as the program meets it on the line: it answers <s> with its version
// and power state, reports power changes and every locomotive it drives as the firmware's
// broadcasts do, refuses what it does not understand with <X>, and keeps what it was told so
// tests and the user can see the layout's state.
class SimulatedStation {
public:
    static inline const QByteArray kVersion =
        QByteArrayLiteral("<iDCC-EX V-5.0.0 / Korvat4W / SIMULATOR G-korvat>");

    struct Loco {
        int speed = 0;  // -1 emergency stop, else 0 to 126
        bool forward = true;
        quint32 functions = 0;  // bit n = Fn
    };

    // One command with its brackets; returns the lines the station sends back (may be empty).
    QByteArray handle(const QByteArray& message);

    bool trackPower() const { return m_trackPower; }
    // How many times every locomotive was stopped at once (<!>).
    int stopAllCount() const { return m_stopAll; }
    // Last activate value sent to address/subaddress; -1 when never.
    int accessory(int address, int subaddress) const;
    int accessoryCount(int address, int subaddress) const;
    bool hasLoco(int cab) const { return m_locos.contains(cab); }
    Loco loco(int cab) const { return m_locos.value(cab); }
    int refused() const { return m_refused; }

    // A sensor changes: its broadcast <Q id> or <q id>, for the program to read.
    QByteArray sensor(int id, bool active);

private:
    QByteArray locoState(int cab) const;

    bool m_trackPower = false;
    int m_stopAll = 0;
    int m_refused = 0;
    QHash<int, int> m_accessories;  // address * 4 + subaddress -> activate
    QHash<int, int> m_accessoryCounts;
    QMap<int, Loco> m_locos;
};

}  // namespace korvat::dccex
