/*
 * Opens a pseudo-terminal pair with the program's end in raw mode and the test's master end
 * non-blocking. Test writes and reads go through the master. The line queries read back the
 * slave's termios, which reflects what the code under test set through its own open of the path.
 * Reading drains everything pending and then polls for more, so waits happen only when bytes have
 * not yet arrived. hangUp and the destructor share the same closing, and hangUp marks both ends
 * closed so that nothing is closed twice.
 */
#include "support/ptypair.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace korvat::test {

namespace {

termios lineOf(int fd) {
    termios line{};
    ::tcgetattr(fd, &line);
    return line;
}

// Speeds outside this list report -1.
int baudOf(speed_t speed) {
    switch (speed) {
        case B2400:
            return 2400;
        case B9600:
            return 9600;
        case B19200:
            return 19200;
        case B38400:
            return 38400;
        case B57600:
            return 57600;
        case B115200:
            return 115200;
        default:
            return -1;
    }
}

}  // namespace

PtyPair::PtyPair() {
    char name[256] = {};
    // On failure both ends stay -1, isValid is false and the path stays empty.
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    // Raw mode turns off echo and line editing, so bytes cross unchanged in both directions.
    termios raw = lineOf(m_slave);
    ::cfmakeraw(&raw);
    ::tcsetattr(m_slave, TCSANOW, &raw);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_path = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair() {
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

void PtyPair::hangUp() {
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    // Resetting to -1 keeps the destructor from closing the descriptors a second time.
    m_master = m_slave = -1;
}

bool PtyPair::write(const QByteArray& bytes) {
    // True only when the whole frame went in one call.
    return ::write(m_master, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
}

bool PtyPair::waitUntilDelivered(int timeoutMs) {
    // Only polls the slave for readable data; nothing is consumed.
    pollfd waiting{m_slave, POLLIN, 0};
    return ::poll(&waiting, 1, timeoutMs) > 0;
}

// Each poll waits up to timeoutMs afresh, so the total wait can be longer. More than `count` bytes
// can come back: with count 4 and 6 bytes pending, all 6 are returned.
QByteArray PtyPair::read(int count, int timeoutMs) {
    QByteArray bytes = readPending();
    while (bytes.size() < count) {
        pollfd waiting{m_master, POLLIN, 0};
        if (::poll(&waiting, 1, timeoutMs) <= 0)
            break;
        const QByteArray more = readPending();
        if (more.isEmpty())
            break;
        bytes += more;
    }
    return bytes;
}

bool PtyPair::nothingMore(int quietMs) {
    // Bytes that do arrive are consumed and dropped.
    return read(1, quietMs).isEmpty();
}

QByteArray PtyPair::readPending() {
    QByteArray bytes;
    char buffer[256];
    for (;;) {
        const ssize_t count = ::read(m_master, buffer, sizeof buffer);
        // Covers an empty non-blocking read and errors such as those after a hang-up.
        if (count <= 0)
            break;
        bytes.append(buffer, count);
    }
    return bytes;
}

int PtyPair::baudRate() const {
    const termios line = lineOf(m_slave);
    return baudOf(::cfgetospeed(&line));
}

int PtyPair::stopBits() const {
    return (lineOf(m_slave).c_cflag & CSTOPB) ? 2 : 1;
}

int PtyPair::dataBits() const {
    switch (lineOf(m_slave).c_cflag & CSIZE) {
        case CS5:
            return 5;
        case CS6:
            return 6;
        case CS7:
            return 7;
        // Any other size setting, CS8 among them, reports 8.
        default:
            return 8;
    }
}

bool PtyPair::hardwareHandshake() const {
    return lineOf(m_slave).c_cflag & CRTSCTS;
}

bool PtyPair::softwareHandshake() const {
    // Either direction of XON/XOFF counts as software handshaking.
    return lineOf(m_slave).c_iflag & (IXON | IXOFF);
}

}  // namespace korvat::test
