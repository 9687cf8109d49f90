#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace korvat::dccex {

// Text commands of a DCC-EX command station: one command in "<" and ">", parameters separated by
// blanks, the same on the serial line (115200 Bd, 8N1, no handshake) and over TCP (port 2560).

inline constexpr quint16 kDefaultTcpPort = 2560;
// The line settings the kernel gives its port. The tag behind the four serial fields tells the
// port's other end (the simulator, the monitor) that text commands travel here.
inline const QString kLineSettings = QStringLiteral("115200, N, 8, 1, DCC-EX");
// The station's own parser keeps 50 characters of a command; a line much longer than any reply
// it sends is noise (a wrong rate, another protocol) and is dropped as a whole.
inline constexpr int kLongestLine = 200;

// Accessory decoder addresses carry nine bits; the program's decoder numbers stop at 255.
inline constexpr int kLastAccessoryAddress = 511;
// Locomotive addresses from 128 go out in the long form; the station offers 1 to 10239.
inline constexpr int kFirstLongLocoAddress = 128;
inline constexpr int kLastLocoAddress = 10239;
inline constexpr int kHighestSpeed = 126;

QByteArray status();            // <s>: version, power and every turnout and sensor
QByteArray powerOn();           // <1>
QByteArray powerOff();          // <0>
QByteArray emergencyStopAll();  // <!>: every locomotive stops at once, power stays on
// <a ADDRESS SUBADDRESS ACTIVATE>: subaddress 0 to 3, activate 0 or 1. The station sends the
// on and the off packet itself.
QByteArray accessory(int address, int subaddress, int activate);
// <t CAB SPEED DIRECTION>: speed -1 (emergency stop) or 0 to 126, direction 1 forward.
QByteArray throttle(int cab, int speed, bool forward);
// <F CAB FUNCTION STATE>: one function 0 to 68 on or off.
QByteArray function(int cab, int number, bool on);

// The accessory output that the XpressNet request with address byte DecoderNr and output pair
// 1 to 4 reaches: XpressNet counts decoders from 0, DCC-EX from 1 (its linear address 1 is
// decoder 1, subaddress 0, the first turnout of both).
struct AccessoryOutput {
    int address = 0;
    int subaddress = 0;
};
AccessoryOutput accessoryOutput(int DecoderNr, int pair);

// The speed step the station puts into a 28-step packet for a <t> speed of 1 to 126 (its own
// conversion; 0 stays 0).
int stationStep28(int speed);
// The <t> speed for step `step` of a decoder driven with `steps` (14, 27, 28 or 128) steps. The
// 128-step form maps one to one; 28 and 27 steps take the lowest speed the station turns back
// into that step; 14 steps go as the 28-step step twice as high, the same speed.
int throttleSpeed(int steps, int step);

// One message the station sent, taken apart.
struct Reply {
    enum class Kind {
        Unknown,         // a message this program does not use
        Version,         // <iDCC-EX V-5.0.0 / MEGA / STANDARD_MOTOR_SHIELD G-...>
        Power,           // <p0>, <p1>, <p1 MAIN>
        Loco,            // <l CAB SLOT SPEEDBYTE FUNCTIONMAP>
        Turnout,         // <H ID STATE>
        SensorActive,    // <Q ID>
        SensorInactive,  // <q ID>
        Error            // <X>
    };
    Kind kind = Kind::Unknown;
    QString text;          // the message without its brackets
    QList<int> numbers;    // the numeric parameters, in order
    bool powerOn = false;  // Power
    QString track;         // Power: "MAIN", "PROG", "JOIN" or empty for all
};
Reply parseReply(const QByteArray& message);

// Splits what arrives into messages. Text outside brackets (diagnostics, line ends) is passed
// over; a message longer than kLongestLine is dropped, and reading starts again at the next "<".
class LineReader {
public:
    // The messages completed by these bytes, each with its brackets.
    QList<QByteArray> feed(const QByteArray& bytes);
    // Messages dropped for their length so far.
    int dropped() const { return m_dropped; }

private:
    QByteArray m_pending;
    bool m_inMessage = false;
    bool m_skipping = false;
    int m_dropped = 0;
};

// The meaning of a command or a reply in German, for the monitor.
QString describeCommand(const QByteArray& message);
QString describeReply(const QByteArray& message);
// Each message of a stretch of text, described and joined by "; ".
QString describeCommands(const QByteArray& bytes);
QString describeReplies(const QByteArray& bytes);

}  // namespace korvat::dccex
