#include "sim/ptyendpoint.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

#include "station/sim/simulator.h"

namespace korvat::sim {

PtyEndpoint::PtyEndpoint(Simulator& simulator, QObject* parent)
    : QObject(parent), m_simulator(simulator) {}

PtyEndpoint::~PtyEndpoint() {
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

bool PtyEndpoint::start(QString* error) {
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    termios raw{};
    ::tcgetattr(m_slave, &raw);
    // No echo and no line editing until the program sets its own settings: an echo would hand
    // the simulator's answers back to itself.
    ::cfmakeraw(&raw);
    ::tcsetattr(m_slave, TCSANOW, &raw);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_path = QString::fromLocal8Bit(name);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PtyEndpoint::readAvailable);
    return true;
}

void PtyEndpoint::readAvailable() {
    QByteArray bytes;
    char buffer[512];
    for (;;) {
        const ssize_t count = ::read(m_master, buffer, sizeof buffer);
        if (count <= 0)
            break;
        bytes.append(buffer, count);
    }
    if (bytes.isEmpty())
        return;
    termios line{};
    ::tcgetattr(m_slave, &line);
    const bool maerklin = ::cfgetospeed(&line) == B2400 && (line.c_cflag & CSTOPB);
    const QByteArray answer = m_simulator.receive(
        bytes,
        m_protocol.value_or(maerklin ? LineProtocol::MaerklinMotorola : LineProtocol::XpressNet));
    qsizetype written = 0;
    while (written < answer.size()) {
        const ssize_t count = ::write(m_master, answer.constData() + written,
                                      static_cast<size_t>(answer.size() - written));
        if (count <= 0)
            break;
        written += count;
    }
}

}  // namespace korvat::sim
