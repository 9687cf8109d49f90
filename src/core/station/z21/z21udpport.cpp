#include "station/z21/z21udpport.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "station/porterrors.h"
#include "station/z21/z21messages.h"

namespace korvat::z21 {

UdpPort::UdpPort(QString host, quint16 port) : m_host(std::move(host)), m_port(port) {}

UdpPort::~UdpPort() {
    close();
}

RuntimeError UdpPort::unusable(const QString& why) const {
    return portUnusable(m_portNumber,
                        QStringLiteral("Z21 %1:%2 %3").arg(m_host).arg(m_port).arg(why));
}

bool UdpPort::open(RuntimeError* error) {
    if (isOpen())
        return true;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const QByteArray host = m_host.toUtf8();
    const QByteArray service = QByteArray::number(m_port);
    if (getaddrinfo(host.constData(), service.constData(), &hints, &found) != 0 || !found)
        return failWith(error, unusable(QStringLiteral("nicht gefunden")));
    int socketFd = -1;
    for (addrinfo* candidate = found; candidate; candidate = candidate->ai_next) {
        socketFd = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_CLOEXEC,
                            candidate->ai_protocol);
        if (socketFd < 0)
            continue;
        if (::connect(socketFd, candidate->ai_addr, candidate->ai_addrlen) == 0)
            break;
        ::close(socketFd);
        socketFd = -1;
    }
    freeaddrinfo(found);
    if (socketFd < 0)
        return failWith(error, unusable(QString::fromLocal8Bit(std::strerror(errno))));
    {
        const std::lock_guard lock(m_mutex);
        m_socket = socketFd;
        m_stopping = false;
    }
    m_keepAlive = std::thread([this] { keepAlive(); });
    return true;
}

void UdpPort::close() {
    if (!isOpen())
        return;
    {
        const std::lock_guard lock(m_mutex);
        // The station would otherwise keep sending broadcasts here for another minute.
        sendLocked(logOff());
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_keepAlive.joinable())
        m_keepAlive.join();
    const std::lock_guard lock(m_mutex);
    ::close(m_socket);
    m_socket = -1;
}

bool UdpPort::sendLocked(const QByteArray& datagram) {
    return ::send(m_socket, datagram.constData(), static_cast<size_t>(datagram.size()),
                  MSG_NOSIGNAL) == datagram.size();
}

void UdpPort::keepAlive() {
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, std::chrono::milliseconds(m_keepAliveMs),
                            [this] { return m_stopping; }))
        sendLocked(getStatus());
}

QByteArray UdpPort::readAll() {
    QByteArray received;
    if (!isOpen())
        return received;
    char buffer[1500];
    for (;;) {
        const ssize_t size = ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
        // A refusal reported by the network is no datagram; the next write reports it.
        if (size < 0 && errno == ECONNREFUSED)
            continue;
        if (size <= 0)
            break;
        received.append(buffer, size);
    }
    return received;
}

bool UdpPort::write(const QByteArray& frame, RuntimeError* error) {
    if (!isOpen())
        return failWith(error, portNotOpen());
    bool sent = false;
    int failure = 0;
    {
        const std::lock_guard lock(m_mutex);
        sent = sendLocked(frame);
        failure = errno;
    }
    if (!sent) {
        const RuntimeError lost = unusable(QString::fromLocal8Bit(std::strerror(failure)));
        close();
        return failWith(error, lost);
    }
    return true;
}

}  // namespace korvat::z21
