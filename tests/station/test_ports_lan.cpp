#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>

#include "base/appstate.h"
#include "station/porterrors.h"
#include "station/stationlink.h"
#include "station/tcpserialport.h"
#include "support/fakeclock.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"

using korvat::RuntimeError;
using korvat::StationLink;
using korvat::TcpSerialPort;

namespace {

// Byte i of the stream a flooding peer sends; 251 is prime, so no buffer size lines up with it.
constexpr int kPatternLength = 251;

bool continuesThePattern(const QByteArray& bytes) {
    for (qsizetype i = 1; i < bytes.size(); ++i) {
        if (quint8(bytes.at(i)) != (quint8(bytes.at(i - 1)) + 1) % kPatternLength)
            return false;
    }
    return true;
}

// A LAN interface gone wild: sends `total` bytes of the pattern as fast as the connection takes
// them, from a thread of its own so the program under test reads while it sends.
class FloodingPeer {
public:
    FloodingPeer(qintptr descriptor, qint64 total) : m_fd(::dup(static_cast<int>(descriptor))) {
        m_thread = std::thread([this, total] { run(total); });
    }
    ~FloodingPeer() {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }
    bool done() const { return m_done; }

private:
    void run(qint64 total) {
        constexpr qint64 kChunk = 64 * 1024;
        QByteArray pattern(kChunk + kPatternLength, Qt::Uninitialized);
        for (qsizetype i = 0; i < pattern.size(); ++i)
            pattern[i] = static_cast<char>(i % kPatternLength);
        qint64 sent = 0;
        while (sent < total && !m_stop) {
            pollfd writable{m_fd, POLLOUT, 0};
            if (::poll(&writable, 1, 20) <= 0)
                continue;
            const ssize_t count = ::send(m_fd, pattern.constData() + sent % kPatternLength,
                                         static_cast<size_t>(std::min(kChunk, total - sent)),
                                         MSG_DONTWAIT | MSG_NOSIGNAL);
            if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                break;
            if (count > 0)
                sent += count;
        }
        m_done = true;
    }

    int m_fd;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

}  // namespace

class PortsLanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsKeepOnlyTheNewestInput_data();
    void readsKeepOnlyTheNewestInput();
    void peerHangingUpIsThePortErrorAtOnce_data();
    void peerHangingUpIsThePortErrorAtOnce();
};

void PortsLanTest::readsKeepOnlyTheNewestInput_data() {
    QTest::addColumn<qint64>("sent");
    QTest::addColumn<int>("inputBufferSize");  // 0: as the program leaves it
    QTest::newRow("one reply") << qint64(5) << 0;
    QTest::newRow("exactly one buffer") << qint64(TcpSerialPort::kDefaultInputBufferSize) << 0;
    QTest::newRow("a burst beyond the buffer") << qint64(300 * 1000) << 0;
    QTest::newRow("a flood") << qint64(64 * 1024 * 1024) << 0;
    QTest::newRow("a flood into the DCC buffer size") << qint64(16 * 1024 * 1024) << 1024;
}

void PortsLanTest::readsKeepOnlyTheNewestInput() {
    QFETCH(qint64, sent);
    QFETCH(int, inputBufferSize);
    const int limit = inputBufferSize ? inputBufferSize : TcpSerialPort::kDefaultInputBufferSize;
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TcpSerialPort port(QStringLiteral("127.0.0.1"), server.serverPort());
    if (inputBufferSize)
        port.setBufferSizes(inputBufferSize, 512);
    RuntimeError error;
    QVERIFY2(port.open(&error), qPrintable(error.message()));
    QVERIFY(server.waitForNewConnection(2000));
    FloodingPeer peer(server.nextPendingConnection()->socketDescriptor(), sent);

    // Read as the program does, call after call, until the peer is through and nothing is left.
    QByteArray newest;
    qint64 received = 0;
    int emptyAfterDone = 0;
    while (emptyAfterDone < 2) {
        const bool peerDone = peer.done();
        const QByteArray chunk = port.readAll();
        QVERIFY2(chunk.size() <= limit, qPrintable(QString::number(chunk.size())));
        QVERIFY(continuesThePattern(chunk));
        received += chunk.size();
        if (!chunk.isEmpty())
            newest = chunk;
        emptyAfterDone = peerDone && chunk.isEmpty() ? emptyAfterDone + 1 : 0;
    }
    QVERIFY(!newest.isEmpty());
    QCOMPARE(quint8(newest.back()), quint8((sent - 1) % kPatternLength));
    if (sent <= limit)
        QCOMPARE(received, sent);  // nothing is stale, nothing is dropped
    QVERIFY(port.isOpen());
}

void PortsLanTest::peerHangingUpIsThePortErrorAtOnce_data() {
    QTest::addColumn<bool>("usb");
    QTest::newRow("clear-to-send checked") << false;
    QTest::newRow("LAN/USB interface") << true;
}

void PortsLanTest::peerHangingUpIsThePortErrorAtOnce() {
    // A locomotive command keeps the port open between its two transmissions; the interface
    // drops the connection in between.
    QFETCH(bool, usb);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TcpSerialPort port(QStringLiteral("127.0.0.1"), server.serverPort());
    korvat::AppState state;
    korvat::test::useInterface(state, QStringLiteral("D"), usb, QStringLiteral("1"),
                               QStringLiteral("105"));
    korvat::test::FakeClock clock;
    korvat::test::ScriptedPrompts prompts;
    StationLink link(state, port, clock, prompts);
    QVERIFY(link.Schnittstelle_einrichten());
    RuntimeError error;
    QVERIFY2(port.open(&error), qPrintable(error.message()));
    QVERIFY(server.waitForNewConnection(2000));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
    peer->write(QByteArray::fromHex("FFFD610160"));
    QVERIFY(peer->waitForBytesWritten(2000));
    peer->close();

    QVERIFY(!link.sendTwiceKeepingOpen(QByteArray::fromHex("FFFE8080")));
    QCOMPARE(prompts.messages(), QStringList{StationLink::kOfflineMessage});
    QVERIFY(!port.isOpen());
    // The pause before the first transmission, and no wait for a clear-to-send.
    QCOMPARE(clock.monotonic, 105);
}

QTEST_GUILESS_MAIN(PortsLanTest)
#include "test_ports_lan.moc"
