#include "station/framedecoder.h"
#include "station/framebytes.h"

#include <QStringList>

#include "station/contactmodulebits.h"

namespace korvat::framedecoder {

namespace {

quint8 at(const QByteArray& bytes, qsizetype index) {
    return static_cast<quint8>(bytes.at(index));
}

bool hasPrefix(const QByteArray& bytes) {
    return bytes.size() >= 2 && at(bytes, 0) == 0xFF &&
           (at(bytes, 1) == 0xFE || at(bytes, 1) == 0xFD);
}

// Length of the XpressNet frame at the start of `bytes` (header, data, check), ignoring the
// prefix; the low nibble of the header counts the data bytes.
int xpressNetLength(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return 0;
    const int length = (at(bytes, 0) & 0x0F) + 2;
    return bytes.size() >= length ? length : 0;
}

int withPrefix(const QByteArray& bytes, int (*inner)(const QByteArray&)) {
    if (bytes.isEmpty())
        return 0;
    if (at(bytes, 0) != 0xFF)
        return inner(bytes);
    if (bytes.size() < 2)
        return 0;
    if (!hasPrefix(bytes))
        return 1;
    const int length = inner(bytes.mid(2));
    return length ? length + 2 : 0;
}

int xpressNetRequestLength(const QByteArray& bytes) {
    // The contact module shares the XpressNet line settings but its frames begin with 01 3F,
    // which no request to the command station does.
    if (at(bytes, 0) == 0x01) {
        if (bytes.size() < 2)
            return 0;
        if (at(bytes, 1) == 0x3F)
            return bytes.size() >= contactmodule::kFrameSize ? contactmodule::kFrameSize : 0;
    }
    return xpressNetLength(bytes);
}

int maerklinLength(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return 0;
    const quint8 command = at(bytes, 0);
    const bool withAddress =
        command < 32 || command == 33 || command == 34 || (command >= 64 && command < 80);
    if (!withAddress)
        return 1;
    return bytes.size() >= 2 ? 2 : 0;
}

QString onOff(bool on) {
    return on ? QStringLiteral("an") : QStringLiteral("aus");
}

QString functionList(quint8 bits, int first, int count) {
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts.append(QStringLiteral("F%1 %2").arg(first + i).arg(onOff(bits & (1u << i))));
    return parts.join(QStringLiteral(", "));
}

QString describeSpeed(quint8 identification, int address, quint8 speedByte) {
    const Speed speed = decodeSpeed(identification, speedByte);
    if (speed.emergencyStop)
        return QStringLiteral("Lok %1, Nothalt, Richtung %2").arg(address).arg(speed.direction);
    return QStringLiteral("Lok %1, Fahrstufe %2 von %3, Richtung %4")
        .arg(address)
        .arg(speed.step)
        .arg(speed.steps)
        .arg(speed.direction);
}

QString describeXpressNetRequest(const QByteArray& frame) {
    const quint8 header = at(frame, 0);
    QString text;
    if (header == 0x52 && frame.size() == 4) {
        const quint8 data = at(frame, 2);
        text = QStringLiteral("Weichendecoder %1, Ausgang %2, Stellung %3")
                   .arg(at(frame, 1))
                   .arg(((data >> 1) & 0x03) + 1)
                   .arg(data & 1);
        if (!(data & 0x08))
            text += QStringLiteral(", abschalten");
    } else if (header == 0xE4 && frame.size() == 6) {
        const quint8 kind = at(frame, 1);
        const int address = ((at(frame, 2) & 0x3F) << 8) | at(frame, 3);
        const quint8 value = at(frame, 4);
        if (kind >= 0x10 && kind <= 0x13)
            text = describeSpeed(kind, address, value);
        else if (kind == 0x20)
            text = QStringLiteral("Lok %1, Licht %2, %3")
                       .arg(address)
                       .arg(onOff(value & 0x10))
                       .arg(functionList(value, 1, 4));
        else if (kind == 0x21)
            text = QStringLiteral("Lok %1, %2").arg(address).arg(functionList(value, 5, 4));
        else if (kind == 0x22)
            text = QStringLiteral("Lok %1, %2").arg(address).arg(functionList(value, 9, 4));
    } else if (header == 0x21 && frame.size() == 3) {
        switch (at(frame, 1)) {
            case 0x81:
                text = QStringLiteral("Alles ein: Betrieb fortsetzen");
                break;
            case 0x80:
                text = QStringLiteral("Notaus: Gleisspannung aus");
                break;
            case 0x24:
                text = QStringLiteral("Statusabfrage der Zentrale");
                break;
            case 0x21:
                text = QStringLiteral("Versionsabfrage der Zentrale");
                break;
            default:
                break;
        }
    } else if (header == 0x80 && frame.size() == 2) {
        text = QStringLiteral("Nothalt aller Loks");
    }
    if (text.isEmpty())
        text = QStringLiteral("unbekannter XpressNet-Befehl");
    if (xorChecksum(QByteArrayView(frame).chopped(1)) != at(frame, frame.size() - 1))
        text += QStringLiteral(" (Prüfbyte falsch)");
    return text;
}

QString describeModuleFrame(const QByteArray& frame) {
    const quint32 acknowledged = contactmodule::acknowledgedContacts(frame);
    if (acknowledged) {
        QStringList numbers;
        for (int contact : contactmodule::contactList(acknowledged))
            numbers.append(QString::number(contact));
        return QStringLiteral("Kontaktbaustein: Quittung Kontakt %1")
            .arg(numbers.join(QStringLiteral(", ")));
    }
    if (at(frame, 4) == 0 && at(frame, 5) == 0 && at(frame, 6) == 0)
        return QStringLiteral("Kontaktbaustein: Abfrage");
    return QStringLiteral("Kontaktbaustein: Ausgänge A %1, B %2, C %3")
        .arg(frameToString(frame.mid(4, 1)), frameToString(frame.mid(5, 1)),
             frameToString(frame.mid(6, 1)));
}

QString describeMaerklin(const QByteArray& frame) {
    const quint8 command = at(frame, 0);
    const int address = frame.size() > 1 ? at(frame, 1) : 0;
    if (command < 32 && frame.size() == 2) {
        const bool light = command & 0x10;
        const int step = command & 0x0F;
        if (step == 15)
            return QStringLiteral("MM-Lok %1, Richtungswechsel, Licht %2")
                .arg(address)
                .arg(onOff(light));
        return QStringLiteral("MM-Lok %1, Fahrstufe %2, Licht %3")
            .arg(address)
            .arg(step)
            .arg(onOff(light));
    }
    if ((command == 33 || command == 34) && frame.size() == 2)
        return QStringLiteral("MM-Magnetartikel %1, Stellung %2").arg(address).arg(command - 33);
    if (command >= 64 && command < 80 && frame.size() == 2)
        return QStringLiteral("MM-Lok %1, %2").arg(address).arg(functionList(command, 1, 4));
    if (command == 32)
        return QStringLiteral("MM-Magnetartikel aus");
    if (command == 96)
        return QStringLiteral("MM-Go: Gleisspannung ein");
    if (command == 97)
        return QStringLiteral("MM-Stop: Gleisspannung aus");
    return QStringLiteral("unbekannter MM-Befehl");
}

}  // namespace

Speed decodeSpeed(quint8 identification, quint8 speedByte) {
    Speed speed;
    speed.direction = (speedByte & 0x80) ? 2 : 1;
    int code = 0;
    switch (identification) {
        case 0x10:
            speed.steps = 14;
            code = speedByte & 0x0F;
            speed.emergencyStop = code == 1;
            speed.step = code >= 2 ? code - 1 : 0;
            break;
        case 0x13:
            speed.steps = 128;
            code = speedByte & 0x7F;
            speed.emergencyStop = code == 1;
            speed.step = code >= 2 ? code - 1 : 0;
            break;
        default:
            speed.steps = identification == 0x11 ? 27 : 28;
            // The lowest speed bit travels in bit 4.
            code = ((speedByte & 0x0F) << 1) | ((speedByte >> 4) & 1);
            speed.emergencyStop = code == 2 || code == 3;
            speed.step = code >= 4 ? code - 3 : 0;
            break;
    }
    return speed;
}

int requestLength(const QByteArray& bytes, LineProtocol protocol) {
    if (protocol == LineProtocol::MaerklinMotorola)
        return maerklinLength(bytes);
    return withPrefix(bytes, xpressNetRequestLength);
}

int replyLength(const QByteArray& bytes) {
    return withPrefix(bytes, xpressNetLength);
}

QString describeRequest(const QByteArray& frame, LineProtocol protocol) {
    if (frame.isEmpty())
        return {};
    if (protocol == LineProtocol::MaerklinMotorola)
        return describeMaerklin(frame);
    if (contactmodule::isModuleFrame(frame))
        return describeModuleFrame(frame);
    if (hasPrefix(frame) && frame.size() > 2)
        return describeXpressNetRequest(frame.mid(2));
    if (at(frame, 0) == 0xFF)
        return QStringLiteral("unbekannter XpressNet-Befehl");
    return describeXpressNetRequest(frame);
}

QString describeReply(const QByteArray& frameWithPrefix) {
    if (frameWithPrefix.isEmpty())
        return {};
    const QByteArray frame = hasPrefix(frameWithPrefix) ? frameWithPrefix.mid(2) : frameWithPrefix;
    if (frame.size() < 2)
        return QStringLiteral("unbekannte Antwort");
    const quint8 header = at(frame, 0);
    const quint8 first = at(frame, 1);
    QString text;
    if (header == 0x01) {
        switch (first) {
            case 0x04:
                text = QStringLiteral("Zentrale: Befehl angenommen");
                break;
            case 0x01:
                text = QStringLiteral("Interface: Übertragungsfehler zwischen PC und Interface");
                break;
            case 0x02:
                text =
                    QStringLiteral("Interface: Übertragungsfehler zwischen Interface und Zentrale");
                break;
            case 0x03:
                text = QStringLiteral("Interface: unbekannter Übertragungsfehler");
                break;
            case 0x05:
                text = QStringLiteral("Interface: keine Verbindung zur Zentrale");
                break;
            case 0x06:
                text = QStringLiteral("Interface: Pufferüberlauf");
                break;
            default:
                break;
        }
    } else if (header == 0x61) {
        switch (first) {
            case 0x00:
                text = QStringLiteral("Zentrale: Gleisspannung aus (Notaus)");
                break;
            case 0x01:
                text = QStringLiteral("Zentrale: Normalbetrieb, Gleisspannung ein");
                break;
            case 0x02:
                text = QStringLiteral("Zentrale: Programmiermodus");
                break;
            case 0x80:
                text = QStringLiteral("Zentrale: Übertragungsfehler (Prüfbyte)");
                break;
            case 0x81:
                text = QStringLiteral("Zentrale: besetzt");
                break;
            case 0x82:
                text = QStringLiteral("Zentrale: Befehl nicht unterstützt");
                break;
            default:
                break;
        }
    } else if (header == 0x81 && first == 0x00) {
        text = QStringLiteral("Zentrale: Nothalt aller Loks");
    } else if (header == 0x62 && first == 0x22 && frame.size() >= 4) {
        const quint8 status = at(frame, 2);
        QStringList flags;
        if (status & 0x01)
            flags.append(QStringLiteral("Notaus"));
        if (status & 0x02)
            flags.append(QStringLiteral("Nothalt"));
        text = QStringLiteral("Zentrale: Status %1")
                   .arg(flags.isEmpty() ? QStringLiteral("Normalbetrieb")
                                        : flags.join(QStringLiteral(", ")));
    } else if (header == 0x63 && first == 0x21 && frame.size() >= 5) {
        const quint8 version = at(frame, 2);
        text = QStringLiteral("Zentrale: Version %1.%2").arg(version >> 4).arg(version & 0x0F);
    }
    if (text.isEmpty())
        text = QStringLiteral("unbekannte Antwort");
    if (xorChecksum(QByteArrayView(frame).chopped(1)) != at(frame, frame.size() - 1))
        text += QStringLiteral(" (Prüfbyte falsch)");
    return text;
}

QString describeContactReply(const QByteArray& levels) {
    quint32 contacts = 0;
    if (!contactmodule::contactsIn(levels, &contacts))
        return QStringLiteral("Kontaktbaustein: unvollständige Antwort");
    if (!contacts)
        return QStringLiteral("Kontaktbaustein: kein Kontakt gemeldet");
    QStringList numbers;
    for (int contact : contactmodule::contactList(contacts))
        numbers.append(QString::number(contact));
    return QStringLiteral("Kontaktbaustein: Kontakt %1 gemeldet")
        .arg(numbers.join(QStringLiteral(", ")));
}

QString describeRequests(const QByteArray& bytes, LineProtocol protocol) {
    QStringList lines;
    qsizetype offset = 0;
    while (offset < bytes.size()) {
        const QByteArray rest = bytes.mid(offset);
        const int length = requestLength(rest, protocol);
        if (!length) {
            lines.append(QStringLiteral("unvollständiger Rahmen"));
            break;
        }
        lines.append(describeRequest(rest.left(length), protocol));
        offset += length;
    }
    return lines.join(QStringLiteral("; "));
}

QString describeReplies(const QByteArray& bytes) {
    QStringList lines;
    qsizetype offset = 0;
    while (offset < bytes.size()) {
        const QByteArray rest = bytes.mid(offset);
        const int length = replyLength(rest);
        if (!length) {
            lines.append(QStringLiteral("unvollständige Antwort"));
            break;
        }
        lines.append(describeReply(rest.left(length)));
        offset += length;
    }
    return lines.join(QStringLiteral("; "));
}

}  // namespace korvat::framedecoder
