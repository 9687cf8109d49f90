#pragma once

#include <QObject>
#include <optional>

namespace korvat {

class CommandStation;
class TrainKeyPanel;
struct ThrottleState;

// What a remote throttle does to the locomotive of one train key: the slot's lists in the panel
// change, the frames go out through the command station as from the throttle window, and when
// the window shows that slot its state follows, so panel, window and phone agree.
class SlotDriving : public QObject {
    Q_OBJECT
public:
    SlotDriving(TrainKeyPanel& panel, ThrottleState& throttle, CommandStation& station,
                QObject* parent = nullptr);

    // The slot (1..28) of a key with a locomotive whose decoder number is `decoder`.
    std::optional<int> slotOfDecoder(int decoder) const;

    int speed(int slot) const;  // slider 0..128
    bool direction2(int slot) const;
    bool light(int slot) const;
    bool function(int slot, int index) const;  // F1..F12 as 0..11
    int functionKeyCount() const;

    // Each returns false when nothing was sent: an empty slot, an unchanged value, a port failure.
    bool setSpeed(int slot, int slider);
    bool setDirection(int slot, bool direction2);
    bool setLight(int slot, bool on);
    bool setFunction(int slot, int index, bool on);

Q_SIGNALS:
    // The throttle window shows `slot` and its state changed underneath it.
    void throttleChanged();

private:
    bool usable(int slot) const;
    void followInThrottle(int slot);

    TrainKeyPanel& m_panel;
    ThrottleState& m_throttle;
    CommandStation& m_station;
};

}  // namespace korvat
