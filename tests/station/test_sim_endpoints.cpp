#include <QtTest>

#include "sim/ptyendpoint.h"
#include "sim/tcpendpoint.h"
#include "station/deviceserialport.h"
#include "station/sim/simulator.h"
#include "station/tcpserialport.h"
#include "support/fakeclock.h"

using korvat::RuntimeError;
using korvat::sim::Simulator;

// The simulator as korvat4w-sim serves it, reached through the program's own port classes.
class SimEndpointsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pseudoTerminalSpeaksXpressNet();
    void pseudoTerminalFollowsTheMaerklinLineSettings();
    void tcpSpeaksXpressNet();
    void tcpClientsGetTheirOwnAnswers();
};

namespace {
QByteArray collect(korvat::SerialPort& port, int count) {
    QByteArray bytes;
    static_cast<void>(QTest::qWaitFor([&] {
        bytes += port.readAll();
        return bytes.size() >= count;
    }));
    return bytes;
}
}  // namespace

void SimEndpointsTest::pseudoTerminalSpeaksXpressNet() {
    Simulator simulator;
    korvat::sim::PtyEndpoint endpoint(simulator);
    QString error;
    QVERIFY2(endpoint.start(&error), qPrintable(error));
    QVERIFY(endpoint.path().startsWith(QLatin1String("/dev/")));
    korvat::DeviceSerialPort port(endpoint.path());
    port.setSettings(QStringLiteral("19200, N, 8, 1"));
    port.setHandshaking(2);
    RuntimeError failure;
    QVERIFY2(port.open(&failure), qPrintable(failure.message()));
    QVERIFY(port.clearToSend());
    QVERIFY(port.write(QByteArray::fromHex("52058DDA"), &failure));
    QCOMPARE(collect(port, 3), QByteArray::fromHex("010405"));
    QVERIFY(port.write(QByteArray::fromHex("FFFE2180A1"), &failure));
    QCOMPARE(collect(port, 5), QByteArray::fromHex("FFFD610061"));
    QCOMPARE(simulator.station().accessoryPosition(5, 3), 1);
    QVERIFY(!simulator.station().trackPower());
    simulator.contacts().trigger(7);
    QVERIFY(port.write(QByteArray::fromHex("013F3FFC000000"), &failure));
    QCOMPARE(collect(port, 3), QByteArray::fromHex("000100"));
}

void SimEndpointsTest::pseudoTerminalFollowsTheMaerklinLineSettings() {
    Simulator simulator;
    korvat::sim::PtyEndpoint endpoint(simulator);
    QVERIFY(endpoint.start(nullptr));
    korvat::DeviceSerialPort port(endpoint.path());
    port.setSettings(QStringLiteral("2400, N, 8, 2"));
    QVERIFY(port.open(nullptr));
    QVERIFY(port.write(QByteArray::fromHex("220C"), nullptr));
    QVERIFY(port.write(QByteArray::fromHex("20"), nullptr));
    QTRY_VERIFY(!simulator.station().solenoidsEnergised() &&
                simulator.station().solenoidPosition(12) == 1);
    // Back on the DCC line the same byte values mean XpressNet again.
    port.setSettings(QStringLiteral("19200, N, 8, 1"));
    QVERIFY(port.write(QByteArray::fromHex("2181A0"), nullptr));
    QCOMPARE(collect(port, 3), QByteArray::fromHex("610160"));
    QCOMPARE(simulator.station().rejectedRequests(), 0);
}

void SimEndpointsTest::tcpSpeaksXpressNet() {
    Simulator simulator;
    korvat::sim::TcpEndpoint endpoint(simulator);
    QString error;
    QVERIFY2(endpoint.listen(0, &error), qPrintable(error));
    korvat::TcpSerialPort port(QStringLiteral("127.0.0.1"), endpoint.port());
    RuntimeError failure;
    QVERIFY2(port.open(&failure), qPrintable(failure.message()));
    QVERIFY(port.write(QByteArray::fromHex("FFFE52058DDA"), &failure));
    QCOMPARE(collect(port, 5), QByteArray::fromHex("FFFE010405"));
    QVERIFY(port.write(QByteArray::fromHex("FFFE8080"), &failure));
    QCOMPARE(collect(port, 5), QByteArray::fromHex("FFFD810081"));
    QVERIFY(simulator.station().allLocosStopped());
    port.close();
    QVERIFY(!port.isOpen());
}

void SimEndpointsTest::tcpClientsGetTheirOwnAnswers() {
    // Two programs on one LAN interface; the first one's frame arrives in two pieces with the
    // second one's frame in between. A clock that stands still keeps the half frame waiting.
    korvat::test::FakeClock clock;
    Simulator simulator(&clock);
    korvat::sim::TcpEndpoint endpoint(simulator);
    QVERIFY(endpoint.listen(0, nullptr));
    korvat::TcpSerialPort first(QStringLiteral("127.0.0.1"), endpoint.port());
    korvat::TcpSerialPort second(QStringLiteral("127.0.0.1"), endpoint.port());
    QVERIFY(first.open(nullptr));
    QVERIFY(second.open(nullptr));

    QVERIFY(first.write(QByteArray::fromHex("2180A1"
                                            "5205"),
                        nullptr));
    QCOMPARE(collect(first, 3), QByteArray::fromHex("610061"));
    QVERIFY(second.write(QByteArray::fromHex("2181A0"), nullptr));
    QCOMPARE(collect(second, 3), QByteArray::fromHex("610160"));
    QVERIFY(first.write(QByteArray::fromHex("8DDA"), nullptr));
    QCOMPARE(collect(first, 3), QByteArray::fromHex("010405"));
    QCOMPARE(second.readAll(), QByteArray());
    QCOMPARE(simulator.station().accessoryPosition(5, 3), 1);
    QVERIFY(simulator.station().trackPower());
    QCOMPARE(simulator.station().rejectedRequests(), 0);
}

QTEST_GUILESS_MAIN(SimEndpointsTest)
#include "test_sim_endpoints.moc"
