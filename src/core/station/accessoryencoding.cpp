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

// Names the element when the row carries its name (the first row of an element does).
QString refusal(const Row& inOut, const QStringList& reasons) {
    const QString element = inOut.text(u"ElementNr").trimmed();
    const QString output = QStringLiteral("Ausgang %1").arg(inOut.integer(u"Ausgang"));
    const QString subject =
        element.isEmpty() ? output : QStringLiteral("Das Element \"%1\" (%2)").arg(element, output);
    return QStringLiteral(
               "%1 kann nicht geschaltet werden: %2. "
               "Bitte die IN/OUT Definition berichtigen!")
        .arg(subject, reasons.join(QStringLiteral("; ")));
}

// Why an address field cannot be sent: empty or text would go out as address 0 and switch
// some other decoder. Empty when the field holds a number.
QString addressReason(const Row& inOut, QStringView field, const QString& what) {
    const QString text = inOut.isNull(field) ? QString() : inOut.value(field).toString().trimmed();
    if (text.isEmpty())
        return QStringLiteral("%1 ist leer").arg(what);
    bool ok = false;
    text.toDouble(&ok);
    if (!ok)
        return QStringLiteral("%1 \"%2\" ist keine Zahl").arg(what, text);
    return {};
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
    const QString address = addressReason(inOut, u"DecoderNr", QStringLiteral("die Decodernummer"));
    if (!address.isEmpty())
        reasons << address;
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
    const QString unreadable =
        addressReason(inOut, u"MM_Ausgang", QStringLiteral("der MM-Ausgang"));
    if (!unreadable.isEmpty())
        reasons << unreadable;
    else if (address < 0 || address > 255)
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
