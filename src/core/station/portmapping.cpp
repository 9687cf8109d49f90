#include "station/portmapping.h"

#include <QRegularExpression>
#include <QSerialPortInfo>

#include "base/settingsstore.h"
#include "station/porterrors.h"

namespace korvat {

namespace {

bool looksLikeSystemPortName(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(tty\\S+|cu\\.\\S+|rfcomm\\d+|COM\\d+)$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

bool parseTcpPort(const QString& text, quint16* port) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1 || value > 65535)
        return false;
    *port = static_cast<quint16>(value);
    return true;
}

}  // namespace

PortTarget PortTarget::parse(const QString& text) {
    const QString value = text.trimmed();
    PortTarget target;
    if (value.isEmpty())
        return target;
    if (value.compare(QLatin1String("Simulator"), Qt::CaseInsensitive) == 0) {
        target.kind = Kind::Simulator;
        return target;
    }
    if (value.startsWith(QLatin1Char('/')) || looksLikeSystemPortName(value)) {
        target.kind = Kind::Device;
        target.device = value;
        return target;
    }

    QString host = value;
    QString port;
    if (value.startsWith(QLatin1Char('['))) {
        const qsizetype close = value.indexOf(QLatin1Char(']'));
        if (close < 0) {
            target.kind = Kind::Invalid;
            return target;
        }
        host = value.mid(1, close - 1);
        const QString rest = value.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':'))) {
                target.kind = Kind::Invalid;
                return target;
            }
            port = rest.mid(1);
        }
    } else if (value.count(QLatin1Char(':')) == 1) {
        host = value.section(QLatin1Char(':'), 0, 0);
        port = value.section(QLatin1Char(':'), 1);
    }
    target.tcpPort = kDefaultLanPort;
    if ((!port.isNull() && !parseTcpPort(port, &target.tcpPort)) || host.isEmpty() ||
        host.contains(QLatin1Char(' '))) {
        target.kind = Kind::Invalid;
        return target;
    }
    target.kind = Kind::Lan;
    target.host = host;
    target.tcpPortGiven = !port.isNull();
    return target;
}

namespace {
bool mappable(int portNumber) {
    return portNumber >= kFirstPortNumber && portNumber <= kLastPortNumber;
}

static_assert(std::tuple_size_v<decltype(settingskeys::Ports)> ==
              kLastPortNumber - kFirstPortNumber + 1);

const SettingsKey<QString>& portKey(int portNumber) {
    return settingskeys::Ports.at(static_cast<std::size_t>(portNumber - kFirstPortNumber));
}
}  // namespace

QString PortMapping::section() {
    return portKey(kFirstPortNumber).sectionName();
}

QString PortMapping::key(int portNumber) {
    return mappable(portNumber) ? portKey(portNumber).keyName() : portName(portNumber);
}

QString PortMapping::value(int portNumber) const {
    if (!mappable(portNumber))
        return {};
    return m_store.text(portKey(portNumber));
}

PortTarget PortMapping::target(int portNumber) const {
    return PortTarget::parse(value(portNumber));
}

void PortMapping::setValue(int portNumber, const QString& value) {
    if (!mappable(portNumber))
        return;
    m_store.store(portKey(portNumber), value.trimmed());
}

QList<SystemSerialPort> systemSerialPorts() {
    QList<SystemSerialPort> ports;
    const QList<QSerialPortInfo> available = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : available) {
        QString description = info.manufacturer();
        if (!info.description().isEmpty())
            description +=
                (description.isEmpty() ? QString() : QStringLiteral(" ")) + info.description();
        ports.append({info.portName(), info.systemLocation(), description});
    }
    std::sort(ports.begin(), ports.end(), [](const SystemSerialPort& a, const SystemSerialPort& b) {
        return a.location < b.location;
    });
    return ports;
}

QStringList portChoices() {
    QStringList choices{QStringLiteral("Simulator")};
    for (const SystemSerialPort& port : systemSerialPorts()) choices.append(port.location);
    return choices;
}

}  // namespace korvat
