#include "station/tcpserialport.h"

#include "station/porterrors.h"

namespace korvat {

namespace {
constexpr int kWriteTimeoutMs = 2000;
}

TcpSerialPort::TcpSerialPort(QString host, quint16 port)
    : m_host(std::move(host)), m_tcpPort(port) {}

TcpSerialPort::~TcpSerialPort() {
    close();
}

void TcpSerialPort::setAddress(const QString& host, quint16 port) {
    m_host = host;
    m_tcpPort = port;
}

bool TcpSerialPort::isOpen() const {
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

bool TcpSerialPort::open(RuntimeError* error) {
    if (isOpen())
        return true;
    m_socket.abort();
    m_socket.connectToHost(m_host, m_tcpPort);
    if (!m_socket.waitForConnected(m_connectTimeoutMs)) {
        const QString reason = QStringLiteral("LAN-Schnittstelle %1:%2 nicht erreichbar: %3")
                                   .arg(m_host)
                                   .arg(m_tcpPort)
                                   .arg(m_socket.errorString());
        m_socket.abort();
        return failWith(error, portUnusable(m_portNumber, reason));
    }
    // Frames are a few bytes each and the program waits for every one of them.
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

void TcpSerialPort::close() {
    if (m_socket.state() == QAbstractSocket::UnconnectedState)
        return;
    m_socket.disconnectFromHost();
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.waitForDisconnected(kWriteTimeoutMs);
    m_socket.abort();
}

QByteArray TcpSerialPort::readAll() {
    if (m_socket.state() == QAbstractSocket::UnconnectedState)
        return {};
    // Without an event loop the received bytes reach the socket only when asked for.
    while (m_socket.waitForReadyRead(0)) {
    }
    return m_socket.readAll();
}

void TcpSerialPort::clearBuffers() {
    readAll();
}

bool TcpSerialPort::write(const QByteArray& frame, RuntimeError* error) {
    if (!isOpen())
        return failWith(error, portNotOpen());
    bool written = m_socket.write(frame) == frame.size();
    while (written && m_socket.bytesToWrite() > 0)
        written = m_socket.waitForBytesWritten(kWriteTimeoutMs);
    if (!written) {
        const QString reason = QStringLiteral("Verbindung zu %1:%2 unterbrochen: %3")
                                   .arg(m_host)
                                   .arg(m_tcpPort)
                                   .arg(m_socket.errorString());
        m_socket.abort();
        return failWith(error, portUnusable(m_portNumber, reason));
    }
    return true;
}

}  // namespace korvat
