#include "station/linesettings.h"

#include <QStringList>

namespace korvat {

bool LineSettings::parse(const QString& text, LineSettings* result) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4 && parts.size() != 5)
        return false;
    LineSettings parsed;
    if (parts.size() == 5) {
        if (parts.at(4).trimmed() != QLatin1String("DCC-EX"))
            return false;
        parsed.dccExText = true;
    }
    bool ok = false;
    parsed.rate = parts.at(0).trimmed().toInt(&ok);
    if (!ok || parsed.rate <= 0)
        return false;
    const QString parity = parts.at(1).trimmed().toUpper();
    if (parity.size() != 1 || !QStringLiteral("NEOMS").contains(parity.at(0)))
        return false;
    parsed.parity = parity.at(0);
    parsed.dataBits = parts.at(2).trimmed().toInt(&ok);
    if (!ok || parsed.dataBits < 5 || parsed.dataBits > 8)
        return false;
    parsed.stopBits = parts.at(3).trimmed().toInt(&ok);
    if (!ok || (parsed.stopBits != 1 && parsed.stopBits != 2))
        return false;
    if (result)
        *result = parsed;
    return true;
}

LineProtocol LineSettings::protocol() const {
    if (dccExText)
        return LineProtocol::DccEx;
    return rate == 2400 && stopBits == 2 ? LineProtocol::MaerklinMotorola : LineProtocol::XpressNet;
}

LineProtocol protocolForSettings(const QString& settings) {
    if (settings == kZ21LineSettings)
        return LineProtocol::Z21;
    LineSettings parsed;
    if (!LineSettings::parse(settings, &parsed))
        return LineProtocol::XpressNet;
    return parsed.protocol();
}

}  // namespace korvat
