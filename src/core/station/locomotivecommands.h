#pragma once

#include <QString>

namespace korvat {

// What the throttle shows when a locomotive frame goes out.
struct LocoCommand {
    int Decodernr = 0;
    QString Fahrstufe;        // "14", "27", "28" or "128"
    int Stufe = 0;            // slider 0 to 128, 0 = stop
    bool direction2 = false;  // Fahrrichtung2 pressed
    bool light = false;       // the throttle's Licht box (Märklin-Motorola only)
};

// A function key of the train key panel and the states of its slot.
struct FunctionCommand {
    int Decodernr = 0;
    QString Fahrstufe;
    int FNr = 0;              // 0 to 11 for F1 to F12; the light uses 0
    bool Lichtanaus = false;  // the slot's light, not the throttle's box
    bool keys[12] = {};       // F1anaus ... F12anaus
};

}  // namespace korvat
