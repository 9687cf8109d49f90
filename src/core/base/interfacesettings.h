#pragma once

#include <QString>

namespace korvat {

// The interface settings of the open layout, as the main window's hidden fields hold them while
// the layout is open (texts, as the sending routines read them).
struct InterfaceSettings {
    QString comfeld;     // command-station port "1" to "9"
    QString comfeld2;    // contact-module port "1" to "9"
    QString Formatfeld;  // "D", "R" or "M"
    QString Ratenfeld2;  // line speed, for example "19200"
    QString Ratenfeld;   // derived line settings, for example "19200, N, 8, 1"
    QString Warte;       // pause before each frame in milliseconds
    QString USBfeld;     // "1" with the USB or LAN/USB interface, else "0"

    // Sets Ratenfeld from Ratenfeld2 for the five known rates; any other rate leaves it as it is.
    void deriveRatenfeld();
};

// The line settings string for a rate, or an empty string for a rate outside the table.
QString lineSettingsForRate(const QString& rate);

}  // namespace korvat
