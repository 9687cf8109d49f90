#pragma once

#include <QList>
#include <QObject>
#include <optional>

namespace korvat {

class CommandStation;
class TrainKeyPanel;
struct ThrottleState;

// What any throttle does to the locomotive of one train key, the throttle window and the phones
// alike: the slot's lists in the panel change, the frames go out through the command station,
// and when the window shows that slot its state follows, so panel, window and phones agree.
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
    // Whether the command station addresses `decoder` in the long form.
    bool longAddress(int decoder) const;

    // Each returns false when nothing was sent: an empty slot, an unchanged value, a port failure.
    bool setSpeed(int slot, int slider);
    // Emergency stop of one train (a phone's stop): the slider goes to 0 and the stop goes out
    // before anything still waiting for the command station.
    bool stopNow(int slot);
    bool setDirection(int slot, bool direction2);
    bool setLight(int slot, bool on);
    bool setFunction(int slot, int index, bool on);
    // Sends the slot's speed as it stands, changed or not: the speed buttons send once more after
    // the slider has moved.
    bool sendSpeed(int slot);
    // The locomotive stops at once through the decoder's emergency stop; the panel and the
    // window show speed 0. Sent even when it already stands: a stop must never be skipped.
    bool emergencyStop(int slot);

    // Every locomotive of the panel stands with its light off; nothing is sent, the stop command
    // of the caller does that. Returns the decoder numbers of the trains on the panel, in slot
    // order.
    QList<int> stopAll();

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
