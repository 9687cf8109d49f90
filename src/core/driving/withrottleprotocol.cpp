#include "driving/withrottleprotocol.h"

#include <QStringList>

namespace korvat {

namespace {

const QString kSeparator = QStringLiteral("<;>");

// A decimal number of the whole text within [low, high]. Only ASCII digits count: QString
// reads other scripts' digits as numbers too, and "V" with an Arabic five must not drive.
std::optional<int> numberIn(const QString& text, int low, int high) {
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int n = text.toInt();
    if (n < low || n > high)
        return std::nullopt;
    return n;
}

bool validKey(const QString& key) {
    return key == QLatin1String("*") || decoderOfWiThrottleAddress(key).has_value();
}

WiThrottleCommand invalid() {
    WiThrottleCommand command;
    command.kind = WiThrottleCommand::Invalid;
    return command;
}

WiThrottleCommand parseMultiThrottle(const QString& line) {
    // M, the throttle id, the action, then key<;>payload.
    if (line.size() < 4)
        return invalid();
    WiThrottleCommand command;
    command.throttle = line.at(1);
    const QChar action = line.at(2);
    const qsizetype separator = line.indexOf(kSeparator, 3);
    if (separator < 0)
        return invalid();
    command.key = line.mid(3, separator - 3);
    const QString payload = line.mid(separator + kSeparator.size());
    if (!validKey(command.key))
        return invalid();
    if (action == QLatin1Char('+')) {
        if (command.key == QLatin1String("*"))
            return invalid();
        // Picked from the roster, the app names the entry behind an "E".
        if (payload.size() > 1 && payload.at(0) == QLatin1Char('E'))
            command.text = payload.mid(1);
        else if (payload != command.key)
            return invalid();
        command.kind = WiThrottleCommand::Acquire;
        return command;
    }
    if (action == QLatin1Char('-')) {
        command.kind = WiThrottleCommand::Release;
        return command;
    }
    if (action != QLatin1Char('A') || payload.isEmpty())
        return invalid();
    const QChar verb = payload.at(0);
    const QString argument = payload.mid(1);
    if (verb == QLatin1Char('V')) {
        // The app's stop button and its going to the background send speed -1.
        if (argument == QLatin1String("-1")) {
            command.kind = WiThrottleCommand::EmergencyStop;
            return command;
        }
        const std::optional<int> speed = numberIn(argument, 0, 126);
        if (!speed)
            return invalid();
        command.kind = WiThrottleCommand::Speed;
        command.value = *speed;
    } else if (verb == QLatin1Char('R')) {
        const std::optional<int> direction = numberIn(argument, 0, 99999);
        if (!direction)
            return invalid();
        command.kind = WiThrottleCommand::Direction;
        command.value = *direction != 0 ? 1 : 0;
    } else if (verb == QLatin1Char('F') || verb == QLatin1Char('f') || verb == QLatin1Char('m')) {
        if (argument.size() < 2)
            return invalid();
        const std::optional<int> state = numberIn(argument.left(1), 0, 1);
        const std::optional<int> number = numberIn(argument.mid(1), 0, 28);
        if (!state || !number)
            return invalid();
        command.kind = verb == QLatin1Char('F')   ? WiThrottleCommand::Function
                       : verb == QLatin1Char('f') ? WiThrottleCommand::ForceFunction
                                                  : WiThrottleCommand::Momentary;
        command.pressed = *state == 1;
        command.value = *number;
    } else if (verb == QLatin1Char('X')) {
        command.kind = WiThrottleCommand::EmergencyStop;
    } else if (verb == QLatin1Char('q')) {
        static const QStringList known{QStringLiteral("V"), QStringLiteral("R"),
                                       QStringLiteral("s"), QStringLiteral("m")};
        if (!known.contains(argument))
            return invalid();
        command.kind = WiThrottleCommand::Query;
        command.text = argument;
    } else {
        // Speed-step changes, idle, dispatch, consists: the locomotive stays as it is.
        command.kind = WiThrottleCommand::Ignored;
    }
    return command;
}

}  // namespace

QString wiThrottleAddress(int decoder, bool longForm) {
    return QStringLiteral("%1%2").arg(longForm ? QLatin1Char('L') : QLatin1Char('S')).arg(decoder);
}

std::optional<int> decoderOfWiThrottleAddress(const QString& address) {
    if (address.size() < 2)
        return std::nullopt;
    const QChar length = address.at(0);
    if (length != QLatin1Char('S') && length != QLatin1Char('L'))
        return std::nullopt;
    return numberIn(address.mid(1), 0, 10239);
}

WiThrottleCommand WiThrottleParser::parseLine(const QString& line) {
    WiThrottleCommand command;
    if (line.isEmpty())
        return command;
    const QChar first = line.at(0);
    if (first == QLatin1Char('*')) {
        if (line == QLatin1String("*"))
            command.kind = WiThrottleCommand::Heartbeat;
        else if (line == QLatin1String("*+"))
            command.kind = WiThrottleCommand::HeartbeatOn;
        else if (line == QLatin1String("*-"))
            command.kind = WiThrottleCommand::HeartbeatOff;
        else
            command.kind = WiThrottleCommand::Invalid;
        return command;
    }
    if (first == QLatin1Char('N')) {
        command.kind = WiThrottleCommand::Name;
        command.text = line.mid(1);
        return command;
    }
    if (line.startsWith(QLatin1String("HU"))) {
        command.kind = WiThrottleCommand::HardwareId;
        command.text = line.mid(2);
        return command;
    }
    if (line == QLatin1String("Q")) {
        command.kind = WiThrottleCommand::Quit;
        return command;
    }
    if (first == QLatin1Char('M'))
        return parseMultiThrottle(line);
    if (line.startsWith(QLatin1String("PPA"))) {
        const std::optional<int> on = numberIn(line.mid(3), 0, 1);
        if (!on)
            return invalid();
        command.kind = WiThrottleCommand::TrackPower;
        command.value = *on;
        return command;
    }
    if (line.startsWith(QLatin1String("PTA")) || line.startsWith(QLatin1String("PRA"))) {
        // The action, then the system name the server announced.
        if (line.size() < 5)
            return invalid();
        const QChar action = line.at(3);
        command.text = line.mid(4);
        if (line.at(1) == QLatin1Char('R')) {
            if (action != QLatin1Char('2'))
                return invalid();
            command.kind = WiThrottleCommand::Route;
            return command;
        }
        if (action == QLatin1Char('C'))
            command.value = 1;
        else if (action == QLatin1Char('T'))
            command.value = 2;
        else if (action != QLatin1Char('2'))
            return invalid();
        command.kind = WiThrottleCommand::Turnout;
        return command;
    }
    // Panels, web pages: nothing of this program; the line does no harm.
    return command;
}

QList<WiThrottleCommand> WiThrottleParser::feed(const QByteArray& bytes) {
    QList<WiThrottleCommand> commands;
    if (m_overflowed)
        return commands;
    m_pending.append(bytes);
    qsizetype start = 0;
    for (;;) {
        qsizetype end = start;
        while (end < m_pending.size() && m_pending.at(end) != '\n' && m_pending.at(end) != '\r')
            ++end;
        if (end - start > kMaxLine) {
            m_overflowed = true;
            m_pending.clear();
            return commands;
        }
        if (end == m_pending.size())
            break;
        const QByteArray line = m_pending.mid(start, end - start);
        if (!line.isEmpty())
            commands.append(parseLine(QString::fromUtf8(line)));
        start = end + 1;
    }
    m_pending.remove(0, start);
    return commands;
}

}  // namespace korvat
