/*
 * Checks one IN_OUT row and builds the bytes that switch it. dccAccessoryFrame checks DecoderNr,
 * DecoderAusgang and DecAusgStellung; mmAccessoryFrame checks MM_Ausgang and DecAusgStellung. Each
 * check that fails adds its reason to the list rather than stopping, so the refusal names every
 * fault at once. Only when no check fails is *frame written, by the xpressnet or marklin frame
 * helpers.
 */
#include "station/accessoryencoding.h"

#include <QStringList>
#include <cmath>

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
    // The output number is named in every refusal, so a row without an element name can still be
    // found.
    const QString output = QStringLiteral("Ausgang %1").arg(inOut.integer(u"Ausgang"));
    const QString subject =
        element.isEmpty() ? output : QStringLiteral("Das Element \"%1\" (%2)").arg(element, output);
    return QStringLiteral(
               "%1 kann nicht geschaltet werden: %2. "
               "Bitte die IN/OUT Definition berichtigen!")
        .arg(subject, reasons.join(QStringLiteral("; ")));
}

// Reads an address field that goes out as one byte. Empty, text or a number outside 0 to 255
// would go out as some other address and switch another decoder: then the reason, else empty
// and *byte holds the number's integer part.
QString byteReason(const Row& inOut, QStringView field, const QString& what, quint8* byte) {
    // A null field counts as empty, so it is refused rather than read as some default number.
    const QString text = inOut.isNull(field) ? QString() : inOut.value(field).toString().trimmed();
    if (text.isEmpty())
        return QStringLiteral("%1 ist leer").arg(what);
    bool ok = false;
    // The fraction is dropped: "12.7" reads as address 12, and "abc" sets ok false.
    const double number = std::trunc(text.toDouble(&ok));
    if (!ok)
        return QStringLiteral("%1 \"%2\" ist keine Zahl").arg(what, text);
    const std::optional<quint8> value =
        std::fabs(number) <= 65535 ? accessoryAddress(static_cast<int>(number)) : std::nullopt;
    if (!value)
        return QStringLiteral("%1 muss zwischen 0 und 255 liegen (ist %2)").arg(what, text);
    *byte = *value;
    return {};
}

QString positionReason(const Row& inOut) {
    // A null position shows as "leer", so the message never ends in an empty value.
    const QString shown =
        inOut.isNull(u"DecAusgStellung") ? QStringLiteral("leer") : inOut.text(u"DecAusgStellung");
    return QStringLiteral("die Ausgangsstellung muss 0 oder 1 sein (ist %1)").arg(shown);
}

}  // namespace

std::optional<quint8> accessoryAddress(int DecoderNr) {
    if (DecoderNr < 0 || DecoderNr > 255)
        return std::nullopt;
    return static_cast<quint8>(DecoderNr);
}

bool dccAccessoryFrame(const Row& inOut, bool usb, QByteArray* frame, QString* why) {
    const int pair = inOut.integer(u"DecoderAusgang");
    const int output = outputOfPair(inOut);
    QStringList reasons;
    quint8 address = 0;
    const QString unsendable =
        byteReason(inOut, u"DecoderNr", QStringLiteral("die Decodernummer"), &address);
    if (!unsendable.isEmpty())
        reasons << unsendable;
    // A DecoderAusgang outside 1 to 4 is refused, whatever the address and position say.
    if (pair < 1 || pair > 4)
        reasons
            << QStringLiteral("der Decoderausgang muss zwischen 1 und 4 liegen (ist %1)").arg(pair);
    if (output < 0)
        reasons << positionReason(inOut);
    if (!reasons.isEmpty()) {
        // why may be null; the caller then learns only that the row was refused.
        if (why)
            *why = refusal(inOut, reasons);
        return false;
    }
    *frame =
        xpressnet::withUsbPrefix(xpressnet::accessoryDecoderOperation(address, pair, output), usb);
    return true;
}

bool mmAccessoryFrame(const Row& inOut, QByteArray* frame, QString* why) {
    const int output = outputOfPair(inOut);
    QStringList reasons;
    quint8 address = 0;
    const QString unsendable =
        byteReason(inOut, u"MM_Ausgang", QStringLiteral("der MM-Ausgang"), &address);
    if (!unsendable.isEmpty())
        reasons << unsendable;
    if (output < 0)
        reasons << positionReason(inOut);
    if (!reasons.isEmpty()) {
        if (why)
            *why = refusal(inOut, reasons);
        return false;
    }
    *frame = marklin::solenoid(output == 1, address);
    return true;
}

}  // namespace korvat
