#pragma once

#include "station/commandstation.h"

class QObject;

namespace korvat {

class AppState;
class StationQueue;

// What the program's callers talk to. At first every command runs on the caller's thread, as the
// command-line tool and the scripts want it. Once the session runs the station on a thread of
// its own, the commands are queued there and the caller goes on at once; an emergency stop goes
// before everything still waiting. A command that reports what became of a single row (single
// switching, the initial state) waits until that row is out.
class CommandStationFront final : public CommandStation {
public:
    CommandStationFront(StationLink& link, SerialPort* xmComm5, LayoutCommandStation& protocols,
                        const AppState& state);

    // From now on the commands go to queue; windows is an object of the caller's thread the
    // results are delivered through. Null: on the caller's thread again.
    void useQueue(StationQueue* queue, QObject* windows);

    bool perform(Urgency urgency, const std::function<bool(CommandStation&)>& work,
                 const std::function<void(bool)>& done = {}) override;

    bool makeReady() override;
    bool startOperating() override;
    bool powerOn() override;
    bool powerOff() override;
    bool stopAllLocomotives(const QList<int>& panelDecoders) override;
    bool throttleStop(const QList<int>& panelDecoders, int pauseMs) override;
    Delivery switchAccessory(const Row& inOut) override;
    bool switchRows(const QList<Row>& rows, RowBatch how) override;
    bool stopLocomotive(const LocoCommand& loco) override;
    bool locomotiveSpeed(const LocoCommand& loco) override;
    bool locomotiveEmergencyStop(const LocoCommand& loco) override;
    bool longLocoAddress(int decoder) override;
    bool addressFormDiffersFromXpressNet(int decoder) override;
    bool locomotiveDirection(const LocoCommand& loco) override;
    bool locomotiveFunctions(const FunctionCommand& function) override;
    bool locomotiveLight(const LocoCommand& loco, const FunctionCommand& function) override;
    int functionKeyCount() override;
    void reportFailure(const RuntimeError& error) override;
    void endTransmission() override;

private:
    // Runs work on the station side and returns what it returned, delivering the messages it
    // left before returning so that they come before the caller's own.
    template <typename Result>
    Result waitFor(const std::function<Result(CommandStation&)>& work);

    LayoutCommandStation& m_protocols;
    const AppState& m_state;
    StationQueue* m_queue = nullptr;
    QObject* m_windows = nullptr;
};

}  // namespace korvat
