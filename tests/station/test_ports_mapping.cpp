#include <QTcpServer>
#include <QtTest>

#include "base/settingsstore.h"
#include "station/framemonitor.h"
#include "station/linesettings.h"
#include "station/mappedserialport.h"
#include "station/porterrors.h"
#include "station/portmapping.h"
#include "station/sim/simulator.h"
#include "support/ptypair.h"

using korvat::MappedSerialPort;
using korvat::MemorySettingsStore;
using korvat::PortMapping;
using korvat::PortTarget;
using korvat::RuntimeError;

Q_DECLARE_METATYPE(PortTarget::Kind)

class PortsMappingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parsesMappingValues_data();
    void parsesMappingValues();
    void lineSettings_data();
    void lineSettings();
    void storesPerPortNumber();
    void unusablePortsFailWith8002_data();
    void unusablePortsFailWith8002();
    void portNumberIsResolvedAtOpen();
    void propertiesReachTheDevice();
    void simulatorPortReportsToTheMonitor();
    void failedWriteIsNoSentFrame();
    void lanPortReachesATcpServer();
};

void PortsMappingTest::parsesMappingValues_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<PortTarget::Kind>("kind");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("tcpPort");
    using K = PortTarget::Kind;
    QTest::newRow("empty") << "" << K::None << ""
                           << "" << 0;
    QTest::newRow("blank") << "  " << K::None << ""
                           << "" << 0;
    QTest::newRow("simulator") << "Simulator" << K::Simulator << ""
                               << "" << 0;
    QTest::newRow("simulator any case") << " simulator " << K::Simulator << ""
                                        << "" << 0;
    QTest::newRow("device path") << "/dev/ttyUSB0" << K::Device << "/dev/ttyUSB0"
                                 << "" << 0;
    QTest::newRow("device by id") << "/dev/serial/by-id/usb-FTDI-if00" << K::Device
                                  << "/dev/serial/by-id/usb-FTDI-if00"
                                  << "" << 0;
    QTest::newRow("port name") << "ttyS0" << K::Device << "ttyS0"
                               << "" << 0;
    QTest::newRow("bluetooth") << "rfcomm0" << K::Device << "rfcomm0"
                               << "" << 0;
    QTest::newRow("windows name") << "COM3" << K::Device << "COM3"
                                  << "" << 0;
    QTest::newRow("lan with port") << "192.168.0.200:5551" << K::Lan << ""
                                   << "192.168.0.200" << 5551;
    QTest::newRow("lan default port") << "lenz-lan.local" << K::Lan << ""
                                      << "lenz-lan.local" << 5550;
    QTest::newRow("lan v6") << "[fe80::1]:5550" << K::Lan << ""
                            << "fe80::1" << 5550;
    QTest::newRow("lan v6 no port") << "[::1]" << K::Lan << ""
                                    << "::1" << 5550;
    QTest::newRow("port zero") << "host:0" << K::Invalid << ""
                               << "" << 0;
    QTest::newRow("port too big") << "host:70000" << K::Invalid << ""
                                  << "" << 0;
    QTest::newRow("port not a number") << "host:abc" << K::Invalid << ""
                                       << "" << 0;
    QTest::newRow("no host") << ":5550" << K::Invalid << ""
                             << "" << 0;
    QTest::newRow("unclosed bracket") << "[::1:5550" << K::Invalid << ""
                                      << "" << 0;
}

void PortsMappingTest::parsesMappingValues() {
    QFETCH(QString, text);
    const PortTarget target = PortTarget::parse(text);
    QTEST(target.kind, "kind");
    if (target.kind == PortTarget::Kind::Device)
        QTEST(target.device, "device");
    if (target.kind == PortTarget::Kind::Lan) {
        QTEST(target.host, "host");
        QTEST(int(target.tcpPort), "tcpPort");
    }
}

void PortsMappingTest::lineSettings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("stopBits");
    QTest::addColumn<bool>("maerklin");
    QTest::newRow("DCC") << "19200, N, 8, 1" << true << 19200 << 1 << false;
    QTest::newRow("Maerklin") << "2400, N, 8, 2" << true << 2400 << 2 << true;
    QTest::newRow("no blanks") << "57600,N,8,1" << true << 57600 << 1 << false;
    QTest::newRow("2400 one stop bit") << "2400, N, 8, 1" << true << 2400 << 1 << false;
    QTest::newRow("bad parity") << "9600, X, 8, 1" << false << 0 << 0 << false;
    QTest::newRow("three stop bits") << "9600, N, 8, 3" << false << 0 << 0 << false;
    QTest::newRow("missing part") << "9600, N, 8" << false << 0 << 0 << false;
    QTest::newRow("rate not a number") << "schnell, N, 8, 1" << false << 0 << 0 << false;
}

void PortsMappingTest::lineSettings() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    korvat::LineSettings line;
    QCOMPARE(korvat::LineSettings::parse(text, &line), valid);
    if (valid) {
        QTEST(line.rate, "rate");
        QTEST(line.stopBits, "stopBits");
    }
    QTEST(korvat::protocolForSettings(text) == korvat::LineProtocol::MaerklinMotorola, "maerklin");
}

void PortsMappingTest::storesPerPortNumber() {
    MemorySettingsStore store;
    PortMapping mapping(store);
    mapping.setValue(1, QStringLiteral(" Simulator "));
    mapping.setValue(5, QStringLiteral("/dev/ttyUSB1"));
    mapping.setValue(0, QStringLiteral("/dev/ttyS0"));
    mapping.setValue(10, QStringLiteral("/dev/ttyS0"));
    QCOMPARE(store.value(QStringLiteral("Ports"), QStringLiteral("Com1")).toString(),
             QStringLiteral("Simulator"));
    QCOMPARE(store.value(QStringLiteral("Ports"), QStringLiteral("Com5")).toString(),
             QStringLiteral("/dev/ttyUSB1"));
    QVERIFY(!store.contains(QStringLiteral("Ports"), QStringLiteral("Com0")));
    QVERIFY(!store.contains(QStringLiteral("Ports"), QStringLiteral("Com10")));
    QCOMPARE(mapping.target(5).kind, PortTarget::Kind::Device);
    QCOMPARE(mapping.target(2).kind, PortTarget::Kind::None);
    mapping.setValue(5, QString());
    QCOMPARE(mapping.target(5).kind, PortTarget::Kind::None);
    QVERIFY(korvat::portChoices().startsWith(QStringLiteral("Simulator")));
}

void PortsMappingTest::unusablePortsFailWith8002_data() {
    QTest::addColumn<int>("portNumber");
    QTest::addColumn<QString>("mapping");
    QTest::newRow("unmapped") << 1 << "";
    QTest::newRow("missing device") << 2 << "/dev/korvat-gibt-es-nicht";
    QTest::newRow("not a serial device") << 3 << "/dev/null";
    QTest::newRow("invalid mapping") << 4 << "host:99999";
    QTest::newRow("port number 0") << 0 << "Simulator";
    QTest::newRow("port number 10") << 10 << "Simulator";
    QTest::newRow("simulator missing") << 5 << "Simulator";
}

void PortsMappingTest::unusablePortsFailWith8002() {
    QFETCH(int, portNumber);
    QFETCH(QString, mapping);
    MemorySettingsStore store;
    for (int n = 1; n <= 9; ++n) PortMapping(store).setValue(n, mapping);
    korvat::FrameMonitor monitor;
    MappedSerialPort port(portNumber, store, nullptr, &monitor);
    RuntimeError error;
    QVERIFY(!port.open(&error));
    QCOMPARE(error.number, korvat::errors::kPortUnusable);
    QVERIFY(!port.isOpen());
    QVERIFY(!port.clearToSend());
    QVERIFY(!port.write(QByteArray::fromHex("2181A0"), &error));
    QCOMPARE(error.number, korvat::errors::kPortNotOpen);
    // The reason is shown in the monitor, since the user only sees the offline message.
    QCOMPARE(monitor.entries().size(), 1);
    QCOMPARE(monitor.entries().first().direction, korvat::FrameMonitor::Direction::Note);
    QVERIFY(monitor.entries().first().text.startsWith(u"Ungültige Portnummer"));
}

void PortsMappingTest::portNumberIsResolvedAtOpen() {
    MemorySettingsStore store;
    korvat::sim::Simulator simulator;
    PortMapping(store).setValue(1, QStringLiteral("Simulator"));
    MappedSerialPort port(5, store, &simulator);
    QCOMPARE(port.portNumber(), 5);
    QVERIFY(!port.open(nullptr));
    port.setPortNumber(1);
    QVERIFY(port.open(nullptr));
    QCOMPARE(port.currentTarget().kind, PortTarget::Kind::Simulator);
    QCOMPARE(port.label(), QStringLiteral("Com1 (Simulator)"));
    // A new number on an open port waits for the next open.
    port.setPortNumber(5);
    QVERIFY(port.isOpen());
    QCOMPARE(port.label(), QStringLiteral("Com1 (Simulator)"));
    port.close();
    QVERIFY(!port.open(nullptr));
}

void PortsMappingTest::propertiesReachTheDevice() {
    korvat::test::PtyPair pty;
    MemorySettingsStore store;
    PortMapping(store).setValue(3, pty.path());
    MappedSerialPort port(1, store);
    QCOMPARE(port.settings(), QStringLiteral("9600, N, 8, 1"));
    QCOMPARE(port.handshaking(), 0);
    port.setPortNumber(3);
    port.setSettings(QStringLiteral("38400, N, 8, 1"));
    port.setHandshaking(2);
    RuntimeError error;
    QVERIFY2(port.open(&error), qPrintable(error.message()));
    QCOMPARE(pty.baudRate(), 38400);
    QVERIFY(pty.hardwareHandshake());
    QVERIFY(port.clearToSend());
    QVERIFY(port.write(QByteArray::fromHex("FFFE52058DDA"), &error));
    QCOMPARE(pty.read(6), QByteArray::fromHex("FFFE52058DDA"));
    port.setSettings(QStringLiteral("2400, N, 8, 2"));
    QCOMPARE(pty.baudRate(), 2400);
    QCOMPARE(pty.stopBits(), 2);
    QVERIFY(pty.write(QByteArray::fromHex("010405")));
    QByteArray received;
    QTRY_COMPARE(received += port.readAll(), QByteArray::fromHex("010405"));
    port.close();
    QVERIFY(!port.isOpen());
    QCOMPARE(port.currentTarget().kind, PortTarget::Kind::None);
}

void PortsMappingTest::simulatorPortReportsToTheMonitor() {
    MemorySettingsStore store;
    PortMapping(store).setValue(1, QStringLiteral("Simulator"));
    korvat::sim::Simulator simulator;
    korvat::FrameMonitor monitor;
    MappedSerialPort port(1, store, &simulator, &monitor);
    port.setSettings(QStringLiteral("19200, N, 8, 1"));
    QVERIFY(port.open(nullptr));
    QVERIFY(port.write(QByteArray::fromHex("52058DDA"), nullptr));
    QCOMPARE(port.readAll(), QByteArray::fromHex("010405"));
    QCOMPARE(simulator.station().accessoryPosition(5, 3), 1);
    port.setSettings(QStringLiteral("2400, N, 8, 2"));
    QVERIFY(port.write(QByteArray::fromHex("210C"), nullptr));
    QCOMPARE(port.readAll(), QByteArray());
    QCOMPARE(simulator.station().solenoidPosition(12), 0);
    // Unread answers are shown when the port closes.
    port.setSettings(QStringLiteral("57600, N, 8, 1"));
    simulator.contacts().trigger(4);
    QVERIFY(port.write(QByteArray::fromHex("013F3FFC000000"), nullptr));
    port.close();

    const QList<korvat::FrameMonitor::Entry> entries = monitor.entries();
    QCOMPARE(entries.size(), 5);
    using D = korvat::FrameMonitor::Direction;
    const QList<D> directions{D::Sent, D::Received, D::Sent, D::Sent, D::Received};
    const QStringList texts{QStringLiteral("Weichendecoder 5, Ausgang 3, Stellung 1"),
                            QStringLiteral("Zentrale: Befehl angenommen"),
                            QStringLiteral("MM-Magnetartikel 12, Stellung 0"),
                            QStringLiteral("Kontaktbaustein: Abfrage"),
                            QStringLiteral("Kontaktbaustein: Kontakt 4 gemeldet")};
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries.at(i).direction, directions.at(i));
        QCOMPARE(entries.at(i).text, texts.at(i));
        QCOMPARE(entries.at(i).port, QStringLiteral("Com1 (Simulator)"));
        QCOMPARE(entries.at(i).portNumber, 1);
    }
    QCOMPARE(entries.at(4).bytes, QByteArray::fromHex("080000"));
}

// A frame the device did not take is not shown as sent: the monitor notes why instead.
void PortsMappingTest::failedWriteIsNoSentFrame() {
    korvat::test::PtyPair pty;
    MemorySettingsStore store;
    PortMapping(store).setValue(1, pty.path());
    korvat::FrameMonitor monitor;
    MappedSerialPort port(1, store, nullptr, &monitor);
    QVERIFY(port.open(nullptr));
    QVERIFY(port.write(QByteArray::fromHex("2181A0"), nullptr));
    pty.hangUp();
    QVERIFY(!port.write(QByteArray::fromHex("2180A1"), nullptr));

    using D = korvat::FrameMonitor::Direction;
    QList<D> directions;
    for (const korvat::FrameMonitor::Entry& entry : monitor.entries())
        directions << entry.direction;
    QCOMPARE(directions, (QList<D>{D::Sent, D::Note}));
    QCOMPARE(monitor.entries().first().bytes, QByteArray::fromHex("2181A0"));
}

void PortsMappingTest::lanPortReachesATcpServer() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    MemorySettingsStore store;
    PortMapping(store).setValue(2, QStringLiteral("127.0.0.1:%1").arg(server.serverPort()));
    korvat::FrameMonitor monitor;
    MappedSerialPort port(2, store, nullptr, &monitor);
    RuntimeError error;
    QVERIFY2(port.open(&error), qPrintable(error.message()));
    QCOMPARE(port.label(), QStringLiteral("Com2 (127.0.0.1:%1)").arg(server.serverPort()));
    QVERIFY(port.clearToSend());
    QVERIFY(server.waitForNewConnection(2000));
    QTcpSocket* peer = server.nextPendingConnection();
    QVERIFY(port.write(QByteArray::fromHex("FFFE2181A0"), &error));
    QByteArray arrived;
    QTRY_COMPARE(arrived += peer->readAll(), QByteArray::fromHex("FFFE2181A0"));
    peer->write(QByteArray::fromHex("FFFD610160"));
    QVERIFY(peer->waitForBytesWritten(2000));
    QByteArray received;
    QTRY_COMPARE(received += port.readAll(), QByteArray::fromHex("FFFD610160"));
    QCOMPARE(monitor.entries().last().text,
             QStringLiteral("Zentrale: Normalbetrieb, Gleisspannung ein"));
    port.close();
    QVERIFY(!port.isOpen());
    QVERIFY(!port.clearToSend());

    // Nobody listening any more: the LAN interface counts as not connected.
    const quint16 closedPort = server.serverPort();
    server.close();
    PortMapping(store).setValue(2, QStringLiteral("127.0.0.1:%1").arg(closedPort));
    QVERIFY(!port.open(&error));
    QCOMPARE(error.number, korvat::errors::kPortUnusable);
}

QTEST_GUILESS_MAIN(PortsMappingTest)
#include "test_ports_mapping.moc"
