#pragma once

#include <QByteArray>
#include <QTcpSocket>

#include "station/portmapping.h"
#include "station/serialport.h"

namespace korvat {

// A LAN interface of the command station reached over TCP. It behaves like a serial line without
// modem lines: line settings and handshake have no meaning on the wire. Frames go out exactly as
// written (the USB/LAN prefix belongs to the frame).
//
// The port is open from open() to close(), whatever the connection does in between: a peer that
// hangs up leaves an open port whose next write fails at once with the port error (8002), the
// way a serial line reports a device that is gone. Nothing waits for a clear-to-send that a lost
// connection would never give.
class TcpSerialPort final : public SerialPort {
public:
    // What is kept of unread input when the program sets no buffer size.
    static constexpr int kDefaultInputBufferSize = 4096;
    // Reading stops after this long even while the peer keeps sending: a flooding interface
    // must not hold the program.
    static constexpr int kReadBudgetMs = 20;

    TcpSerialPort(QString host = {}, quint16 port = kDefaultLanPort);
    ~TcpSerialPort() override;

    void setAddress(const QString& host, quint16 port);
    QString host() const { return m_host; }
    quint16 tcpPort() const { return m_tcpPort; }
    // How long open waits for the interface to accept the connection.
    void setConnectTimeout(int milliseconds) { m_connectTimeoutMs = milliseconds; }

    bool isOpen() const override { return m_open; }
    bool open(RuntimeError* error) override;
    void close() override;
    void setPortNumber(int number) override { m_portNumber = number; }
    int portNumber() const override { return m_portNumber; }
    void setSettings(const QString& settings) override { m_settings = settings; }
    QString settings() const override { return m_settings; }
    void setHandshaking(int mode) override { m_handshaking = mode; }
    int handshaking() const override { return m_handshaking; }
    // The input size bounds what is kept of unread input: older bytes give way to newer ones.
    void setBufferSizes(int input, int output) override;
    QByteArray readAll() override;
    void clearBuffers() override;
    bool clearToSend() const override { return m_open; }
    bool write(const QByteArray& frame, RuntimeError* error) override;
    bool stillConnected(RuntimeError* error) override;

private:
    int inputLimit() const;
    // Moves what the connection delivered into m_received, keeping only the newest bytes, for
    // at most kReadBudgetMs.
    void pullReceived();
    void keepNewest(QByteArray& bytes) const;
    RuntimeError connectionLost() const;

    QString m_host;
    quint16 m_tcpPort = kDefaultLanPort;
    int m_connectTimeoutMs = 3000;
    int m_portNumber = 1;
    QString m_settings = QStringLiteral("9600, N, 8, 1");
    int m_handshaking = 0;
    int m_inputBufferSize = kDefaultInputBufferSize;
    bool m_open = false;
    QByteArray m_received;
    QTcpSocket m_socket;
};

}  // namespace korvat
