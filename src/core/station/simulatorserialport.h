#pragma once

#include "station/serialport.h"

namespace korvat {

class SimulatedDevice;

// A port whose other end is the in-process simulator: what is written reaches the simulator at
// once and its answer is waiting to be read. Always clear to send; the line settings only tell
// the simulator whether the Märklin interface or XpressNet is spoken.
class SimulatorSerialPort final : public SerialPort {
public:
    explicit SimulatorSerialPort(SimulatedDevice* device);

    bool isOpen() const override { return m_open; }
    bool open(RuntimeError* error) override;
    void close() override;
    void setPortNumber(int number) override { m_portNumber = number; }
    int portNumber() const override { return m_portNumber; }
    void setSettings(const QString& settings) override { m_settings = settings; }
    QString settings() const override { return m_settings; }
    void setHandshaking(int mode) override { m_handshaking = mode; }
    int handshaking() const override { return m_handshaking; }
    void setBufferSizes(int, int) override {}
    QByteArray readAll() override;
    void clearBuffers() override { m_received.clear(); }
    bool clearToSend() const override { return m_open; }
    bool write(const QByteArray& frame, RuntimeError* error) override;

private:
    SimulatedDevice* m_device;
    bool m_open = false;
    int m_portNumber = 1;
    QString m_settings = QStringLiteral("9600, N, 8, 1");
    int m_handshaking = 0;
    QByteArray m_received;
};

}  // namespace korvat
