#pragma once

#include <QString>

namespace korvat {

// What travels on a line decides how its bytes are framed: the Märklin interface speaks single
// command bytes at 2400 baud with two stop bits, everything else here is XpressNet (plus the
// contact module's own frames, which are told apart by their first bytes). DCC-EX text commands
// are named by a fifth field of the settings, since their rate is one XpressNet may use too.
enum class LineProtocol { XpressNet, MaerklinMotorola, Z21, DccEx };

// The settings a Z21 kernel gives its port: no serial line, datagrams of the Z21 LAN protocol.
inline const QString kZ21LineSettings = QStringLiteral("Z21 LAN");

// A line settings string such as "19200, N, 8, 1" taken apart.
struct LineSettings {
    int rate = 9600;
    QChar parity = QLatin1Char('N');  // N, E, O, M or S
    int dataBits = 8;
    int stopBits = 1;        // 1 or 2
    bool dccExText = false;  // fifth field "DCC-EX"

    // Accepts "rate, parity, data bits, stop bits" with or without blanks, optionally followed
    // by ", DCC-EX"; false for anything a serial line cannot be set to.
    static bool parse(const QString& text, LineSettings* result);

    LineProtocol protocol() const;
};

// The protocol a line carries with these settings; unreadable settings count as XpressNet.
LineProtocol protocolForSettings(const QString& settings);

}  // namespace korvat
