#include "station/z21/z21describe.h"

#include <QStringList>
#include <QtEndian>

#include "station/framebytes.h"
#include "station/framedecoder.h"
#include "station/z21/z21messages.h"

namespace korvat::z21 {

namespace {

quint8 at(const QByteArray& bytes, int index) {
    return index < bytes.size() ? static_cast<quint8>(bytes.at(index)) : 0;
}

QString onOff(bool on) {
    return on ? QStringLiteral("an") : QStringLiteral("aus");
}

int locoAddress(const QByteArray& message) {
    return ((at(message, 2) & 0x3F) << 8) | at(message, 3);
}

QString stateText(quint8 centralState, quint8 centralStateEx, bool withCounting) {
    QStringList parts;
    parts
        << QStringLiteral("Gleisspannung %1").arg(onOff(!(centralState & state::TrackVoltageOff)));
    if (centralState & state::EmergencyStop)
        parts << QStringLiteral("Nothalt");
    if (centralState & state::ShortCircuit)
        parts << QStringLiteral("Kurzschluss");
    if (withCounting)
        parts << (centralStateEx & state::Rcn213Counting
                      ? QStringLiteral("Weichenzählung nach RCN-213")
                      : QStringLiteral("Weichenzählung nach Roco"));
    return parts.join(QStringLiteral(", "));
}

QString describeXBus(const QByteArray& message) {
    const quint8 first = at(message, 0);
    const int size = static_cast<int>(message.size());
    if (first == 0x21 && size == 2) {
        switch (at(message, 1)) {
            case 0x24:
                return QStringLiteral("Statusabfrage der Zentrale");
            case 0x80:
                return QStringLiteral("Notaus: Gleisspannung aus");
            case 0x81:
                return QStringLiteral("Gleisspannung ein");
            default:
                break;
        }
    }
    if (first == 0x61 && size == 2) {
        switch (at(message, 1)) {
            case 0x00:
                return QStringLiteral("Zentrale: Gleisspannung aus");
            case 0x01:
                return QStringLiteral("Zentrale: Gleisspannung ein");
            case 0x08:
                return QStringLiteral("Zentrale: Kurzschluss");
            case 0x82:
                return QStringLiteral("Zentrale: unbekannter Befehl");
            default:
                break;
        }
    }
    if (first == 0x62 && size == 3 && at(message, 1) == 0x22)
        return QStringLiteral("Zentrale: %1").arg(stateText(at(message, 2), 0, false));
    if (first == 0x80 && size == 1)
        return QStringLiteral("Nothalt aller Loks");
    if (first == 0x81 && size == 2)
        return QStringLiteral("Zentrale: alle Loks angehalten");
    if (first == 0x53 && size == 4) {
        const quint8 command = at(message, 3);
        return QStringLiteral("Weichenadresse %1, Ausgang %2, %3")
            .arg((at(message, 1) << 8) | at(message, 2))
            .arg(command & 0x01)
            .arg(command & 0x08 ? QStringLiteral("einschalten") : QStringLiteral("abschalten"));
    }
    if (first == 0x43 && size == 4) {
        const int position = at(message, 3) & 0x03;
        return QStringLiteral("Zentrale: Weichenadresse %1, %2")
            .arg((at(message, 1) << 8) | at(message, 2))
            .arg(position == 0 ? QStringLiteral("noch nicht geschaltet")
                               : QStringLiteral("Ausgang %1").arg(position - 1));
    }
    if (first == 0xE4 && size == 5) {
        const quint8 identification = at(message, 1);
        const int address = locoAddress(message);
        if (identification == 0xF8) {
            const quint8 switching = at(message, 4);
            const int function = switching & 0x3F;
            const QString name =
                function == 0 ? QStringLiteral("Licht") : QStringLiteral("F%1").arg(function);
            const int how = switching >> 6;
            return QStringLiteral("Lok %1, %2 %3")
                .arg(address)
                .arg(name, how == 2 ? QStringLiteral("umschalten") : onOff(how == 1));
        }
        if (identification >= 0x10 && identification <= 0x13) {
            const framedecoder::Speed speed =
                framedecoder::decodeSpeed(identification, at(message, 4));
            if (speed.emergencyStop)
                return QStringLiteral("Lok %1, Nothalt, Richtung %2")
                    .arg(address)
                    .arg(speed.direction);
            return QStringLiteral("Lok %1, Fahrstufe %2 von %3, Richtung %4")
                .arg(address)
                .arg(speed.step)
                .arg(speed.steps)
                .arg(speed.direction);
        }
    }
    if (first == 0xEF && size >= 5)
        return QStringLiteral("Zentrale: Zustand der Lok %1").arg(locoAddress(message));
    return QStringLiteral("unbekannte X-Bus-Meldung");
}

QString describeDataset(const Dataset& dataset, bool fromStation) {
    switch (dataset.header) {
        case header::SerialNumber:
            if (const std::optional<quint32> serial = serialNumberOf(dataset))
                return QStringLiteral("Zentrale: Seriennummer %1").arg(*serial);
            return QStringLiteral("Anmeldung: Seriennummer abfragen");
        case header::LogOff:
            return QStringLiteral("Abmelden");
        case header::SetBroadcastFlags:
            return QStringLiteral("Meldungen abonnieren (Flags %1)")
                .arg(dataset.data.size() == 4 ? qFromLittleEndian<quint32>(dataset.data.constData())
                                              : 0,
                     8, 16, QLatin1Char('0'));
        case header::SystemStateGetData:
            return QStringLiteral("Systemzustand abfragen");
        case header::SystemStateDataChanged:
            if (const std::optional<SystemStateReport> report = systemStateOf(dataset))
                return QStringLiteral("Zentrale: Systemzustand, %1")
                    .arg(stateText(report->centralState, report->centralStateEx, true));
            break;
        case header::RBusDataChanged:
            return QStringLiteral("Zentrale: Rückmelder Gruppe %1").arg(at(dataset.data, 0));
        case header::XBus: {
            if (dataset.data.isEmpty())
                break;
            QString text = describeXBus(dataset.data.left(dataset.data.size() - 1));
            if (xorChecksum(dataset.data) != 0)
                text += QStringLiteral(" (Prüfbyte falsch)");
            return text;
        }
        default:
            break;
    }
    return fromStation ? QStringLiteral("Zentrale: unbekannte Meldung")
                       : QStringLiteral("unbekannter Z21-Befehl");
}

}  // namespace

QString describeDatagram(const QByteArray& datagram, bool fromStation) {
    QStringList texts;
    QByteArray rest;
    for (const Dataset& dataset : splitDatasets(datagram, &rest))
        texts << describeDataset(dataset, fromStation);
    if (!rest.isEmpty())
        texts << QStringLiteral("unvollständiger Datensatz");
    return texts.join(QStringLiteral("; "));
}

}  // namespace korvat::z21
