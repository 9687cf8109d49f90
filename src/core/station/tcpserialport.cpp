#include "station/tcpserialport.h"

#include <QElapsedTimer>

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

void TcpSerialPort::setBufferSizes(int input, int /*output*/) {
    m_inputBufferSize = input;
    m_socket.setReadBufferSize(inputLimit());
    keepNewest(m_received);
}

int TcpSerialPort::inputLimit() const {
    return m_inputBufferSize > 0 ? m_inputBufferSize : kDefaultInputBufferSize;
}

bool TcpSerialPort::open(RuntimeError* error) {
    if (m_open)
        return true;
    m_socket.abort();
    m_received.clear();
    // Bounds what the socket takes in between reads too, when an event loop runs meanwhile.
    m_socket.setReadBufferSize(inputLimit());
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
    m_open = true;
    return true;
}

void TcpSerialPort::close() {
    m_open = false;
    m_received.clear();
    if (m_socket.state() == QAbstractSocket::UnconnectedState) {
        m_socket.abort();
        return;
    }
    m_socket.disconnectFromHost();
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.waitForDisconnected(kWriteTimeoutMs);
    m_socket.abort();
}

void TcpSerialPort::keepNewest(QByteArray& bytes) const {
    const qsizetype limit = inputLimit();
    if (bytes.size() > limit)
        bytes.remove(0, bytes.size() - limit);
}

void TcpSerialPort::pullReceived() {
    // Without an event loop the received bytes reach the socket only when asked for. The socket
    // takes at most one buffer's worth per round, so a peer that never stops costs the rounds
    // of one budget and one buffer of memory.
    QElapsedTimer reading;
    reading.start();
    for (;;) {
        m_received += m_socket.readAll();
        keepNewest(m_received);
        if (m_socket.state() != QAbstractSocket::ConnectedState ||
            reading.elapsed() >= kReadBudgetMs || !m_socket.waitForReadyRead(0))
            break;
    }
}

QByteArray TcpSerialPort::readAll() {
    if (!m_open)
        return {};
    pullReceived();
    return std::exchange(m_received, {});
}

void TcpSerialPort::clearBuffers() {
    readAll();
}

RuntimeError TcpSerialPort::connectionLost() const {
    return portUnusable(m_portNumber, QStringLiteral("Verbindung zu %1:%2 unterbrochen: %3")
                                          .arg(m_host)
                                          .arg(m_tcpPort)
                                          .arg(m_socket.errorString()));
}

bool TcpSerialPort::stillConnected(RuntimeError* error) {
    if (!m_open)
        return true;
    pullReceived();
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        return true;
    const RuntimeError failure = connectionLost();
    m_socket.abort();
    m_open = false;
    m_received.clear();
    return failWith(error, failure);
}

bool TcpSerialPort::write(const QByteArray& frame, RuntimeError* error) {
    if (!m_open)
        return failWith(error, portNotOpen());
    // Asking for input is what tells a peer that hung up; what came stays for the next read.
    pullReceived();
    bool written = m_socket.state() == QAbstractSocket::ConnectedState &&
                   m_socket.write(frame) == frame.size();
    while (written && m_socket.bytesToWrite() > 0)
        written = m_socket.waitForBytesWritten(kWriteTimeoutMs);
    if (!written) {
        const RuntimeError failure = connectionLost();
        m_socket.abort();
        m_open = false;
        m_received.clear();
        return failWith(error, failure);
    }
    return true;
}

}  // namespace korvat
