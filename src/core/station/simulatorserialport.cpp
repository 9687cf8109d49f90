#include "station/simulatorserialport.h"

#include "station/porterrors.h"
#include "station/simulateddevice.h"

namespace korvat {

SimulatorSerialPort::SimulatorSerialPort(SimulatedDevice* device) : m_device(device) {}

bool SimulatorSerialPort::open(RuntimeError* error) {
    if (!m_device)
        return failWith(
            error, portUnusable(m_portNumber, QStringLiteral("kein Simulator in diesem Programm")));
    m_open = true;
    return true;
}

void SimulatorSerialPort::close() {
    m_open = false;
    m_received.clear();
}

QByteArray SimulatorSerialPort::readAll() {
    return std::exchange(m_received, {});
}

bool SimulatorSerialPort::write(const QByteArray& frame, RuntimeError* error) {
    if (!m_open)
        return failWith(error, portNotOpen());
    m_received += m_device->receive(frame, protocolForSettings(m_settings));
    return true;
}

}  // namespace korvat
