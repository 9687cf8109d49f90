#pragma once

#include <QByteArray>

#include "station/linesettings.h"

namespace korvat {

// A device that lives inside the program and answers what is written to it: the simulated
// command station and contact module (library korvat_sim) stand behind this.
class SimulatedDevice {
public:
    virtual ~SimulatedDevice() = default;
    // Takes the bytes written on a line that carries `protocol` and returns the device's answer
    // (possibly empty). Frames may arrive split over several calls.
    virtual QByteArray receive(const QByteArray& bytes, LineProtocol protocol) = 0;
};

}  // namespace korvat
