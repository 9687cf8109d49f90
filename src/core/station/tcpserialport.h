#pragma once

#include <QTcpSocket>

#include "station/portmapping.h"
#include "station/serialport.h"

namespace korvat {

// A LAN interface of the command station reached over TCP. It behaves like a serial line without
// modem lines: always clear to send, line settings and handshake have no meaning on the wire.
// Frames go out exactly as written (the USB/LAN prefix belongs to the frame).
class TcpSerialPort final : public SerialPort {
public:
    TcpSerialPort(QString host = {}, quint16 port = kDefaultLanPort);
    ~TcpSerialPort() override;

    void setAddress(const QString& host, quint16 port);
    QString host() const { return m_host; }
    quint16 tcpPort() const { return m_tcpPort; }
    // How long open waits for the interface to accept the connection.
    void setConnectTimeout(int milliseconds) { m_connectTimeoutMs = milliseconds; }

    bool isOpen() const override;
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
    void clearBuffers() override;
    bool clearToSend() const override { return isOpen(); }
    bool write(const QByteArray& frame, RuntimeError* error) override;

private:
    QString m_host;
    quint16 m_tcpPort = kDefaultLanPort;
    int m_connectTimeoutMs = 3000;
    int m_portNumber = 1;
    QString m_settings = QStringLiteral("9600, N, 8, 1");
    int m_handshaking = 0;
    QTcpSocket m_socket;
};

}  // namespace korvat
