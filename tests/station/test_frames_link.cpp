// The transmission rules of the command-station link, call by call on a recording port.
#include <QtTest>
#include <functional>

#include "base/appstate.h"
#include "layoutfile/layoutdatabase.h"
#include "station/stationlink.h"
#include "support/fakeclock.h"
#include "support/recordingport.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"

using namespace korvat;
using korvat::test::FakeClock;
using korvat::test::hex;
using korvat::test::inOutRow;
using korvat::test::RecordingPort;
using korvat::test::ScriptedPrompts;
using korvat::test::useInterface;

namespace {

// Each test builds a fresh rig, so no port calls, clock time or prompts carry over. The members
// are initialised in declaration order, so clock exists before port takes its address, and state,
// port, clock and prompts all exist before link binds to them.
struct Rig {
    AppState state;
    FakeClock clock;
    RecordingPort port{&clock};
    ScriptedPrompts prompts;
    StationLink link{state, port, clock, prompts};

    // Defaults to format D on a plain serial interface. The expected call lists below ("port 3")
    // rest on the port number "3", and the write times (multiples of 105 ms) rest on the pause
    // text "105".
    explicit Rig(const QString& format = QStringLiteral("D"), bool usb = false) {
        useInterface(state, format, usb, QStringLiteral("3"), QStringLiteral("105"));
        // The second port number is filled in too, so every rig starts with both numbers set.
        state.interface.comfeld2 = QStringLiteral("5");
    }
};

// One transmission on a plain serial interface and on a USB interface, as the port sees it.
QStringList serialTransmission(const QString& frame) {
    // A serial transmission polls clear-to-send before it writes, and each poll records one "cts"
    // call, so a frame that is ready at once adds exactly one.
    return {"read", "clear", "cts", "write " + frame};
}
// USB skips the clear-to-send poll, so its list is one call shorter than the serial list for the
// same frame.
QStringList usbTransmission(const QString& frame) {
    return {"read", "clear", "write " + frame};
}

// The serial preparation sets handshaking 2 and resizes the buffers. The USB preparation sets
// handshaking 0 and makes no buffers call.
const QStringList kDccPreparation = {"settings 19200, N, 8, 1", "port 3", "handshaking 2",
                                     "buffers 1024 512"};
const QStringList kUsbPreparation = {"settings 19200, N, 8, 1", "port 3", "handshaking 0"};

}  // namespace

// QtTest runs each private slot, and each _data slot supplies the rows for the slot of the same
// name.
class FramesLinkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void preparation_data();
    void preparation();
    void preparationRefused_data();
    void preparationRefused();
    void pauseFromWarte_data();
    void pauseFromWarte();
    void accessoryTransmission_data();
    void accessoryTransmission();
    void accessoryOffline();
    void clearToSendTimeout();
    void clearToSendLate();
    void writeFailure_data();
    void writeFailure();
    void refusedRowSendsNothing();
    void marklinAccessory();
    void marklinAccessoryReopensClosedPort();
    void marklinPreparation();
    void locomotiveSpeed_data();
    void locomotiveSpeed();
    void locomotiveNotSent_data();
    void locomotiveNotSent();
    void decoderOverflow();
    void locomotiveFunction();
    void marklinLocomotive();
    void startUp_data();
    void startUp();
    void startUpOffline();
    void feedbackPort();
    void portFailuresCounted_data();
    void portFailuresCounted();
};

void FramesLinkTest::preparation_data() {
    QTest::addColumn<bool>("usb");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("handshaking");
    QTest::addColumn<int>("inputBuffer");
    QTest::newRow("serial: RTS/CTS, 1024/512") << false << kDccPreparation << 2 << 1024;
    // No XON/XOFF on the USB interface: the buffers stay as they were.
    QTest::newRow("usb: no flow control") << true << kUsbPreparation << 0 << 4096;
}

// Schnittstelle_einrichten only configures: the calls end before any open, the port is left closed
// and nothing is shown.
void FramesLinkTest::preparation() {
    QFETCH(bool, usb);
    QFETCH(QStringList, calls);
    QFETCH(int, handshaking);
    QFETCH(int, inputBuffer);
    Rig rig(QStringLiteral("D"), usb);
    QVERIFY(rig.link.Schnittstelle_einrichten());
    QCOMPARE(rig.port.calls, calls);
    QCOMPARE(rig.port.handshaking(), handshaking);
    QCOMPARE(rig.port.inputBufferSize(), inputBuffer);
    QVERIFY(!rig.port.isOpen());
    QVERIFY(rig.prompts.shown.isEmpty());
}

void FramesLinkTest::preparationRefused_data() {
    QTest::addColumn<QString>("comfeld");
    QTest::addColumn<QString>("Ratenfeld");
    QTest::addColumn<QString>("message");
    QTest::newRow("no port")
        << ""
        << "19200, N, 8, 1"
        << "Ungültiger Eigenschaftswert: keine serielle Schnittstelle (Nr. 380)";
    QTest::newRow("port 0")
        << "0"
        << "19200, N, 8, 1"
        << "Ungültiger Eigenschaftswert: keine serielle Schnittstelle (Nr. 380)";
    QTest::newRow("no rate (cancelled open)")
        << "1"
        << ""
        << "Ungültiger Eigenschaftswert: keine Übertragungsgeschwindigkeit (Nr. 380)";
}

// Each bad setting is caught before the port is touched, and the single warning is titled
// "Laufzeitfehler" with its number in the text.
void FramesLinkTest::preparationRefused() {
    QFETCH(QString, comfeld);
    QFETCH(QString, Ratenfeld);
    QFETCH(QString, message);
    Rig rig;
    rig.state.interface.comfeld = comfeld;
    rig.state.interface.Ratenfeld = Ratenfeld;
    QVERIFY(!rig.link.Schnittstelle_einrichten());
    QVERIFY(rig.port.calls.isEmpty());
    QCOMPARE(rig.prompts.shown.size(), 1);
    QCOMPARE(rig.prompts.shown[0].text, message);
    QCOMPARE(rig.prompts.shown[0].title, QStringLiteral("Laufzeitfehler"));
    QCOMPARE(rig.prompts.shown[0].icon, MessageIcon::Warning);
}

void FramesLinkTest::pauseFromWarte_data() {
    QTest::addColumn<QString>("Warte");
    QTest::addColumn<int>("ms");
    QTest::newRow("105") << "105" << 105;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("1000") << "1000" << 1000;
    QTest::newRow("decimal point, half to even") << "12.5" << 12;
    // 13.5 becomes 14 and 12.5 becomes 12, both to the even neighbour, so these two rows together
    // pin round-half-to-even and show that a comma is read as the decimal separator.
    QTest::newRow("decimal comma") << "13,5" << 14;
    QTest::newRow("blanks") << " 50 " << 50;
    // Empty, negative and unreadable texts all give no pause at all rather than an error.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("negative") << "-5" << 0;
    QTest::newRow("text") << "abc" << 0;
}

void FramesLinkTest::pauseFromWarte() {
    QFETCH(QString, Warte);
    QFETCH(int, ms);
    Rig rig;
    rig.state.interface.Warte = Warte;
    QCOMPARE(rig.link.pauseMs(), ms);
}

void FramesLinkTest::accessoryTransmission_data() {
    QTest::addColumn<bool>("usb");
    QTest::addColumn<QString>("warte");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QList<qint64>>("writtenAt");
    // Each accessory command is transmitted twice, each time in its own open-to-close cycle, so
    // the expected list is one cycle repeated.
    const QStringList close = {"read", "clear", "close"};
    const QStringList serial =
        QStringList{"open", "read", "clear"} + serialTransmission("52 05 8D DA") + close;
    // The USB frame is the serial frame with FF FE in front.
    const QStringList usb =
        QStringList{"open", "read", "clear"} + usbTransmission("FF FE 52 05 8D DA") + close;
    // The 105 ms pause is taken on the fake clock before each write, so the first frame lands at
    // 105 and the second at 210.
    QTest::newRow("serial") << false << "105" << serial + serial << QList<qint64>{105, 210};
    QTest::newRow("usb") << true << "105" << usb + usb << QList<qint64>{105, 210};
    // A zero pause leaves the fake clock still, so both writes share time 0.
    QTest::newRow("no pause") << false << "0" << serial + serial << QList<qint64>{0, 0};
}

void FramesLinkTest::accessoryTransmission() {
    QFETCH(bool, usb);
    QFETCH(QString, warte);
    QFETCH(QStringList, calls);
    QFETCH(QList<qint64>, writtenAt);
    Rig rig(QStringLiteral("D"), usb);
    rig.state.interface.Warte = warte;
    QVERIFY(rig.link.Schaltbefehl(inOutRow(5, 3, QStringLiteral("1"))));
    QCOMPARE(rig.port.calls, calls);
    QCOMPARE(rig.port.written.size(), writtenAt.size());
    // Each recorded write carries the fake clock's time, so the pauses are checked without real
    // waiting.
    for (int i = 0; i < writtenAt.size(); ++i) QCOMPARE(rig.port.written[i].atMs, writtenAt[i]);
    QVERIFY(!rig.port.isOpen());
    QVERIFY(rig.prompts.shown.isEmpty());
}

void FramesLinkTest::accessoryOffline() {
    Rig rig;
    // A refused open ends the command after the first open attempt: no write, no second
    // transmission, and the offline message is shown without an icon.
    rig.port.refuseOpen = true;
    rig.port.setPortNumber(7);
    QVERIFY(!rig.link.Schaltbefehl(inOutRow(5, 3, QStringLiteral("1"))));
    QCOMPARE(rig.prompts.messages(), QStringList{StationLink::kOfflineMessage});
    QCOMPARE(rig.prompts.shown[0].icon, MessageIcon::None);
    QCOMPARE(rig.port.count("open"), 1);
    QCOMPARE(rig.port.count("write"), 0);
    QVERIFY(!rig.port.isOpen());
}

void FramesLinkTest::clearToSendTimeout() {
    Rig rig;
    // With CTS never raised, the first transmission times out, so the command fails before any
    // write and the second transmission is never opened.
    rig.port.cts = false;
    QVERIFY(!rig.link.Schaltbefehl(inOutRow(5, 3, QStringLiteral("1"))));
    QCOMPARE(rig.port.count("write"), 0);
    QCOMPARE(rig.port.count("open"), 1);  // the second transmission is not tried
    QVERIFY(!rig.port.isOpen());
    QCOMPARE(rig.prompts.shown.size(), 1);
    QCOMPARE(rig.prompts.shown[0].title, QStringLiteral("Laufzeitfehler"));
    QCOMPARE(rig.prompts.shown[0].text,
             QStringLiteral("Zeitüberschreitung: das Interface meldet seit 2 Sekunden keine "
                            "Sendebereitschaft (CTS) (Nr. 1002)"));
    // Bounded: gave up two seconds after the pause, polling in between instead of spinning.
    QVERIFY(rig.clock.monotonic >= 105 + StationLink::kClearToSendLimitMs);
    QVERIFY(rig.clock.monotonic < 105 + StationLink::kClearToSendLimitMs + 50);
    QVERIFY(rig.port.count("cts") > 10);
}

void FramesLinkTest::clearToSendLate() {
    // An interface that becomes ready within the limit gets its frame, polled, not spun.
    Rig rig;
    // Five refused polls, then ready. The first write comes 5 × kClearToSendPollMs after the 105
    // ms pause. The cts count is six for the first frame (five refusals plus the success) and one
    // for the second, which finds CTS up at once.
    rig.port.ctsRefusals = 5;
    QVERIFY(rig.link.Schaltbefehl(inOutRow(5, 3, QStringLiteral("1"))));
    QCOMPARE(rig.port.frames(), (QList<QByteArray>{hex("52058DDA"), hex("52058DDA")}));
    QCOMPARE(rig.port.written[0].atMs, 105 + 5 * StationLink::kClearToSendPollMs);
    QCOMPARE(rig.port.count("cts"), 6 + 1);
    QVERIFY(rig.prompts.shown.isEmpty());
}

void FramesLinkTest::writeFailure_data() {
    QTest::addColumn<int>("failingWrite");
    QTest::addColumn<int>("framesWritten");
    // failWrite names the zero-based write that fails. Writes stop there, so the write count is
    // that index plus one, and only the frames before it are recorded as written.
    QTest::newRow("first transmission") << 0 << 0;
    QTest::newRow("second transmission") << 1 << 1;
}

void FramesLinkTest::writeFailure() {
    QFETCH(int, failingWrite);
    QFETCH(int, framesWritten);
    Rig rig;
    rig.port.failWrite = failingWrite;
    QVERIFY(!rig.link.Schaltbefehl(inOutRow(1, 1, QStringLiteral("0"))));
    QCOMPARE(rig.port.written.size(), framesWritten);
    QCOMPARE(rig.port.count("write"), failingWrite + 1);
    // Either failing write gives the same single message, and the port is closed afterwards.
    QCOMPARE(rig.prompts.messages(), QStringList{"Gerät nicht bereit (Nr. 8015)"});
    QVERIFY(!rig.port.isOpen());
}

void FramesLinkTest::refusedRowSendsNothing() {
    Rig rig;
    // The row is refused before the port is touched, with one message naming the output that
    // cannot be switched.
    QVERIFY(!rig.link.Schaltbefehl(inOutRow(5, 5, QStringLiteral("1"))));
    QVERIFY(rig.port.calls.isEmpty());
    QCOMPARE(rig.prompts.messages().size(), 1);
    QVERIFY(rig.prompts.messages()[0].startsWith("Ausgang 1 kann nicht geschaltet werden"));

    Rig mm(QStringLiteral("M"));
    // For Märklin-Motorola the value 300 is rejected against the 0 to 255 range, again before any
    // port call.
    QVERIFY(!mm.link.MM_Schaltbefehl(inOutRow(5, 1, QStringLiteral("1"), 300)));
    QVERIFY(mm.port.calls.isEmpty());
    QVERIFY(mm.prompts.messages()[0].contains("zwischen 0 und 255 liegen (ist 300)"));
}

void FramesLinkTest::marklinAccessory() {
    Rig rig(QStringLiteral("M"));
    // Preparing first and then clearing the record leaves only the calls of the command itself.
    QVERIFY(rig.link.prepareMarklin());
    rig.port.calls.clear();
    const qint64 start = rig.clock.monotonic;
    QVERIFY(rig.link.MM_Schaltbefehl(inOutRow(0, 0, QStringLiteral("0"), 12)));
    // An accessory command here writes two frames, the second 300 ms after the first, then clears.
    // Unlike the DCC path, it leaves the port open.
    QCOMPARE(rig.port.calls, (QStringList{"write 21 0C", "write 20", "clear"}));
    QCOMPARE(rig.port.written[0].atMs, start);
    QCOMPARE(rig.port.written[1].atMs, start + 300);
    QVERIFY(rig.port.isOpen());
    QVERIFY(rig.prompts.shown.isEmpty());
}

void FramesLinkTest::marklinAccessoryReopensClosedPort() {
    // After a power command closed it, the Märklin-Motorola port is prepared again.
    Rig rig(QStringLiteral("M"));
    QVERIFY(rig.link.MM_Schaltbefehl(inOutRow(0, 0, QStringLiteral("1"), 80)));
    // The rig's port is still closed, so the command first runs the full Märklin-Motorola
    // preparation (settings, port, open, handshaking, clear) before its two writes.
    QCOMPARE(rig.port.calls,
             (QStringList{"settings 2400, N, 8, 2", "port 3", "open", "handshaking 0", "clear",
                          "write 22 50", "write 20", "clear"}));
}

void FramesLinkTest::marklinPreparation() {
    Rig rig(QStringLiteral("M"));
    // The first preparation sets the line, selects port 3, opens it, turns handshaking off and
    // clears.
    QVERIFY(rig.link.prepareMarklin());
    QCOMPARE(rig.port.calls,
             (QStringList{"settings 2400, N, 8, 2", "port 3", "open", "handshaking 0", "clear"}));
    // An open port keeps its number and is not opened again.
    rig.port.calls.clear();
    rig.state.interface.comfeld = QStringLiteral("4");
    QVERIFY(rig.link.prepareMarklin());
    // Only the port and open calls drop out; settings, handshaking and clear are repeated on every
    // preparation.
    QCOMPARE(rig.port.calls, (QStringList{"settings 2400, N, 8, 2", "handshaking 0", "clear"}));
    QCOMPARE(rig.port.portNumber(), 3);
}

void FramesLinkTest::locomotiveSpeed_data() {
    QTest::addColumn<bool>("usb");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("stufe");
    QTest::addColumn<bool>("direction2");
    QTest::addColumn<QString>("frame");
    // Each row fixes the complete frame for a step count, a speed value and a direction.
    QTest::newRow("28, dir 1") << false << "28" << 64 << false << "E4 12 00 03 18 ED";
    QTest::newRow("28, dir 2") << false << "28" << 64 << true << "E4 12 00 03 98 6D";
    QTest::newRow("14 steps say so") << false << "14" << 128 << true << "E4 10 00 03 8F 78";
    QTest::newRow("27 steps say so") << false << "27" << 0 << false << "E4 11 00 03 00 F6";
    QTest::newRow("usb") << true << "28" << 64 << false << "FF FE E4 12 00 03 18 ED";
    // The three 128-step rows take speed values 64, 128 and 0, the middle and both ends of the
    // values given to Fahrbefehl.
    QTest::newRow("128 steps, half") << false << "128" << 64 << false << "E4 13 00 03 40 B4";
    QTest::newRow("128 steps, full, dir 2") << false << "128" << 128 << true << "E4 13 00 03 FF 0B";
    QTest::newRow("128 steps, stop") << false << "128" << 0 << true << "E4 13 00 03 80 74";
}

void FramesLinkTest::locomotiveSpeed() {
    QFETCH(bool, usb);
    QFETCH(QString, steps);
    QFETCH(int, stufe);
    QFETCH(bool, direction2);
    QFETCH(QString, frame);
    Rig rig(QStringLiteral("D"), usb);
    // Unlike Schaltbefehl, Fahrbefehl runs the interface preparation itself, so the expected calls
    // start with the preparation list before the single open.
    QVERIFY(rig.link.Fahrbefehl({3, steps, stufe, direction2, false}));
    // The port stays open between the two transmissions.
    const QStringList once = usb ? usbTransmission(frame) : serialTransmission(frame);
    const QStringList expected = (usb ? kUsbPreparation : kDccPreparation) +
                                 QStringList{"open", "read", "clear"} + once + once +
                                 QStringList{"read", "clear", "close"};
    QCOMPARE(rig.port.calls, expected);
    // Two pauses of 105 ms, one before each write.
    QCOMPARE(rig.clock.pauses, (QList<int>{105, 105}));
}

void FramesLinkTest::locomotiveNotSent_data() {
    QTest::addColumn<QString>("steps");
    QTest::newRow("unknown") << "";
    QTest::newRow("not a step count") << "15";
}

void FramesLinkTest::locomotiveNotSent() {
    QFETCH(QString, steps);
    Rig rig;
    // An empty or unknown step count makes both the speed and the function command give up after
    // their preparation, before opening the port and without a message. That is why the expected
    // calls are two preparation lists back to back.
    QVERIFY(!rig.link.Fahrbefehl({3, steps, 64, false, false}));
    FunctionCommand function;
    function.Decodernr = 3;
    function.Fahrstufe = steps;
    QVERIFY(!rig.link.Funktionsbefehl(function));
    QCOMPARE(rig.port.calls, kDccPreparation + kDccPreparation);
    QVERIFY(rig.prompts.shown.isEmpty());
}

void FramesLinkTest::decoderOverflow() {
    Rig rig;
    // The decoder number is checked before the port is opened, and the message spells out the 1 to
    // 9999 range.
    QVERIFY(!rig.link.Fahrbefehl({10000, QStringLiteral("28"), 64, false, false}));
    QCOMPARE(rig.port.count("open"), 0);
    QCOMPARE(rig.port.count("write"), 0);
    QCOMPARE(rig.prompts.shown.size(), 1);
    QCOMPARE(rig.prompts.shown[0].title, QStringLiteral("Laufzeitfehler"));
    QCOMPARE(rig.prompts.shown[0].text,
             QStringLiteral(
                 "Überlauf: die Decodernummer 10000 liegt nicht zwischen 1 und 9999 (Nr. 6)"));
    // Address 0 is the broadcast of DCC: a locomotive never has it.
    Rig zero;
    QVERIFY(!zero.link.Fahrbefehl({0, QStringLiteral("28"), 64, false, false}));
    QCOMPARE(zero.port.count("write"), 0);

    Rig mm(QStringLiteral("M"));
    // For Märklin-Motorola, 256 is refused as well, with one message and nothing written.
    QVERIFY(!mm.link.MM_Fahrbefehl({256, QStringLiteral("14"), 64, false, true}));
    QCOMPARE(mm.port.count("write"), 0);
    QCOMPARE(mm.prompts.shown.size(), 1);
}

void FramesLinkTest::locomotiveFunction() {
    Rig rig;
    FunctionCommand function;
    function.Decodernr = 3;
    function.Fahrstufe = QStringLiteral("28");
    function.FNr = 5;
    function.keys[5] = true;     // F6
    function.Lichtanaus = true;  // not part of group 2
    QVERIFY(rig.link.Funktionsbefehl(function));
    // Both transmissions carry the same frame.
    QCOMPARE(rig.port.frames(), (QList<QByteArray>{hex("E421000302C4"), hex("E421000302C4")}));

    Rig light;
    // Setting FNr to 0, with the same decoder and keys, selects a different frame. Only its first
    // frame is compared, and the port is closed afterwards as after the other DCC commands.
    function.FNr = 0;
    QVERIFY(light.link.Funktionsbefehl(function));
    QCOMPARE(light.port.frames().value(0), hex("E420000310D7"));
    QVERIFY(!light.port.isOpen());
}

void FramesLinkTest::marklinLocomotive() {
    Rig rig(QStringLiteral("M"));
    QVERIFY(rig.link.prepareMarklin());
    rig.port.calls.clear();
    const qint64 start = rig.clock.monotonic;
    QVERIFY(rig.link.MM_Fahrbefehl({12, QStringLiteral("14"), 64, false, true}));
    QVERIFY(rig.link.MM_Richtungswechsel({12, QStringLiteral("14"), 64, false, true}));
    // Each Märklin-Motorola locomotive command writes one frame and then clears.
    QCOMPARE(rig.port.calls, (QStringList{"write 17 0C", "clear", "write 1F 0C", "clear"}));
    QCOMPARE(rig.port.written[1].atMs - start, 300);
    // The direction change is written 300 ms after the speed command, and a total of 600 ms shows
    // that a 300 ms wait also follows the last write.
    QCOMPARE(rig.clock.monotonic - start, 600);
    QVERIFY(rig.port.isOpen());
}

void FramesLinkTest::startUp_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("usb");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("staysOpen");
    const QStringList close = {"read", "clear", "close"};
    const QStringList serial =
        QStringList{"open", "read", "clear"} + serialTransmission("21 81 A0") + close;
    const QStringList usb =
        QStringList{"open", "read", "clear"} + usbTransmission("FF FE 21 81 A0") + close;
    // The preparation opens the port, each transmission closes it and opens it again.
    QTest::newRow("D serial") << "D" << false
                              << kDccPreparation + QStringList{"open", "read", "clear"} +
                                     serialTransmission("21 81 A0") + close + serial + close
                              << false;
    QTest::newRow("R usb") << "R" << true
                           << kUsbPreparation + QStringList{"open", "read", "clear"} +
                                  usbTransmission("FF FE 21 81 A0") + close + usb + close
                           << false;
    // Märklin-Motorola start-up only prepares the port, sends nothing and leaves the port open.
    QTest::newRow("M: port opened, nothing sent")
        << "M" << false
        << QStringList{"settings 2400, N, 8, 2", "port 3", "open", "handshaking 0", "clear"}
        << true;
}

void FramesLinkTest::startUp() {
    QFETCH(QString, format);
    QFETCH(bool, usb);
    QFETCH(QStringList, calls);
    QFETCH(bool, staysOpen);
    Rig rig(format, usb);
    // connectAtStart shows no message when the port opens.
    QVERIFY(rig.link.connectAtStart());
    QCOMPARE(rig.port.calls, calls);
    QCOMPARE(rig.port.isOpen(), staysOpen);
    QVERIFY(rig.prompts.shown.isEmpty());
}

void FramesLinkTest::startUpOffline() {
    // For a refused open in either format: the offline message, no write, and the port left
    // closed.
    for (const char* format : {"D", "M"}) {
        Rig rig(QString::fromLatin1(format));
        rig.port.refuseOpen = true;
        QVERIFY(!rig.link.connectAtStart());
        QCOMPARE(rig.prompts.messages(), QStringList{StationLink::kOfflineMessage});
        QCOMPARE(rig.port.count("write"), 0);
        QVERIFY(!rig.port.isOpen());
    }
}

void FramesLinkTest::feedbackPort() {
    AppState state;
    state.interface.comfeld2 = QStringLiteral("5");
    // The feedback port is prepared without a StationLink. The calls go port number first, then
    // the 57600 line settings, then open.
    RecordingPort port(nullptr, 5);
    RuntimeError error;
    QVERIFY(prepareFeedbackPort(port, state.interface, &error));
    QCOMPARE(port.calls, (QStringList{"port 5", "settings 57600, N, 8, 1", "open"}));
    // A second preparation of the already open port does not open it again.
    QVERIFY(prepareFeedbackPort(port, state.interface, &error));
    QCOMPARE(port.count("open"), 1);

    RecordingPort refused;
    refused.refuseOpen = true;
    // A refused open returns false and reports errors::kPortUnusable through the error argument.
    QVERIFY(!prepareFeedbackPort(refused, state.interface, &error));
    QCOMPARE(error.number, errors::kPortUnusable);
}

// A caller sending many rows stops on a failing port but goes on after a refused row or value.
void FramesLinkTest::portFailuresCounted_data() {
    QTest::addColumn<int>("failures");
    QTest::addColumn<std::function<bool(Rig&)>>("run");
    QTest::newRow("sent") << 0 << std::function<bool(Rig&)>([](Rig& r) {
        return r.link.Schaltbefehl(inOutRow(5, 3, QStringLiteral("1")));
    });
    QTest::newRow("port cannot be opened") << 1 << std::function<bool(Rig&)>([](Rig& r) {
        r.port.refuseOpen = true;
        return r.link.Schaltbefehl(inOutRow(5, 3, QStringLiteral("1")));
    });
    QTest::newRow("no clear-to-send") << 1 << std::function<bool(Rig&)>([](Rig& r) {
        r.port.cts = false;
        return r.link.Schaltbefehl(inOutRow(5, 3, QStringLiteral("1")));
    });
    QTest::newRow("no port number") << 1 << std::function<bool(Rig&)>([](Rig& r) {
        // A single blank as the port number counts as none, like the empty text in
        // preparationRefused, and is counted as a port failure.
        r.state.interface.comfeld = QStringLiteral(" ");
        return r.link.Schnittstelle_einrichten();
    });
    // Row value 256 makes Schaltbefehl refuse. Refusals and range errors return false with a
    // message but leave the failure count at 0.
    QTest::newRow("row refused") << 0 << std::function<bool(Rig&)>([](Rig& r) {
        return r.link.Schaltbefehl(inOutRow(256, 3, QStringLiteral("1")));
    });
    QTest::newRow("decoder number overflow") << 0 << std::function<bool(Rig&)>([](Rig& r) {
        return r.link.Fahrbefehl({10000, QStringLiteral("28"), 64, false, false});
    });
}

void FramesLinkTest::portFailuresCounted() {
    QFETCH(int, failures);
    QFETCH(std::function<bool(Rig&)>, run);
    Rig rig;
    const bool sent = run(rig);
    // A command counts as sent only if it returned true without showing anything. Every failing
    // row here either counts one port failure or shows a refusal.
    QCOMPARE(sent, failures == 0 && rig.prompts.shown.isEmpty());
    QCOMPARE(rig.link.portFailures(), failures);
}

QTEST_GUILESS_MAIN(FramesLinkTest)
#include "test_frames_link.moc"
