#pragma once

#include <QSerialPort>

#include "station/serialport.h"

namespace korvat {

// A serial device of this computer (a path such as "/dev/ttyUSB0" or a port name "ttyUSB0").
// Everything here is synchronous: the program writes a frame, pauses and reads what came back
// on the user-interface thread, without an event loop in between.
//
// A device that goes away while open (an adapter pulled out) has no modem lines left to wait
// for: it reports clear-to-send, and the write that follows fails at once with the port error
// (8002), so the sender reports the lost device instead of waiting out the clear-to-send limit.
class DeviceSerialPort final : public SerialPort {
public:
    explicit DeviceSerialPort(QString device = {});
    ~DeviceSerialPort() override;

    void setDevice(const QString& device) { m_device = device; }
    QString device() const { return m_device; }

    bool isOpen() const override { return m_port.isOpen(); }
    bool open(RuntimeError* error) override;
    void close() override;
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

private:
    bool applyLineSettings(RuntimeError* error);
    void applyHandshaking();
    // Bytes the system driver still has to put on the line.
    int bytesInDriver() const;
    // Notes a device that is gone when the last operation says so, and clears the error.
    void takeError() const;
    bool fail(RuntimeError* error, const QString& reason);

    QString m_device;
    int m_portNumber = 1;
    QString m_settings = QStringLiteral("9600, N, 8, 1");
    int m_handshaking = 0;
    int m_inputBufferSize = 4096;
    mutable QSerialPort m_port;
    mutable bool m_deviceGone = false;
};

}  // namespace korvat
