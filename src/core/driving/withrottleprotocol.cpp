#include "driving/withrottleprotocol.h"

namespace korvat {

namespace {

const QString kSeparator = QStringLiteral("<;>");

// A decimal number of the whole text within [low, high].
std::optional<int> numberIn(const QString& text, int low, int high) {
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    for (const QChar c : text) {
        if (!c.isDigit())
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
        if (command.key == QLatin1String("*") || payload != command.key)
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
        const std::optional<int> speed = numberIn(argument, 0, 126);
        if (!speed)
            return invalid();
        command.kind = WiThrottleCommand::Speed;
        command.value = *speed;
    } else if (verb == QLatin1Char('R')) {
        const std::optional<int> forward = numberIn(argument, 0, 1);
        if (!forward)
            return invalid();
        command.kind = WiThrottleCommand::Direction;
        command.value = *forward;
    } else if (verb == QLatin1Char('F')) {
        if (argument.size() < 2)
            return invalid();
        const std::optional<int> state = numberIn(argument.left(1), 0, 1);
        const std::optional<int> number = numberIn(argument.mid(1), 0, 28);
        if (!state || !number)
            return invalid();
        command.kind = WiThrottleCommand::Function;
        command.pressed = *state == 1;
        command.value = *number;
    } else if (verb == QLatin1Char('X')) {
        command.kind = WiThrottleCommand::EmergencyStop;
    } else {
        // Queries, momentary settings and speed-step changes: the locomotive stays as it is.
        command.kind = WiThrottleCommand::Ignored;
    }
    return command;
}

}  // namespace

QString wiThrottleAddress(int decoder) {
    return QStringLiteral("%1%2")
        .arg(decoder < 128 ? QLatin1Char('S') : QLatin1Char('L'))
        .arg(decoder);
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
    // Power, turnouts, routes, panels: other programs' business; the line does no harm.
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
