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
        Acquire,        // M<id>+<key><;><key> or M<id>+<key><;>E<roster name>
        Release,        // M<id>-<key><;>r
        Speed,          // M<id>A<key><;>V<0..126>
        Direction,      // M<id>A<key><;>R<n>, 0 reverse, any other number forward
        Function,       // M<id>A<key><;>F<0|1><0..28>, button released or pressed
        ForceFunction,  // M<id>A<key><;>f<0|1><0..28>, the function off or on
        Momentary,      // M<id>A<key><;>m<0|1><0..28>, latching or momentary
        Query,          // M<id>A<key><;>q<V|R|s|m>
        EmergencyStop,  // M<id>A<key><;>X or V-1
        TrackPower,     // PPA<0|1>
        Turnout,        // PTA<C|T|2><system name>: close, throw or toggle an element
        Route,          // PRA2<system name>: set a route
        Ignored,        // a line the server has nothing to do with (panels, web pages)
        Invalid,        // a malformed line
    };
    Kind kind = Ignored;
    QChar throttle;        // the multi throttle's id
    QString key;           // "S3", "L1234" or "*" for every locomotive of the throttle
    QString text;          // the name or id, the roster name of an acquire, the query's letter, the
                           // system name of an element or route
    int value = 0;         // speed 0..126, direction 1 = forward, function number, power 1 = on,
                           // element position 1 or 2 (0 toggles)
    bool pressed = false;  // button down, function on, momentary
};

// The address as the protocol writes it: "L<n>" where the frames use the long form, else "S<n>".
QString wiThrottleAddress(int decoder, bool longForm);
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
