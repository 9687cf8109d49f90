#pragma once

#include <memory>

#include "station/framemonitor.h"
#include "station/layoutpower.h"
#include "station/mappedserialport.h"
#include "station/sim/simulator.h"
#include "station/stationlink.h"

namespace korvat {

class Program;

// The command-station side of one run: the two ports of the serial-port control, the built-in
// simulator they can be mapped to, the protocol monitor and the link that sends the frames.
struct StationWiring {
    explicit StationWiring(Program& program);

    sim::Simulator simulator;
    FrameMonitor monitor;
    MappedSerialPort xmComm1;
    MappedSerialPort xmComm5;
    StationLink link;
    LayoutPower power{link};
};

}  // namespace korvat
