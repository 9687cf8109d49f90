#pragma once

#include <QString>

namespace korvat {

class TrainKeyPanel;

// What the throttle window `Fahrregler` holds: the locomotive of one train key and the throttle's
// controls. The window shows it; the key frames follow from it and the panel (every slot whose
// `IstGeschw` is above 0 framed yellow, the throttle's own slot green).
struct ThrottleState {
    bool shown = false;
    int slot = 0;       // the window's tag: the train key 1..28 it drives
    QString Zugnr;      // the key's caption
    QString Geschw;     // the locomotive's top speed
    int Fahrstufe = 0;  // 14, 27, 28 or 128
    QString Decodernr;
    QString Lokbild;  // picture file of the locomotive
    int Regler = 0;   // the slider
    bool Licht = false;
    QString Zugbez;  // the train, the locomotive and the wagons of the key's tag
    QString Lokbez;
    QString Wagenbez;
    bool direction2 = false;  // Fahrrichtung2 selected, else Fahrrichtung1
};

// Loads train key `slot` (1..28) into the throttle and shows it. The direction comes from the
// slot's `RichtLR` only when `setDirection` is true; otherwise the throttle keeps its own.
void loadThrottle(const TrainKeyPanel& panel, int slot, bool setDirection, ThrottleState& throttle);

enum class KeyColour { Highlight, Normal };

// The keys of the train that a route moves: every key with a caption whose tool tip occurs in
// `trainText` gets `colour` and is loaded into the throttle in key order, so the last such key
// stays in it. An empty text or tool tip matches nothing. Returns how many keys matched.
int loadDepartingTrain(TrainKeyPanel& panel, ThrottleState& throttle, const QString& trainText,
                       KeyColour colour, bool setDirection);

}  // namespace korvat
