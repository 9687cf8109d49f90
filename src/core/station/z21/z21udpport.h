#pragma once

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "station/serialport.h"

namespace korvat::z21 {

// A Z21 station reached over UDP. What is written goes out as one datagram; what is read is
// every datagram received so far, one after the other (each dataset carries its own length).
//
// While the port is open a keep-alive goes out well inside the station's client timeout, so a
// layout left standing keeps its broadcasts; closing the port logs the program off. The socket
// is connected to the station, so a station that is not there (nothing listening at the
// address) shows as a failed write rather than as silence only.
class UdpPort final : public SerialPort {
public:
    static constexpr int kKeepAliveMs = 20000;

    UdpPort(QString host, quint16 port);
    ~UdpPort() override;

    // Applies from the next open.
    void setKeepAliveInterval(int milliseconds) { m_keepAliveMs = milliseconds; }

    bool isOpen() const override { return m_socket >= 0; }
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
    void clearBuffers() override { readAll(); }
    bool clearToSend() const override { return isOpen(); }
    bool write(const QByteArray& frame, RuntimeError* error) override;

private:
    bool sendLocked(const QByteArray& datagram);
    void keepAlive();
    RuntimeError unusable(const QString& why) const;

    QString m_host;
    quint16 m_port;
    int m_portNumber = 1;
    QString m_settings;
    int m_handshaking = 0;
    int m_socket = -1;
    int m_keepAliveMs = kKeepAliveMs;
    std::mutex m_mutex;  // the socket, between the station's thread and the keep-alive
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_keepAlive;
};

}  // namespace korvat::z21
