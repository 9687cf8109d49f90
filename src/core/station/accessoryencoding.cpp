#include "station/accessoryencoding.h"

#include <QStringList>

#include "layoutfile/row.h"
#include "station/marklinframes.h"
#include "station/xpressnetframes.h"

namespace korvat {

namespace {

// "0" or "1"; -1 for anything else.
int outputOfPair(const Row& inOut) {
    const QString position = inOut.text(u"DecAusgStellung");
    if (position == QLatin1String("0"))
        return 0;
    if (position == QLatin1String("1"))
        return 1;
    return -1;
}

QString refusal(const Row& inOut, const QStringList& reasons) {
    return QStringLiteral(
               "Ausgang %1 kann nicht geschaltet werden: %2. "
               "Bitte die IN/OUT Definition berichtigen!")
        .arg(inOut.integer(u"Ausgang"))
        .arg(reasons.join(QStringLiteral("; ")));
}

QString positionReason(const Row& inOut) {
    const QString shown =
        inOut.isNull(u"DecAusgStellung") ? QStringLiteral("leer") : inOut.text(u"DecAusgStellung");
    return QStringLiteral("die Ausgangsstellung muss 0 oder 1 sein (ist %1)").arg(shown);
}

}  // namespace

quint8 accessoryAddress(int DecoderNr) {
    if (DecoderNr <= 0)
        return 0;
    return DecoderNr >= 255 ? 255 : static_cast<quint8>(DecoderNr);
}

bool dccAccessoryFrame(const Row& inOut, bool usb, QByteArray* frame, QString* why) {
    const int pair = inOut.integer(u"DecoderAusgang");
    const int output = outputOfPair(inOut);
    QStringList reasons;
    if (pair < 1 || pair > 4)
        reasons
            << QStringLiteral("der Decoderausgang muss zwischen 1 und 4 liegen (ist %1)").arg(pair);
    if (output < 0)
        reasons << positionReason(inOut);
    if (!reasons.isEmpty()) {
        if (why)
            *why = refusal(inOut, reasons);
        return false;
    }
    *frame =
        xpressnet::withUsbPrefix(xpressnet::accessoryDecoderOperation(
                                     accessoryAddress(inOut.integer(u"DecoderNr")), pair, output),
                                 usb);
    return true;
}

bool mmAccessoryFrame(const Row& inOut, QByteArray* frame, QString* why) {
    const int address = inOut.integer(u"MM_Ausgang");
    const int output = outputOfPair(inOut);
    QStringList reasons;
    if (address < 0 || address > 255)
        reasons << QStringLiteral("der MM-Ausgang muss zwischen 0 und 255 liegen (ist %1)")
                       .arg(address);
    if (output < 0)
        reasons << positionReason(inOut);
    if (!reasons.isEmpty()) {
        if (why)
            *why = refusal(inOut, reasons);
        return false;
    }
    *frame = marklin::solenoid(output == 1, static_cast<quint8>(address));
    return true;
}

}  // namespace korvat
