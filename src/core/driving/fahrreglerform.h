#pragma once

#include <QList>
#include <optional>

#include "base/form.h"

namespace korvat {

class AppState;
class LayoutPower;
class SlotDriving;
class CommandStation;
class TrainKeyPanel;
struct ThrottleState;

// The throttle `Fahrregler`: drives the locomotive of one train key. Its state is the program's
// ThrottleState (what routes load into it as well). What it does to the locomotive goes through
// SlotDriving, the same way as a phone's commands: into the panel's lists of the train's slot and
// out to the layout; what a phone does to the shown train shows here.
//
// Controls (object names): labels Zugnr, Zugbez, Lokbez, Wagenbez, Geschw, Decodernr, Fahrstufe,
// Lokbild (tag: the picture file), Geschwanzeige, Stufe (hidden) and their captions; the slider
// Regler (a text box holding 0..128); buttons kmh0, kmh25 ... kmh200, kmhmax and Stop; options
// Fahrrichtung1, Fahrrichtung2; check boxes Licht and F1(0) ... F1(11); the label
// DecoderHinweis while the decoder number reaches another decoder than over XpressNet.
class FahrreglerForm final : public Form {
    Q_OBJECT
public:
    static inline const QString kWindowName = QStringLiteral("Fahrregler");
    // Shown while the train's decoder number goes out in another address form than over
    // XpressNet; %1 the number.
    static inline const QString kAddressFormHint = QStringLiteral(
        "Hinweis: Decoder %1 geht an dieser Zentrale in der kurzen Form hinaus, über XpressNet "
        "in der langen!");
    static inline const QString kNoTopSpeed = QStringLiteral(
        "Für diese Lok ist keine Höchstgeschwindigkeit eingetragen: die Geschwindigkeit lässt "
        "sich nur mit dem Regler einstellen");
    static inline const QString kMotorolaFunctions =
        QStringLiteral("Die Märklin-Schnittstelle schaltet nur die Funktionen F1 bis F4");
    static constexpr int kSliderMax = 128;

    FahrreglerForm(ThrottleState& throttle, TrainKeyPanel& panel, SlotDriving& driving,
                   AppState& state, CommandStation& station, LayoutPower& power,
                   QObject* parent = nullptr);

    // The train key panel shows train key `slot` in the throttle. The controls take the slot's
    // state; nothing is sent, since the locomotive already has that state.
    void showTrain(int slot);
    // Copies the throttle's state onto the controls (after a route loaded a train into it).
    void refresh();

    // The keys of the focused window: Up and Down move the slider by one, Space stops this
    // train, F1 to F12 press the function keys. False for any other key.
    bool keyPressed(int qtKey);

    // "Halt aller Züge" from the menu: the throttle's slider to 0 and every slot standing with
    // its light off. Returns the decoder numbers of the trains on the panel, in slot order.
    QList<int> stopAllOnPanel();

    // The slot named by a locomotive number "Lok 3" or "Lok 12"; nullopt when it names none.
    static std::optional<int> slotOfZugnr(const QString& Zugnr);
    // The km/h shown for a slider value: (value * top speed) / 128 in whole numbers; nullopt
    // when the top speed is no positive number.
    static std::optional<int> displayedSpeed(int slider, const QString& topSpeed);

private:
    void pressed(const QString& name) override;
    void typed(const QString& name) override;

    std::optional<int> topSpeed() const;
    std::optional<int> currentSlot() const;

    // The slider operation: runs only when the value changes, and sends the speed.
    void moveSlider(int value);
    // A speed button: the slider to `value` (with its operation), the button's own display, and
    // the speed sent once more.
    void speedButtonTo(int value, const QString& display);
    void speedButton(int kmh);
    void direction(bool direction2);
    void light();
    void functionKey(int index);
    void stopAll();
    // Regler and Geschwanzeige from the throttle's slider.
    void showSlider();
    void showDisplay(const QString& text);
    void enableSpeedButtons();

    ThrottleState& m_throttle;
    TrainKeyPanel& m_panel;
    SlotDriving& m_driving;
    AppState& m_state;
    CommandStation& m_station;
    LayoutPower& m_power;
    // What the display was last set for: a button shows its own speed, which the slider value
    // would give rounded down, so a refresh recomputes it only for another train or slider value.
    int m_displaySlot = 0;
    int m_displayRegler = -1;
};

}  // namespace korvat
