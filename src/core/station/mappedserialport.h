#pragma once

#include <memory>

#include "station/portmapping.h"
#include "station/serialport.h"

namespace korvat {

class FrameMonitor;
class SettingsStore;
class SimulatedDevice;

// The serial-port control as the program knows it (XMComm1 for the command station, XMComm5
// for the contact module). It keeps the properties the program sets and, on opening, looks the
// port number up in the user's port mapping to reach a serial device, a LAN interface or the
// simulator. Every byte written and read is reported to the frame monitor when there is one.
class MappedSerialPort final : public SerialPort {
public:
    MappedSerialPort(int startPortNumber, SettingsStore& store,
                     SimulatedDevice* simulator = nullptr, FrameMonitor* monitor = nullptr);
    ~MappedSerialPort() override;

    void setSimulator(SimulatedDevice* simulator) { m_simulator = simulator; }
    void setMonitor(FrameMonitor* monitor) { m_monitor = monitor; }
    void setLanConnectTimeout(int milliseconds) { m_lanConnectTimeoutMs = milliseconds; }
    // What the open port is connected to (Kind::None while closed).
    PortTarget currentTarget() const { return m_target; }
    // "Com1 (Simulator)", as the monitor shows the port.
    QString label() const;

    bool isOpen() const override;
    bool open(RuntimeError* error) override;
    void close() override;
    // A new number while open applies at the next open (the device stays connected until then).
    void setPortNumber(int number) override { m_portNumber = number; }
    int portNumber() const override { return m_portNumber; }
    void setSettings(const QString& settings) override;
    QString settings() const override { return m_settings; }
    void setHandshaking(int mode) override;
    int handshaking() const override { return m_handshaking; }
    void setBufferSizes(int input, int output) override;
    QByteArray readAll() override;
    void clearBuffers() override;
    bool clearToSend() const override;
    bool write(const QByteArray& frame, RuntimeError* error) override;
    bool stillConnected(RuntimeError* error) override;

private:
    std::unique_ptr<SerialPort> createPort(const PortTarget& target, RuntimeError* error) const;
    void note(const QString& text) const;

    SettingsStore& m_store;
    SimulatedDevice* m_simulator;
    FrameMonitor* m_monitor;
    int m_portNumber;
    QString m_settings = QStringLiteral("9600, N, 8, 1");
    int m_handshaking = 0;
    int m_inputBufferSize = 4096;
    int m_outputBufferSize = 512;
    int m_lanConnectTimeoutMs = 3000;
    PortTarget m_target;
    int m_openPortNumber = 0;
    std::unique_ptr<SerialPort> m_port;
};

}  // namespace korvat
