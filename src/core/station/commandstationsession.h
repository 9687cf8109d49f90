#pragma once

#include <memory>

#include "station/commandstation.h"
#include "station/commandstationfront.h"
#include "station/framemonitor.h"
#include "station/layoutpower.h"
#include "station/mappedserialport.h"
#include "station/sim/simulator.h"
#include "station/stationlink.h"

namespace korvat {

class AppState;
class Clock;
class SettingsStore;
class UserPrompts;

// The command-station side of one run: the two ports of the serial-port control, the built-in
// simulator they can be mapped to, the protocol monitor, the link that sends the frames, the
// command station of the layout's format and the layout-wide power commands. The program, the
// command-line tool and the tests each hold one; portMapping says where the ports lead.
class CommandStationSession {
public:
    CommandStationSession(AppState& state, SettingsStore& portMapping, Clock& clock,
                          UserPrompts& prompts);
    CommandStationSession(const CommandStationSession&) = delete;
    CommandStationSession& operator=(const CommandStationSession&) = delete;

    // Without hardware the program must still work: a user who never chose a device gets the
    // built-in simulator on the default ports of a new layout (command station 1, contacts 5).
    static void mapSimulatorOnFirstStart(SettingsStore& portMapping);

    ~CommandStationSession();

    // Empties what the command station sent while nobody listened (before a layout changes).
    void discardReceivedBytes();

    // Moves the command station's port and link onto a thread of their own, so that no window
    // waits for a port or a pause of the line; the program's windows call it once at start.
    void runOnStationThread();
    bool onStationThread() const { return m_thread != nullptr; }
    // Returns when every command given so far is on the wire (at once without the thread).
    void waitUntilSent();

    sim::Simulator simulator;
    FrameMonitor monitor;
    MappedSerialPort xmComm1;
    MappedSerialPort xmComm5;
    StationLink link;
    LayoutCommandStation protocols{link, &xmComm5};
    // What every caller talks to.
    CommandStationFront station;
    LayoutPower power{link, station};

private:
    struct StationThread;
    Clock& m_clock;
    UserPrompts& m_prompts;
    std::unique_ptr<StationThread> m_thread;
};

}  // namespace korvat
