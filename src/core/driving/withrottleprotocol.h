#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace korvat {

// The WiThrottle text protocol as phone throttles speak it: one command per line, the multi
// throttle commands "M<id><+|-|A><key><;><action>". The parser knows nothing of sockets, so
// the rules for bad input can be checked line by line.
struct WiThrottleCommand {
    enum Kind {
        Name,           // N<name>
        HardwareId,     // HU<id>
        HeartbeatOn,    // *+
        HeartbeatOff,   // *-
        Heartbeat,      // * alone: the client is still there
        Quit,           // Q
        Acquire,        // M<id>+<key><;><address>
        Release,        // M<id>-<key><;>r
        Speed,          // M<id>A<key><;>V<0..126>
        Direction,      // M<id>A<key><;>R<0|1>
        Function,       // M<id>A<key><;>F<0|1><0..28>
        EmergencyStop,  // M<id>A<key><;>X
        Ignored,        // a line the server has nothing to do with (queries, power, routes)
        Invalid,        // a malformed line
    };
    Kind kind = Ignored;
    QChar throttle;  // the multi throttle's id
    QString key;     // "S3", "L1234" or "*" for every locomotive of the throttle
    QString text;    // the name or id
    int value = 0;   // speed 0..126, direction 1 = forward, function number
    bool pressed = false;
};

// The address as the protocol writes it: "S<n>" for short addresses below 128, "L<n>" else.
QString wiThrottleAddress(int decoder);
// The decoder number of "S3" / "L1234"; nullopt for anything else.
std::optional<int> decoderOfWiThrottleAddress(const QString& address);

// One client's input: bytes in, complete commands out. A line longer than kMaxLine leaves the
// parser overflowed; the server then closes that client.
class WiThrottleParser {
public:
    static constexpr int kMaxLine = 4096;

    QList<WiThrottleCommand> feed(const QByteArray& bytes);
    bool overflowed() const { return m_overflowed; }

    static WiThrottleCommand parseLine(const QString& line);

private:
    QByteArray m_pending;
    bool m_overflowed = false;
};

}  // namespace korvat
