/*
 * Drives DeviceSerialPort directly against a pseudo-terminal pair, which reports back what the
 * port did to the line. It checks that written bytes arrive unchanged whatever the handshaking,
 * and that the settings string and the handshaking reach the terminal both at open and while the
 * port is open. It also covers reading and clearing input, and the error numbers for unusable,
 * busy, misconfigured and closed devices. Each test builds its own terminal and port. The last two
 * tests pull the device with hangUp and check how the port, and a StationLink above it, report
 * that and close.
 */
#include <QtTest>

#include "base/appstate.h"
#include "station/deviceserialport.h"
#include "station/porterrors.h"
#include "station/stationlink.h"
#include "support/fakeclock.h"
#include "support/ptypair.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"

using korvat::DeviceSerialPort;
using korvat::RuntimeError;
using korvat::test::PtyPair;

class PortsDeviceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void framesArriveExactlyAsWritten_data();
    void framesArriveExactlyAsWritten();
    void lineSettingsReachTheDevice_data();
    void lineSettingsReachTheDevice();
    void settingsChangedWhileOpenApplyAtOnce();
    void readsWhatTheDeviceSent();
    void clearBuffersDropsPendingInput();
    void pseudoTerminalCountsAsClearToSend();
    void unusableDevicesFailWith8002_data();
    void unusableDevicesFailWith8002();
    void busyDeviceFailsWith8002();
    void unreadableSettingsFailAtOpen();
    void writingToAClosedPortFails();
    void closeAndReopenKeepsWorking();
    void vanishedDeviceIsThePortErrorAtOnce_data();
    void vanishedDeviceIsThePortErrorAtOnce();
    void vanishedDeviceNamesTheCause();
};

// Handshaking is an int; these rows and the line-settings rows show 0 as none, 1 as XON/XOFF and 2
// as RTS/CTS.
void PortsDeviceTest::framesArriveExactlyAsWritten_data() {
    QTest::addColumn<int>("handshaking");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("accessory, RTS/CTS") << 2 << QByteArray::fromHex("52058DDA");
    QTest::newRow("USB prefix, XON/XOFF") << 1 << QByteArray::fromHex("FFFE52058DDA");
    // Bytes a terminal would eat or translate: NUL, XON, XOFF, CR, LF, DEL, 0xFF.
    QTest::newRow("control bytes, none") << 0 << QByteArray::fromHex("00111305130D0A7FFF");
    QTest::newRow("control bytes, RTS/CTS") << 2 << QByteArray::fromHex("00111305130D0A7FFF");
    QTest::newRow("contact poll") << 0 << QByteArray::fromHex("013F3FFC000000");
}

void PortsDeviceTest::framesArriveExactlyAsWritten() {
    QFETCH(int, handshaking);
    QFETCH(QByteArray, frame);
    PtyPair pty;
    QVERIFY(pty.isValid());
    DeviceSerialPort port(pty.path());
    // The settings string reads rate, parity, data bits and stop bits, as the line-settings rows
    // confirm for rate and stop bits.
    port.setSettings(QStringLiteral("19200, N, 8, 1"));
    port.setHandshaking(handshaking);
    RuntimeError error;
    QVERIFY2(port.open(&error), qPrintable(error.message()));
    QVERIFY(port.isOpen());
    QVERIFY(port.write(frame, &error));
    QVERIFY(port.write(frame, &error));
    // Both frames are read back in one piece, so the port added, dropped or translated no byte
    // within or between the writes, whatever the handshaking.
    QCOMPARE(pty.read(frame.size() * 2), frame + frame);
}

void PortsDeviceTest::lineSettingsReachTheDevice_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("handshaking");
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("stopBits");
    QTest::addColumn<bool>("rtsCts");
    QTest::addColumn<bool>("xonXoff");
    QTest::newRow("DCC plain serial") << "19200, N, 8, 1" << 2 << 19200 << 1 << true << false;
    QTest::newRow("DCC USB") << "57600, N, 8, 1" << 1 << 57600 << 1 << false << true;
    QTest::newRow("Maerklin") << "2400, N, 8, 2" << 0 << 2400 << 2 << false << false;
    QTest::newRow("fastest") << "115200, N, 8, 1" << 0 << 115200 << 1 << false << false;
}

void PortsDeviceTest::lineSettingsReachTheDevice() {
    QFETCH(QString, settings);
    QFETCH(int, handshaking);
    PtyPair pty;
    DeviceSerialPort port(pty.path());
    port.setSettings(settings);
    port.setHandshaking(handshaking);
    // Settings and handshaking set while the port is closed take effect at open; nullptr shows
    // that open also works without an error object.
    QVERIFY(port.open(nullptr));
    // QTEST compares against the current row's column of that name.
    QTEST(pty.baudRate(), "baud");
    QTEST(pty.stopBits(), "stopBits");
    QCOMPARE(pty.dataBits(), 8);
    QTEST(pty.hardwareHandshake(), "rtsCts");
    QTEST(pty.softwareHandshake(), "xonXoff");
}

void PortsDeviceTest::settingsChangedWhileOpenApplyAtOnce() {
    PtyPair pty;
    DeviceSerialPort port(pty.path());
    port.setSettings(QStringLiteral("19200, N, 8, 1"));
    port.setHandshaking(2);
    QVERIFY(port.open(nullptr));
    // The Märklin preparation switches the open port over.
    port.setSettings(QStringLiteral("2400, N, 8, 2"));
    port.setHandshaking(0);
    // The new rate, stop bits and handshaking show on the terminal without a reopen, and a frame
    // written afterwards still arrives intact.
    QCOMPARE(pty.baudRate(), 2400);
    QCOMPARE(pty.stopBits(), 2);
    QCOMPARE(pty.hardwareHandshake(), false);
    QVERIFY(port.write(QByteArray::fromHex("210C"), nullptr));
    QCOMPARE(pty.read(2), QByteArray::fromHex("210C"));
}

void PortsDeviceTest::readsWhatTheDeviceSent() {
    PtyPair pty;
    DeviceSerialPort port(pty.path());
    QVERIFY(port.open(nullptr));
    QVERIFY(pty.write(QByteArray::fromHex("01040500FF")));
    QByteArray received;
    // QTRY_COMPARE reruns the expression until it matches or times out. Each readAll returns only
    // bytes not read before, so received collects the five bytes however they are split.
    QTRY_COMPARE(received += port.readAll(), QByteArray::fromHex("01040500FF"));
    // Data once read is gone, so a second readAll is empty.
    QCOMPARE(port.readAll(), QByteArray());
}

void PortsDeviceTest::clearBuffersDropsPendingInput() {
    PtyPair pty;
    DeviceSerialPort port(pty.path());
    QVERIFY(port.open(nullptr));
    QVERIFY(pty.write(QByteArray::fromHex("818100")));
    // Waits until the bytes have reached the port's side; otherwise clearBuffers could run before
    // they arrive and they would show up later.
    QVERIFY(pty.waitUntilDelivered());
    port.clearBuffers();
    QCOMPARE(port.readAll(), QByteArray());
    QVERIFY(pty.write(QByteArray::fromHex("010405")));
    QByteArray received;
    // Data sent after the clear still gets through.
    QTRY_COMPARE(received += port.readAll(), QByteArray::fromHex("010405"));
}

void PortsDeviceTest::pseudoTerminalCountsAsClearToSend() {
    PtyPair pty;
    DeviceSerialPort port(pty.path());
    QCOMPARE(port.clearToSend(), false);  // closed: nothing to send on
    port.setHandshaking(2);
    QVERIFY(port.open(nullptr));
    // A pseudo-terminal has no CTS line, yet with RTS/CTS the open port reports clear to send, and
    // does so again when asked a second time.
    QCOMPARE(port.clearToSend(), true);
    QCOMPARE(port.clearToSend(), true);
}

void PortsDeviceTest::unusableDevicesFailWith8002_data() {
    QTest::addColumn<QString>("device");
    QTest::newRow("missing path") << "/dev/korvat-gibt-es-nicht";
    QTest::newRow("missing port name") << "ttyKORVAT99";
    QTest::newRow("not a serial device") << "/dev/null";
    QTest::newRow("no device at all") << "";
}

void PortsDeviceTest::unusableDevicesFailWith8002() {
    QFETCH(QString, device);
    DeviceSerialPort port(device);
    // The error description names the port by this number, as Com3, whatever the device path is.
    port.setPortNumber(3);
    RuntimeError error;
    QVERIFY(!port.open(&error));
    QCOMPARE(error.number, korvat::errors::kPortUnusable);
    QVERIFY2(error.description.contains(QLatin1String("Com3")), qPrintable(error.description));
    QVERIFY(!port.isOpen());
    // After a failed open, a write reports a port that is not open rather than an unusable one.
    QVERIFY(!port.write(QByteArray::fromHex("2181A0"), &error));
    QCOMPARE(error.number, korvat::errors::kPortNotOpen);
}

void PortsDeviceTest::busyDeviceFailsWith8002() {
    PtyPair pty;
    DeviceSerialPort first(pty.path());
    DeviceSerialPort second(pty.path());
    QVERIFY(first.open(nullptr));
    RuntimeError error;
    // While the first port holds the terminal a second open fails; once the first closes, the same
    // second object opens.
    QVERIFY(!second.open(&error));
    QCOMPARE(error.number, korvat::errors::kPortUnusable);
    first.close();
    QVERIFY2(second.open(&error), qPrintable(error.message()));
}

void PortsDeviceTest::unreadableSettingsFailAtOpen() {
    PtyPair pty;
    DeviceSerialPort port(pty.path());
    port.setSettings(QStringLiteral("19200, X, 8, 1"));
    RuntimeError error;
    // An unknown parity letter is taken by setSettings and rejected only at open, with its own
    // error number and the port left closed.
    QVERIFY(!port.open(&error));
    QCOMPARE(error.number, korvat::errors::kInvalidPropertyValue);
    QVERIFY(!port.isOpen());
}

void PortsDeviceTest::writingToAClosedPortFails() {
    PtyPair pty;
    DeviceSerialPort port(pty.path());
    RuntimeError error;
    QVERIFY(!port.write(QByteArray::fromHex("8080"), &error));
    QCOMPARE(error.number, korvat::errors::kPortNotOpen);
    // No byte reached the terminal.
    QCOMPARE(pty.readPending(), QByteArray());
}

void PortsDeviceTest::closeAndReopenKeepsWorking() {
    PtyPair pty;
    DeviceSerialPort port(pty.path());
    for (int round = 0; round < 3; ++round) {
        QVERIFY(port.open(nullptr));
        QVERIFY(port.write(QByteArray::fromHex("2181A0"), nullptr));
        port.close();
        QVERIFY(!port.isOpen());
    }
    // All three writes arrive in order, so closing neither drops bytes written before it nor
    // prevents a reopen.
    QCOMPARE(pty.read(9), QByteArray::fromHex("2181A02181A02181A0"));
}

void PortsDeviceTest::vanishedDeviceIsThePortErrorAtOnce_data() {
    QTest::addColumn<bool>("usb");
    QTest::newRow("plain interface, clear-to-send checked") << false;
    QTest::newRow("USB interface") << true;
}

void PortsDeviceTest::vanishedDeviceIsThePortErrorAtOnce() {
    // The adapter is pulled while the port is open (a locomotive command keeps it open between
    // its two transmissions, the Märklin line all the time).
    QFETCH(bool, usb);
    PtyPair pty;
    DeviceSerialPort port(pty.path());
    korvat::AppState state;
    // The clock check at the end expects exactly this 105 and no further waiting.
    korvat::test::useInterface(state, QStringLiteral("D"), usb, QStringLiteral("1"),
                               QStringLiteral("105"));
    korvat::test::FakeClock clock;
    korvat::test::ScriptedPrompts prompts;
    korvat::StationLink link(state, port, clock, prompts);
    // The link sets the port up from the state; the test opens the port itself so that it is open
    // when the terminal hangs up.
    QVERIFY(link.Schnittstelle_einrichten());
    QVERIFY(port.open(nullptr));
    pty.hangUp();

    // The first write already fails, so the frame is never sent twice; the link shows a single
    // offline message and closes the port.
    QVERIFY(!link.sendTwiceKeepingOpen(QByteArray::fromHex("8080")));
    QCOMPARE(prompts.messages(), QStringList{korvat::StationLink::kOfflineMessage});
    QVERIFY(!port.isOpen());
    // The pause before the first transmission, and no wait for a clear-to-send.
    QCOMPARE(clock.monotonic, 105);
}

void PortsDeviceTest::vanishedDeviceNamesTheCause() {
    PtyPair pty;
    DeviceSerialPort port(pty.path());
    port.setPortNumber(2);
    port.setHandshaking(2);
    QVERIFY(port.open(nullptr));
    pty.hangUp();
    QCOMPARE(port.readAll(), QByteArray());
    // After the hang-up, reading yields nothing and clear to send is still reported, so only the
    // write notices that the device is gone.
    QVERIFY(port.clearToSend());
    RuntimeError error;
    QVERIFY(!port.write(QByteArray::fromHex("52058DDA"), &error));
    QCOMPARE(error.number, korvat::errors::kPortUnusable);
    QVERIFY2(error.description.contains(QLatin1String("nicht mehr angeschlossen")),
             qPrintable(error.description));
    // The failed write closes the port, and reopening fails as unusable while the device stays
    // gone.
    QVERIFY(!port.isOpen());
    QVERIFY(!port.open(&error));
    QCOMPARE(error.number, korvat::errors::kPortUnusable);
}

QTEST_GUILESS_MAIN(PortsDeviceTest)
#include "test_ports_device.moc"
