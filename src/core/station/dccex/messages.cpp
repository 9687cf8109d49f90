#include "station/dccex/messages.h"

#include <QStringList>
#include <algorithm>

namespace korvat::dccex {

namespace {

QByteArray command(const QList<int>& fields, char opcode) {
    QByteArray text(1, '<');
    text += opcode;
    for (const int field : fields) text += ' ' + QByteArray::number(field);
    return text + '>';
}

// The message between its brackets, blanks around it removed.
QString body(const QByteArray& message) {
    QByteArray inner = message.trimmed();
    if (inner.startsWith('<'))
        inner.remove(0, 1);
    if (inner.endsWith('>'))
        inner.chop(1);
    return QString::fromLatin1(inner.trimmed());
}

QString onOff(int value) {
    return value ? QStringLiteral("ein") : QStringLiteral("aus");
}

QString direction(int value) {
    return value ? QStringLiteral("vorwärts") : QStringLiteral("rückwärts");
}

QString speedText(int speed) {
    if (speed < 0)
        return QStringLiteral("Nothalt");
    if (speed == 0)
        return QStringLiteral("Halt");
    return QStringLiteral("Geschwindigkeit %1 von 126").arg(speed);
}

QString joinDescriptions(const QByteArray& bytes, QString (*describe)(const QByteArray&)) {
    LineReader reader;
    QStringList parts;
    for (const QByteArray& message : reader.feed(bytes)) parts << describe(message);
    return parts.join(QStringLiteral("; "));
}

}  // namespace

QByteArray status() {
    return command({}, 's');
}

QByteArray powerOn() {
    return command({}, '1');
}

QByteArray powerOff() {
    return command({}, '0');
}

QByteArray emergencyStopAll() {
    return command({}, '!');
}

QByteArray accessory(int address, int subaddress, int activate) {
    return command({address, subaddress, activate}, 'a');
}

QByteArray throttle(int cab, int speed, bool forward) {
    return command({cab, speed, forward ? 1 : 0}, 't');
}

QByteArray function(int cab, int number, bool on) {
    return command({cab, number, on ? 1 : 0}, 'F');
}

AccessoryOutput accessoryOutput(int DecoderNr, int pair) {
    return {DecoderNr + 1, pair - 1};
}

int stationStep28(int speed) {
    if (speed <= 0)
        return 0;
    const int speed128 = speed + 1;  // the DCC speed code: 2 to 127 for 1 to 126
    return (speed128 * 10 + 36) / 46;
}

int throttleSpeed(int steps, int step) {
    if (step <= 0)
        return 0;
    if (steps == 128)
        return std::min(step, kHighestSpeed);
    const int step28 = std::min(steps == 14 ? 2 * step : step, 28);
    for (int speed = 1; speed <= kHighestSpeed; ++speed) {
        if (stationStep28(speed) >= step28)
            return speed;
    }
    return kHighestSpeed;
}

Reply parseReply(const QByteArray& message) {
    Reply reply;
    reply.text = body(message);
    if (reply.text.isEmpty())
        return reply;
    const QStringList fields = reply.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString head = fields.first();
    // The power reply carries its state glued to the opcode: "p1", "p0 MAIN".
    const QStringList rest = fields.mid(1);
    for (const QString& field : rest) {
        bool ok = false;
        const int number = field.toInt(&ok);
        if (ok)
            reply.numbers << number;
    }
    const QChar opcode = head.at(0);
    if (reply.text.startsWith(QLatin1String("iDCC-EX"))) {
        reply.kind = Reply::Kind::Version;
    } else if (opcode == QLatin1Char('p') &&
               (head == QLatin1String("p0") || head == QLatin1String("p1"))) {
        reply.kind = Reply::Kind::Power;
        reply.powerOn = head == QLatin1String("p1");
        if (!rest.isEmpty())
            reply.track = rest.first();
    } else if (head == QLatin1String("l") && reply.numbers.size() >= 4) {
        reply.kind = Reply::Kind::Loco;
    } else if (head == QLatin1String("H") && reply.numbers.size() >= 2) {
        reply.kind = Reply::Kind::Turnout;
    } else if (head == QLatin1String("Q") && reply.numbers.size() == 1) {
        reply.kind = Reply::Kind::SensorActive;
    } else if (head == QLatin1String("q") && reply.numbers.size() == 1) {
        reply.kind = Reply::Kind::SensorInactive;
    } else if (head == QLatin1String("X") && rest.isEmpty()) {
        reply.kind = Reply::Kind::Error;
    }
    return reply;
}

QList<QByteArray> LineReader::feed(const QByteArray& bytes) {
    QList<QByteArray> messages;
    for (const char byte : bytes) {
        if (byte == '<') {
            // A "<" inside a message means its end was lost: the new one counts.
            m_pending = QByteArray(1, byte);
            m_inMessage = true;
            m_skipping = false;
            continue;
        }
        if (!m_inMessage || m_skipping)
            continue;
        if (byte == '>') {
            m_pending += byte;
            messages << m_pending;
            m_pending.clear();
            m_inMessage = false;
            continue;
        }
        if (byte == '\n' || byte == '\r') {
            // A reply never spans lines: what was begun is broken.
            m_pending.clear();
            m_inMessage = false;
            continue;
        }
        if (m_pending.size() >= kLongestLine) {
            m_pending.clear();
            m_skipping = true;
            ++m_dropped;
            continue;
        }
        m_pending += byte;
    }
    return messages;
}

QString describeCommand(const QByteArray& message) {
    const QString text = body(message);
    const QStringList fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<int> numbers;
    for (const QString& field : fields.mid(1)) numbers << field.toInt();
    const QString head = fields.value(0);
    if (head == QLatin1String("s") && numbers.isEmpty())
        return QStringLiteral("Zustand der Zentrale abfragen");
    if (head == QLatin1String("1") && numbers.isEmpty())
        return QStringLiteral("Fahrstrom ein");
    if (head == QLatin1String("0") && numbers.isEmpty())
        return QStringLiteral("Fahrstrom aus (Notaus)");
    if (head == QLatin1String("!") && numbers.isEmpty())
        return QStringLiteral("Nothalt aller Loks");
    if (head == QLatin1String("a") && numbers.size() == 3)
        return QStringLiteral("Zubehördecoder %1, Ausgangspaar %2, Ausgang %3")
            .arg(numbers[0])
            .arg(numbers[1] + 1)
            .arg(numbers[2]);
    if (head == QLatin1String("t") && numbers.size() == 3)
        return QStringLiteral("Lok %1: %2, %3")
            .arg(numbers[0])
            .arg(speedText(numbers[1]), direction(numbers[2]));
    if (head == QLatin1String("F") && numbers.size() == 3)
        return QStringLiteral("Lok %1: Funktion F%2 %3")
            .arg(numbers[0])
            .arg(numbers[1])
            .arg(onOff(numbers[2]));
    return QStringLiteral("unbekannter Befehl");
}

QString describeReply(const QByteArray& message) {
    const Reply reply = parseReply(message);
    switch (reply.kind) {
        case Reply::Kind::Version:
            return QStringLiteral("Zentrale meldet sich: %1").arg(reply.text.mid(1));
        case Reply::Kind::Power:
            return reply.track.isEmpty()
                       ? QStringLiteral("Fahrstrom %1").arg(onOff(reply.powerOn))
                       : QStringLiteral("Fahrstrom %1 (%2)").arg(onOff(reply.powerOn), reply.track);
        case Reply::Kind::Loco: {
            const int speedByte = reply.numbers[2];
            const int code = speedByte & 0x7F;
            const int speed = code == 1 ? -1 : std::max(code - 1, 0);
            return QStringLiteral("Lok %1: %2, %3")
                .arg(reply.numbers[0])
                .arg(speedText(speed), direction(speedByte & 0x80));
        }
        case Reply::Kind::Turnout:
            return QStringLiteral("Weiche %1: %2")
                .arg(reply.numbers[0])
                .arg(reply.numbers[1] ? QStringLiteral("abzweigend") : QStringLiteral("gerade"));
        case Reply::Kind::SensorActive:
            return QStringLiteral("Melder %1 belegt").arg(reply.numbers[0]);
        case Reply::Kind::SensorInactive:
            return QStringLiteral("Melder %1 frei").arg(reply.numbers[0]);
        case Reply::Kind::Error:
            return QStringLiteral("Zentrale hat den Befehl abgelehnt");
        case Reply::Kind::Unknown:
            break;
    }
    return QStringLiteral("Meldung \"%1\"").arg(reply.text);
}

QString describeCommands(const QByteArray& bytes) {
    return joinDescriptions(bytes, describeCommand);
}

QString describeReplies(const QByteArray& bytes) {
    return joinDescriptions(bytes, describeReply);
}

}  // namespace korvat::dccex
