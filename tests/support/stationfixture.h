#pragma once

#include <QByteArray>
#include <QVariant>

#include "base/appstate.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat::test {

// "52058DDA" as the four bytes it spells.
inline QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

// One position of an element in IN_OUT: decoder number, output pair 1-4, position bit (an
// invalid QVariant leaves it Null) and the Märklin-Motorola output.
inline Row inOutRow(int decoderNr, int pair, const QVariant& position, int mmAusgang = 0) {
    Row row = LayoutDatabase::newRow(tables::IN_OUT);
    row.set(u"Ausgang", 1).set(u"DecoderNr", decoderNr).set(u"DecoderAusgang", pair);
    row.set(u"MM_Ausgang", mmAusgang);
    if (position.isValid())
        row.set(u"DecAusgStellung", position);
    return row;
}

// The interface settings of a layout at 19200 baud on port `comfeld`.
inline void useInterface(AppState& state, const QString& format, bool usb, const QString& comfeld,
                         const QString& warte) {
    state.interface.comfeld = comfeld;
    state.interface.Formatfeld = format;
    state.interface.Ratenfeld2 = QStringLiteral("19200");
    state.interface.Ratenfeld = QStringLiteral("19200, N, 8, 1");
    state.interface.Warte = warte;
    state.interface.USBfeld = usb ? QStringLiteral("1") : QStringLiteral("0");
}

// A layout is open and its diagram shown, as the power commands require.
inline void showLayout(AppState& state) {
    state.Anlagendatei = QStringLiteral("/tmp/anlage.MDB");
    state.diagramVisible = true;
}

}  // namespace korvat::test
