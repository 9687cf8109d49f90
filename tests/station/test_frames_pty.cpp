// The frames byte for byte on a real pseudo-terminal, through the serial device port, with the
// line settings the link gives it: what reaches the wire, how often and in which order.
#include <QtTest>
#include <functional>

#include "base/appstate.h"
#include "layoutfile/layoutdatabase.h"
#include "station/commandstation.h"
#include "station/deviceserialport.h"
#include "station/layoutpower.h"
#include "station/stationlink.h"
#include "support/fakeclock.h"
#include "support/ptypair.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"

using namespace korvat;
using korvat::test::FakeClock;
using korvat::test::hex;
using korvat::test::inOutRow;
using korvat::test::PtyPair;
using korvat::test::ScriptedPrompts;
using korvat::test::showLayout;
using korvat::test::useInterface;

namespace {

// Bundles one pseudo-terminal, the serial port on it, and the link and power objects over that
// port. Members are built in declaration order, so pty exists before port takes its path, state,
// port, clock and prompts exist before link is built from them, and link exists before power.
struct Rig {
    PtyPair pty;
    DeviceSerialPort port;
    AppState state;
    FakeClock clock;
    ScriptedPrompts prompts;
    StationLink link{state, port, clock, prompts};
    LayoutPower power{link};

    // Sets the application state up for one interface before any test step runs. The format letter
    // and the usb flag are the per-case inputs and the remaining arguments are fixed.
    Rig(const QString& format, bool usb) : port(pty.path()) {
        showLayout(state);
        useInterface(state, format, usb, QStringLiteral("1"), QStringLiteral("0"));
    }
};

// Builds a locomotive command with the step mode given as text; light stays off unless asked for,
// and only the Märklin-Motorola light case asks.
LocoCommand loco(int decoder, const char* steps, int slider, bool direction2, bool light = false) {
    return {decoder, QString::fromLatin1(steps), slider, direction2, light};
}

// Sets only the key at index number, with the step mode fixed at 28 and the light flag taken from
// light, so the light case passes number 0 with its key off and light on.
FunctionCommand function(int decoder, int number, bool on, bool light = false) {
    FunctionCommand command;
    command.Decodernr = decoder;
    command.Fahrstufe = QStringLiteral("28");
    command.FNr = number;
    command.Lichtanaus = light;
    command.keys[number] = on;
    return command;
}

// One row of the wire test holds the interface the rig gets, the command to run, the exact bytes
// expected and the pauses the fake clock must record.
struct WireCase {
    const char* name;
    const char* format;
    bool usb;
    std::function<bool(Rig&)> run;
    const char* wire;  // everything on the line, in order
    // Every pause the fake clock records during run, in order; the whole list is compared, so one
    // extra or missing pause fails the row.
    QList<int> pauses;
};

// Returns the table of wire cases; an empty wire string means the command must report failure and
// write nothing.
const QList<WireCase>& wireCases() {
    // The Märklin-Motorola cases expect pauses of this length: one for a single command, and one
    // per listed decoder for the stop-all case.
    const int mm = StationLink::kMarklinPauseMs;
    // Nothing answers on the pseudo-terminal: the station's confirmation of a power or stop
    // command is awaited in short pauses for the whole time allowed.
    const QList<int> unconfirmed(XpressNetStation::kConfirmLimitMs / 2, 2);
    // The function-local static is built on the first call only, so mm and unconfirmed are
    // captured once and every later call, including each step of wire_data's loop, returns the
    // same list. The returned reference stays valid for the whole run. QList(n, 2) holds n pauses
    // of 2 ms, so an allowed time of 100 ms would give 50 pauses, and an odd limit loses its last
    // millisecond to the integer division.
    static const QList<WireCase> cases = {
        {"accessory 5/3/1",
         "D",
         false,
         [](Rig& r) { return r.link.Schaltbefehl(inOutRow(5, 3, QStringLiteral("1"))); },
         "52058DDA 52058DDA",
         {0, 0}},
        {"accessory 5/3/1 USB",
         "D",
         true,
         [](Rig& r) { return r.link.Schaltbefehl(inOutRow(5, 3, QStringLiteral("1"))); },
         "FFFE52058DDA FFFE52058DDA",
         {0, 0}},
        {"accessory 1/1/0",
         "D",
         false,
         [](Rig& r) { return r.link.Schaltbefehl(inOutRow(1, 1, QStringLiteral("0"))); },
         "520188DB 520188DB",
         {0, 0}},
        {"accessory 0/4/1",
         "D",
         false,
         [](Rig& r) { return r.link.Schaltbefehl(inOutRow(0, 4, QStringLiteral("1"))); },
         "52008FDD 52008FDD",
         {0, 0}},
        {"accessory address beyond a byte sends nothing",
         "D",
         false,
         [](Rig& r) { return r.link.Schaltbefehl(inOutRow(300, 2, QStringLiteral("0"))); },
         "",
         {}},
        {"accessory row not encodable",
         "D",
         false,
         [](Rig& r) { return r.link.Schaltbefehl(inOutRow(5, 5, QStringLiteral("1"))); },
         "",
         {}},
        {"Märklin-Motorola accessory",
         "M",
         false,
         [](Rig& r) {
             // The && sends the Märklin-Motorola command only if preparing the line succeeded, and
             // otherwise makes the row return false.
             return r.link.prepareMarklin() &&
                    r.link.MM_Schaltbefehl(inOutRow(0, 0, QStringLiteral("0"), 12));
         },
         "210C 20",
         {mm}},
        {"speed 28 steps direction 1",
         "D",
         false,
         [](Rig& r) { return r.link.Fahrbefehl(loco(3, "28", 64, false)); },
         "E412000318ED E412000318ED",
         {0, 0}},
        {"speed 28 steps direction 2",
         "D",
         false,
         [](Rig& r) { return r.link.Fahrbefehl(loco(3, "28", 64, true)); },
         "E4120003986D E4120003986D",
         {0, 0}},
        {"speed 14 steps full direction 2",
         "D",
         false,
         [](Rig& r) { return r.link.Fahrbefehl(loco(3, "14", 128, true)); },
         "E41000038F78 E41000038F78",
         {0, 0}},
        {"speed 0 is stop",
         "D",
         true,
         [](Rig& r) { return r.link.Fahrbefehl(loco(3, "27", 0, false)); },
         "FFFEE411000300F6 FFFEE411000300F6",
         {0, 0}},
        {"speed 128 steps half",
         "D",
         false,
         [](Rig& r) { return r.link.Fahrbefehl(loco(3, "128", 64, false)); },
         "E413000340B4 E413000340B4",
         {0, 0}},
        {"last short address",
         "D",
         false,
         [](Rig& r) { return r.link.Fahrbefehl(loco(99, "28", 64, false)); },
         "E412006318 8D E412006318 8D",
         {0, 0}},
        {"first long address",
         "D",
         false,
         [](Rig& r) { return r.link.Fahrbefehl(loco(100, "28", 64, false)); },
         "E412C06418 4A E412C06418 4A",
         {0, 0}},
        {"long address 1234, 128 steps",
         "D",
         false,
         [](Rig& r) { return r.link.Fahrbefehl(loco(1234, "128", 128, true)); },
         "E413C4D2FF 1E E413C4D2FF 1E",
         {0, 0}},
        {"function of a long address",
         "D",
         false,
         [](Rig& r) { return r.link.Funktionsbefehl(function(9999, 5, true)); },
         "E421E70F02 2F E421E70F02 2F",
         {0, 0}},
        {"function F6 on",
         "D",
         false,
         [](Rig& r) { return r.link.Funktionsbefehl(function(3, 5, true)); },
         "E421000302C4 E421000302C4",
         {0, 0}},
        {"light on",
         "D",
         false,
         [](Rig& r) { return r.link.Funktionsbefehl(function(3, 0, false, true)); },
         "E420000310D7 E420000310D7",
         {0, 0}},
        {"Märklin-Motorola speed with light",
         "M",
         false,
         [](Rig& r) {
             return r.link.prepareMarklin() &&
                    r.link.MM_Fahrbefehl(loco(12, "14", 64, false, true));
         },
         "170C",
         {mm}},
        {"Märklin-Motorola function f3",
         "M",
         false,
         [](Rig& r) {
             // The helper leaves key 2 off and the key is then switched on directly, so the
             // command that is sent carries key 2 on.
             FunctionCommand f3 = function(12, 2, false);
             f3.keys[2] = true;
             return r.link.prepareMarklin() && r.link.MM_Funktionsbefehl(f3);
         },
         "440C",
         {mm}},
        {"power on USB", "D", true, [](Rig& r) { return r.power.allesEin(); },
         "FFFE2181A0 FFFE2181A0", QList<int>{0, 0} + unconfirmed},
        {"power off Märklin-Motorola",
         "M",
         false,
         [](Rig& r) { return r.power.allesAus(); },
         "61",
         {}},
        {"stop all Märklin-Motorola",
         "M",
         false,
         [](Rig& r) {
             // The three decoders give one frame and one pause each here, while the DCC case below
             // sends one frame twice whatever the list holds.
             return r.power.haltAllerZüge({4, 9, 12});
         },
         "0004 0009 000C",
         {mm, mm, mm}},
        {"stop all DCC", "D", false,
         [](Rig& r) {
             // Like power on, the DCC stop waits out the confirmation time after its two
             // transmissions, because nothing on the pseudo-terminal replies.
             return r.power.haltAllerZüge({4, 9, 12});
         },
         "8080 8080", QList<int>{0, 0} + unconfirmed},
    };
    return cases;
}

}  // namespace

// Checks the bytes on a real pseudo-terminal for each table row, the line settings for each
// interface, the throttle stop, and the offline path when the device cannot be opened.
class FramesPtyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wire_data();
    void wire();
    void lineSettings_data();
    void lineSettings();
    void throttleStopBroadcastsSixTimes();
    void missingDevice();
};

// QtTest runs wire once for each row added here. Each row is named after its case and carries only
// the index into wireCases(), so the case itself never has to be a test column type.
void FramesPtyTest::wire_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < wireCases().size(); ++i) QTest::newRow(wireCases()[i].name) << i;
}

void FramesPtyTest::wire() {
    QFETCH(int, index);
    const WireCase& c = wireCases()[index];
    // A fresh rig per row means the terminal, the recorded pauses and the prompts all start empty.
    Rig rig(QString::fromLatin1(c.format), c.usb);
    QVERIFY(rig.pty.isValid());
    const QByteArray expected = hex(c.wire);
    const bool sent = c.run(rig);
    // A row that expects bytes must report success, and a row that expects none must report
    // failure.
    QCOMPARE(sent, !expected.isEmpty());
    // Nothing more may follow; a short wait is enough since the writes have all returned.
    QCOMPARE(rig.pty.read(expected.size()).toHex(' '), expected.toHex(' '));
    QCOMPARE(rig.pty.read(1, 50).toHex(), QByteArray());
    QCOMPARE(rig.clock.pauses, c.pauses);
}

// One row per interface gives the rate, stop bits and RTS/CTS the link must put on the line; data
// bits must be 8 and XON/XOFF off in every row.
void FramesPtyTest::lineSettings_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("usb");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("stopBits");
    QTest::addColumn<bool>("rtsCts");
    QTest::newRow("DCC serial") << "D" << false << 19200 << 1 << true;
    // The USB interface gets no flow control at all, so no XON/XOFF byte can eat a frame byte.
    QTest::newRow("DCC USB") << "D" << true << 19200 << 1 << false;
    QTest::newRow("Märklin-Motorola") << "M" << false << 2400 << 2 << false;
}

void FramesPtyTest::lineSettings() {
    QFETCH(QString, format);
    QFETCH(bool, usb);
    QFETCH(int, rate);
    QFETCH(int, stopBits);
    QFETCH(bool, rtsCts);
    Rig rig(format, usb);
    // Each format has its own preparation step; the test opens the port only afterwards, and the
    // terminal then reports the settings it received.
    QVERIFY(format == QLatin1String("M") ? rig.link.prepareMarklin()
                                         : rig.link.Schnittstelle_einrichten());
    QVERIFY(rig.port.open(nullptr));
    QCOMPARE(rig.pty.baudRate(), rate);
    QCOMPARE(rig.pty.stopBits(), stopBits);
    QCOMPARE(rig.pty.dataBits(), 8);
    QCOMPARE(rig.pty.hardwareHandshake(), rtsCts);
    QVERIFY(!rig.pty.softwareHandshake());
}

// Unlike the stop-all table case, throttleStop sends the same two-byte frame six times, twelve
// bytes with nothing after them, and leaves the port closed.
void FramesPtyTest::throttleStopBroadcastsSixTimes() {
    Rig rig(QStringLiteral("D"), false);
    QVERIFY(rig.power.throttleStop({4, 9, 12}));
    QCOMPARE(rig.pty.read(12).toHex(' '), hex("808080808080808080808080").toHex(' '));
    QCOMPARE(rig.pty.read(1, 50).toHex(), QByteArray());
    QVERIFY(!rig.port.isOpen());
}

// A second link shares the rig's state, clock and prompts but is given a device path that does not
// exist. The accessory command therefore fails, exactly one offline message is shown, and that
// port stays closed.
void FramesPtyTest::missingDevice() {
    Rig rig(QStringLiteral("D"), false);
    DeviceSerialPort missing(QStringLiteral("/dev/korvat-no-such-device"));
    StationLink link(rig.state, missing, rig.clock, rig.prompts);
    QVERIFY(!link.Schaltbefehl(inOutRow(5, 3, QStringLiteral("1"))));
    QCOMPARE(rig.prompts.messages(), QStringList{StationLink::kOfflineMessage});
    QVERIFY(!missing.isOpen());
}

// Provides main with a non-GUI application object; the moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(FramesPtyTest)
#include "test_frames_pty.moc"
