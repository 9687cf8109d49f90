// Phone throttles over the network: the WiThrottle line parser, and a client on a socket driving
// the panel's trains with the frames checked byte for byte on a pseudo-terminal.
#include <QNetworkInterface>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>
#include <vector>

#include "app/program.h"
#include "base/appstate.h"
#include "base/settingsstore.h"
#include "driving/serviceannouncer.h"
#include "driving/slotdriving.h"
#include "driving/throttlestate.h"
#include "driving/withrottleoptionsform.h"
#include "driving/withrottlepower.h"
#include "driving/withrottleprotocol.h"
#include "driving/withrottleserver.h"
#include "station/commandstation.h"
#include "station/deviceserialport.h"
#include "station/layoutpower.h"
#include "station/stationlink.h"
#include "support/fakeclock.h"
#include "support/ptypair.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"
#include "trains/trainkeypanel.h"

using namespace korvat;
using korvat::test::FakeClock;
using korvat::test::PtyPair;
using korvat::test::ScriptedPrompts;

Q_DECLARE_METATYPE(WiThrottleCommand::Kind)

namespace {

// A layout of elements and routes the test sets as it needs; what phones ask of it is noted,
// and each request ends as `next` says.
struct FakeLayout final : PhoneLayout {
    QList<Entry> shownElements;
    QList<Entry> shownRoutes;
    QStringList asked;
    Outcome next;

    QList<Entry> elements() override { return shownElements; }
    QList<Entry> routes() override { return shownRoutes; }
    Outcome switchElement(const QString& systemName, int position) override {
        asked << QStringLiteral("%1 %2").arg(systemName).arg(position);
        if (next.done) {
            for (Entry& entry : shownElements) {
                if (entry.systemName == systemName)
                    entry.state = position;
            }
        }
        return next;
    }
    Outcome setRoute(const QString& systemName) override {
        asked << systemName;
        if (next.done) {
            for (Entry& entry : shownRoutes) {
                if (entry.systemName == systemName)
                    entry.state = 1;
            }
        }
        return next;
    }
};

// The panel with three trains, the command station on a pseudo-terminal and the server on a
// free port of this machine.
struct Rig {
    PtyPair pty;
    DeviceSerialPort port;
    AppState state;
    FakeClock clock;
    ScriptedPrompts prompts;
    MemorySettingsStore settings;
    StationLink link{state, port, clock, prompts};
    LayoutCommandStation station{link};
    TrainKeyPanel panel;
    ThrottleState throttle;
    SlotDriving driving{panel, throttle, station};
    FakeLayout layout;
    WiThrottleServer server{panel, driving, layout, clock, settings};

    explicit Rig(bool withTrains = true) : port(pty.path()) {
        korvat::test::showLayout(state);
        korvat::test::useInterface(state, QStringLiteral("D"), false, QStringLiteral("1"),
                                   QStringLiteral("0"));
        panel.shown = true;
        if (withTrains) {
            add(7, QStringLiteral("3"));
            add(12, QStringLiteral("1234"));
            add(20, QStringLiteral("100"));
        }
    }

    void add(int slot, const QString& decoder) {
        panel.editSlot(slot).caption = QStringLiteral("Lok %1").arg(slot);
        panel.Decoder[slot - 1] = decoder;
        panel.Fahrstufen[slot - 1] = QStringLiteral("28");
        panel.RichtLR[slot - 1] = QStringLiteral("0");
    }

    QByteArray wire(int count) { return pty.read(count, 500).toHex().toUpper(); }
};

// A phone: writes lines and collects the server's answers.
struct Phone {
    QTcpSocket socket;
    QByteArray received;

    bool connectTo(quint16 port) {
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(5000);
    }
    void say(const QByteArray& line) {
        socket.write(line + '\n');
        socket.flush();
    }
    void sayAll(const QStringList& lines) {
        for (const QString& line : lines) say(line.toUtf8());
    }
    // The next `count` lines, after the server (same thread) had the time to answer.
    QStringList lines(int count) {
        QStringList result;
        QElapsedTimer patience;
        patience.start();
        while (result.size() < count && patience.elapsed() < 5000) {
            QCoreApplication::processEvents();
            received += socket.readAll();
            while (result.size() < count && received.contains('\n')) {
                const qsizetype end = received.indexOf('\n');
                result << QString::fromUtf8(received.left(end));
                received.remove(0, end + 1);
            }
            if (result.size() < count)
                QTest::qWait(5);
        }
        return result;
    }
    // Every answer to what was said so far. A request for a train of a name no panel has ends
    // the exchange: its answer is a line that nothing else produces.
    QStringList answers() {
        say("MZ+S9<;>EEnde des Austauschs");
        const QString end =
            QStringLiteral("HMLok Ende des Austauschs ist nicht auf der Zugtastenleiste");
        QStringList result;
        while (result.isEmpty() || result.last() != end) {
            const QStringList next = lines(1);
            if (next.isEmpty())
                return result << QStringLiteral("(no end of the exchange)");
            result << next;
        }
        return result.mid(0, result.size() - 1);
    }
    // Every line until the server closes the connection.
    QStringList linesUntilClosed() {
        QStringList result;
        QElapsedTimer patience;
        patience.start();
        while (socket.state() != QAbstractSocket::UnconnectedState && patience.elapsed() < 5000)
            QTest::qWait(5);
        received += socket.readAll();
        for (const QByteArray& line : received.split('\n')) {
            if (!line.isEmpty())
                result << QString::fromUtf8(line);
        }
        received.clear();
        return result;
    }
    bool closedByServer() {
        QElapsedTimer patience;
        patience.start();
        while (socket.state() != QAbstractSocket::UnconnectedState && patience.elapsed() < 5000)
            QTest::qWait(5);
        return socket.state() == QAbstractSocket::UnconnectedState;
    }
};

QByteArray twice(const char* frame) {
    return QByteArray(frame) + QByteArray(frame);
}

// The titles of the element and route lists, in the words of the program.
const QString kElementTitles = QStringLiteral(
    "PTT]\\[Elemente}|{Element]\\[Stellung 1}|{2]\\[Stellung 2}|{4]\\[unbekannt}|{1]\\["
    "Stellung 3 oder 4}|{8");
const QString kRouteTitles =
    QStringLiteral("PRT]\\[Fahrstraßen}|{Fahrstraße]\\[eingestellt}|{2]\\[nicht eingestellt}|{4");

// An empty layout: lists without entries, which phones show as empty.
QStringList greeting() {
    return {QStringLiteral("VN2.0"),
            QStringLiteral("HTKorvat4W"),
            QStringLiteral("HtKorvat4W auf ") + QSysInfo::machineHostName(),
            QStringLiteral("RL3]\\[Lok 7}|{3}|{S]\\[Lok 12}|{1234}|{L]\\[Lok 20}|{100}|{L"),
            QStringLiteral("PPA2"),
            kElementTitles,
            QStringLiteral("PTL"),
            kRouteTitles,
            QStringLiteral("PRL"),
            QStringLiteral("*10")};
}

// What the server answers an acquire: the locomotive standing, light and F1..F12 off, direction
// 1 (the decoder's reverse), 28 speed steps.
QStringList acquired(const QString& key, const QString& throttle = QStringLiteral("0")) {
    const QString a =
        QStringLiteral("M") + throttle + QStringLiteral("A") + key + QStringLiteral("<;>");
    QStringList lines{
        QStringLiteral("M") + throttle + QStringLiteral("+") + key + QStringLiteral("<;>"),
        QStringLiteral("M") + throttle + QStringLiteral("L") + key +
            QStringLiteral("<;>]\\[Licht]\\[F1]\\[F2]\\[F3]\\[F4]\\[F5]\\[F6]\\[F7]"
                           "\\[F8]\\[F9]\\[F10]\\[F11]\\[F12")};
    for (int k = 0; k <= 12; ++k) lines << a + QStringLiteral("F0%1").arg(k);
    lines << a + QStringLiteral("V0") << a + QStringLiteral("R0") << a + QStringLiteral("s2");
    return lines;
}

QStringList operator+(const QStringList& a, const char* line) {
    return QStringList(a) << QString::fromUtf8(line);
}

}  // namespace

class WiThrottleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parseLine_data();
    void parseLine();
    void linesAcrossReads();
    void overlongLine();
    void addresses_data();
    void addresses();
    void replay_data();
    void replay();
    void emptyRoster();
    void layoutReplay_data();
    void layoutReplay();
    void layoutChangeReachesEveryPhone();
    void motorolaPhoneStop();
    void panelChangeReachesThePhone();
    void quitStopsTheTrain();
    void momentaryChoiceIsKeptPerUser();
    void badInputDoesNoHarm();
    void silentPhoneIsStoppedThenDropped_data();
    void silentPhoneIsStoppedThenDropped();
    void phoneComesBackAfterAMissedBeat();
    void clientThatNeverReadsIsDropped();
    void clientCountIsCapped();
    void twoPhones();
    void phoneSwitchesTrackPower_data();
    void phoneSwitchesTrackPower();
    void options_data();
    void options();
    void optionsInterface_data();
    void optionsInterface();
    void announcementText_data();
    void announcementText();
    void programFollowsTheSettings();
    void programListensOnTheChosenInterface();
};

void WiThrottleTest::parseLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<WiThrottleCommand::Kind>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("pressed");
    using C = WiThrottleCommand;
    QTest::newRow("name") << "NPixel" << C::Name << "" << 0 << false;
    QTest::newRow("hardware id") << "HU1234abcd" << C::HardwareId << "" << 0 << false;
    QTest::newRow("heartbeat on") << "*+" << C::HeartbeatOn << "" << 0 << false;
    QTest::newRow("heartbeat off") << "*-" << C::HeartbeatOff << "" << 0 << false;
    QTest::newRow("heartbeat") << "*" << C::Heartbeat << "" << 0 << false;
    QTest::newRow("bad heartbeat") << "*x" << C::Invalid << "" << 0 << false;
    QTest::newRow("quit") << "Q" << C::Quit << "" << 0 << false;
    QTest::newRow("acquire short") << "MT+S3<;>S3" << C::Acquire << "S3" << 0 << false;
    QTest::newRow("acquire long") << "MT+L1234<;>L1234" << C::Acquire << "L1234" << 0 << false;
    QTest::newRow("acquire by roster") << "MT+S3<;>ELok 7" << C::Acquire << "S3" << 0 << false;
    QTest::newRow("acquire mismatch") << "MT+S3<;>S4" << C::Invalid << "S3" << 0 << false;
    QTest::newRow("acquire empty name") << "MT+S3<;>E" << C::Invalid << "S3" << 0 << false;
    QTest::newRow("acquire all") << "MT+*<;>*" << C::Invalid << "*" << 0 << false;
    QTest::newRow("release") << "MT-S3<;>r" << C::Release << "S3" << 0 << false;
    QTest::newRow("speed") << "MTAS3<;>V50" << C::Speed << "S3" << 50 << false;
    QTest::newRow("speed top") << "MTA*<;>V126" << C::Speed << "*" << 126 << false;
    QTest::newRow("speed beyond") << "MTAS3<;>V127" << C::Invalid << "S3" << 0 << false;
    QTest::newRow("emergency speed") << "MTAS3<;>V-1" << C::EmergencyStop << "S3" << 0 << false;
    QTest::newRow("other negative") << "MTAS3<;>V-2" << C::Invalid << "S3" << 0 << false;
    QTest::newRow("reverse") << "MTAS3<;>R0" << C::Direction << "S3" << 0 << false;
    QTest::newRow("forward") << "MTAS3<;>R1" << C::Direction << "S3" << 1 << false;
    QTest::newRow("forward any number") << "MTAS3<;>R5" << C::Direction << "S3" << 1 << false;
    // Digits of other scripts are numbers to QString; here they must not read as 0 or 5.
    QTest::newRow("arabic speed") << "MTAS3<;>V\u0665" << C::Invalid << "S3" << 0 << false;
    QTest::newRow("arabic direction") << "MTAS3<;>R\u0665" << C::Invalid << "S3" << 0 << false;
    QTest::newRow("arabic function") << "MTAS3<;>F1\u0661" << C::Invalid << "S3" << 0 << false;
    QTest::newRow("light press") << "MTAS3<;>F10" << C::Function << "S3" << 0 << true;
    QTest::newRow("F12 release") << "MTAS3<;>F012" << C::Function << "S3" << 12 << false;
    QTest::newRow("function beyond") << "MTAS3<;>F129" << C::Invalid << "S3" << 0 << false;
    QTest::newRow("stop") << "MTAS3<;>X" << C::EmergencyStop << "S3" << 0 << false;
    QTest::newRow("force on") << "MTAS3<;>f12" << C::ForceFunction << "S3" << 2 << true;
    QTest::newRow("latching") << "MTAS3<;>m02" << C::Momentary << "S3" << 2 << false;
    QTest::newRow("query") << "MTA*<;>qV" << C::Query << "*" << 0 << false;
    QTest::newRow("unknown query") << "MTA*<;>qX" << C::Invalid << "*" << 0 << false;
    QTest::newRow("no separator") << "MTAS3V5" << C::Invalid << "" << 0 << false;
    QTest::newRow("bad key") << "MTAX3<;>V5" << C::Invalid << "X3" << 0 << false;
    QTest::newRow("power on") << "PPA1" << C::TrackPower << "" << 1 << false;
    QTest::newRow("power off") << "PPA0" << C::TrackPower << "" << 0 << false;
    QTest::newRow("power unknown") << "PPA2" << C::Invalid << "" << 0 << false;
    QTest::newRow("toggle element") << "PTA2KT205" << C::Turnout << "" << 0 << false;
    QTest::newRow("close element") << "PTACKT205" << C::Turnout << "" << 1 << false;
    QTest::newRow("throw element") << "PTATKT205" << C::Turnout << "" << 2 << false;
    QTest::newRow("element, unknown action") << "PTAXKT205" << C::Invalid << "" << 0 << false;
    QTest::newRow("element without name") << "PTA2" << C::Invalid << "" << 0 << false;
    QTest::newRow("set route") << "PRA2KRZ1" << C::Route << "" << 0 << false;
    QTest::newRow("route, unknown action") << "PRAXKRZ1" << C::Invalid << "" << 0 << false;
    QTest::newRow("panel") << "PPX1" << C::Ignored << "" << 0 << false;
}

void WiThrottleTest::parseLine() {
    QFETCH(QString, line);
    QFETCH(WiThrottleCommand::Kind, kind);
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(bool, pressed);
    const WiThrottleCommand command = WiThrottleParser::parseLine(line);
    QCOMPARE(command.kind, kind);
    if (kind == WiThrottleCommand::Invalid)
        return;
    QCOMPARE(command.key, key);
    QCOMPARE(command.value, value);
    QCOMPARE(command.pressed, pressed);
    if (line.startsWith(QLatin1Char('M')))
        QCOMPARE(command.throttle, QLatin1Char('T'));
    if (kind == WiThrottleCommand::Turnout || kind == WiThrottleCommand::Route)
        QCOMPARE(command.text, line.mid(4));
}

void WiThrottleTest::linesAcrossReads() {
    WiThrottleParser parser;
    QVERIFY(parser.feed("NPho").isEmpty());
    const QList<WiThrottleCommand> commands = parser.feed("ne\r\nMTAS3<;>V1\n\nMTAS3<;>R");
    QCOMPARE(commands.size(), 2);
    QCOMPARE(commands[0].text, QStringLiteral("Phone"));
    QCOMPARE(commands[1].kind, WiThrottleCommand::Speed);
    QCOMPARE(parser.feed("0\n").value(0).kind, WiThrottleCommand::Direction);
}

void WiThrottleTest::overlongLine() {
    WiThrottleParser parser;
    QVERIFY(parser.feed(QByteArray(WiThrottleParser::kMaxLine, 'N') + '\n').size() == 1);
    QVERIFY(!parser.overflowed());
    // Without an end in sight the line is refused as soon as it passes the limit.
    parser.feed(QByteArray(WiThrottleParser::kMaxLine, 'N'));
    QVERIFY(!parser.overflowed());
    QVERIFY(parser.feed("NN").isEmpty());
    QVERIFY(parser.overflowed());
    QVERIFY(parser.feed("*\n").isEmpty());
}

// One rule for the roster and the acquire: the phone says "L" exactly where the frames use the
// long form, and reading the address back gives the decoder number.
void WiThrottleTest::addresses_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("decoder");
    QTest::addColumn<QString>("address");
    QTest::newRow("short") << "D" << 3 << "S3";
    QTest::newRow("last short frame") << "D" << 99 << "S99";
    QTest::newRow("first long frame") << "D" << 100 << "L100";
    QTest::newRow("long") << "D" << 1234 << "L1234";
    QTest::newRow("motorola has one byte") << "M" << 200 << "S200";
}

void WiThrottleTest::addresses() {
    QFETCH(QString, format);
    QFETCH(int, decoder);
    QFETCH(QString, address);
    Rig rig(false);
    korvat::test::useInterface(rig.state, format, false, QStringLiteral("1"), QStringLiteral("0"));
    QCOMPARE(wiThrottleAddress(decoder, rig.driving.longAddress(decoder)), address);
    QCOMPARE(decoderOfWiThrottleAddress(address).value_or(-1), decoder);
}

// Whole exchanges as the apps send them, each from a fresh connection: the lines the phone
// hears and the frames that reach the command station, byte for byte. Where each line comes
// from:
//   [ED-send]  Engine Driver, SendProcessorWiThrottle.java: sendThrottleName (N, HU),
//              sendAcquireLoco (M0+S3<;>E<roster name>, or the address twice without a name),
//              sendSpeed (M0A*<;>V..), sendEStop (M0A*<;>X), sendDirection (M0AS3<;>R..),
//              sendFunction (M0AS3<;>F<state><n>: press and release of every button),
//              sendRequestSpeedAndDir (M0A*<;>qV, M0A*<;>qR), sendReleaseLoco (M0-*<;>r),
//              sendHeartbeatStart (*+), sendDisconnect (Q).
//   [ED-stop]  Engine Driver's throttle screen: a long press of the stop button and the app
//              going to the background send speed -1 through sendSpeed.
//   [JMRI]     JMRI's WiThrottle protocol page, sections "Multi-throttle" (qs, qm, m, f) and
//              "Server info" (VN, HT, Ht, RL, PPA, *), as its reference server answers them.
void WiThrottleTest::replay_data() {
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<QByteArray>("frames");
    const QStringList s3 = acquired(QStringLiteral("S3"));
    const QByteArray speed63 = twice("E412000318ED");
    const QByteArray none;

    QTest::newRow("connect") << QStringList{} << greeting() << none;  // [JMRI]
    // The heartbeat time goes out with the greeting only, not again for every name. [ED-send]
    QTest::newRow("name and id") << QStringList{"NPixel", "HU1234abcd"} << greeting() << none;
    QTest::newRow("roster pick")  // [ED-send] sendAcquireLoco with the roster name
        << QStringList{"M0+S3<;>ELok 7"} << greeting() + s3 << none;
    // The name decides over the key: the speed goes to decoder 1234.
    QTest::newRow("roster pick finds the name first")
        << QStringList{"M0+S3<;>ELok 12", "M0A*<;>V63"} << greeting() + s3 + "M0AS3<;>V63"
        << twice("E412C4D218F8");
    QTest::newRow("roster pick unknown")  // neither the name nor the key is on the panel
        << QStringList{"M0+S5<;>EGeisterzug"}
        << greeting() + "HMLok Geisterzug ist nicht auf der Zugtastenleiste" << none;
    QTest::newRow("address unknown")  // [ED-send] address entry without a roster name
        << QStringList{"M0+S5<;>S5"} << greeting() + "HMLok S5 ist nicht auf der Zugtastenleiste"
        << none;
    QTest::newRow("long address") << QStringList{"M0+L1234<;>L1234"}
                                  << greeting() + acquired(QStringLiteral("L1234")) << none;
    // The frames address 100 in the long form; the phone's "S" or "L" names the same train.
    QTest::newRow("L100") << QStringList{"M0+L100<;>L100"}
                          << greeting() + acquired(QStringLiteral("L100")) << none;
    QTest::newRow("S100") << QStringList{"M0+S100<;>S100"}
                          << greeting() + acquired(QStringLiteral("S100")) << none;
    QTest::newRow("L3") << QStringList{"M0+L3<;>L3"} << greeting() + acquired(QStringLiteral("L3"))
                        << none;
    // Speed 63 of 126 is the throttle's slider at 64. [ED-send] sendSpeed
    QTest::newRow("speed") << QStringList{"M0+S3<;>ELok 7", "M0A*<;>V63"}
                           << greeting() + s3 + "M0AS3<;>V63" << speed63;
    // The decoder's emergency stop (speed code 1), direction kept. [ED-stop]
    QTest::newRow("V-1") << QStringList{"M0+S3<;>ELok 7", "M0A*<;>V63", "M0A*<;>V-1"}
                         << greeting() + s3 + "M0AS3<;>V63" + "M0AS3<;>V0"
                         << speed63 + twice("E412000301F4");
    QTest::newRow("X") << QStringList{"M0+S3<;>ELok 7", "M0A*<;>V63", "M0A*<;>X"}  // [ED-send]
                       << greeting() + s3 + "M0AS3<;>V63" + "M0AS3<;>V0"
                       << speed63 + twice("E412000301F4");
    // Engine Driver's heartbeat asks for speed and direction. [ED-send]
    QTest::newRow("qV qR") << QStringList{"M0+S3<;>ELok 7", "M0A*<;>V63", "M0A*<;>qV", "M0A*<;>qR"}
                           << greeting() + s3 + "M0AS3<;>V63" + "M0AS3<;>V63" + "M0AS3<;>R0"
                           << speed63;
    QStringList momentary = greeting() + s3 + "M0AS3<;>s2";
    for (int k = 0; k <= 12; ++k) momentary << QStringLiteral("M0AS3<;>m%1%2").arg(k == 2).arg(k);
    QTest::newRow("qs qm") << QStringList{"M0+S3<;>ELok 7", "M0A*<;>qs", "M0A*<;>qm"}  // [JMRI]
                           << momentary << none;
    // The horn sounds while the button is held. [ED-send] sendFunction
    QTest::newRow("F2 press and release")
        << QStringList{"M0+S3<;>ELok 7", "M0AS3<;>F12", "M0AS3<;>F02"}
        << greeting() + s3 + "M0AS3<;>F12" + "M0AS3<;>F02"
        << twice("E420000302C5") + twice("E420000300C7");
    QTest::newRow("F1 latches")  // two presses: on, then off
        << QStringList{"M0+S3<;>ELok 7", "M0AS3<;>F11", "M0AS3<;>F01", "M0AS3<;>F11", "M0AS3<;>F01"}
        << greeting() + s3 + "M0AS3<;>F11" + "M0AS3<;>F01"
        << twice("E420000301C6") + twice("E420000300C7");
    QTest::newRow("force and latching choice")  // [JMRI] f and m
        << QStringList{"M0+S3<;>ELok 7", "M0AS3<;>m02", "M0AS3<;>F12", "M0AS3<;>F02", "M0AS3<;>f04"}
        << greeting() + s3 + "M0AS3<;>m02" + "M0AS3<;>F12" << twice("E420000302C5");
    // F13 and up reach no command station: the button goes back off, said once.
    QTest::newRow("F13") << QStringList{"M0+S3<;>ELok 7", "M0AS3<;>F113", "M0AS3<;>F013",
                                        "M0AS3<;>F120"}
                         << greeting() + s3 + "M0AS3<;>F013" +
                                "HMDie Zentrale schaltet nur Licht und F1 bis F12" +
                                "M0AS3<;>F013" + "M0AS3<;>F020"
                         << none;
    // Forward on the phone is bit 7 set, as decoders take it; any number but 0 is forward.
    QTest::newRow("direction both ways")  // [ED-send] sendDirection
        << QStringList{"M0+S3<;>ELok 7", "M0AS3<;>R1", "M0AS3<;>R0", "M0AS3<;>R5"}
        << greeting() + s3 + "M0AS3<;>R1" + "M0AS3<;>R0" + "M0AS3<;>R1"
        << twice("E41200038075") + twice("E412000300F5") + twice("E41200038075");
    QTest::newRow("arabic digits")  // read as nothing, never as 0 or 5
        << QStringList{"M0+S3<;>ELok 7", "M0A*<;>V\u0665", "M0AS3<;>R\u0665", "M0AS3<;>F1\u0661"}
        << greeting() + s3 << none;
    QTest::newRow("release all")  // [ED-send] sendReleaseLoco; released trains stay as they are
        << QStringList{"M0+S3<;>ELok 7", "M0+L1234<;>L1234", "M0-*<;>r", "M0A*<;>V63"}
        << greeting() + s3 + acquired(QStringLiteral("L1234")) + "M0-S3<;>" + "M0-L1234<;>" << none;
    QTest::newRow("power not allowed")  // [ED-send] sendPower, without the user's consent
        << QStringList{"PPA0"}
        << greeting() + WiThrottleServer::kPowerNotAllowed.toUtf8().constData() + "PPA2" << none;
}

void WiThrottleTest::replay() {
    QFETCH(QStringList, said);
    QFETCH(QStringList, heard);
    QFETCH(QByteArray, frames);
    Rig rig;
    QVERIFY(rig.server.start(0));
    Phone phone;
    QVERIFY(phone.connectTo(rig.server.port()));
    phone.sayAll(said);
    QCOMPARE(phone.answers(), heard);
    QCOMPARE(rig.wire(int(frames.size() / 2)), frames);
    QCOMPARE(rig.pty.readPending().toHex().toUpper(), QByteArray());
}

// Some apps fail on a missing roster: an empty panel is an empty list, and so are a layout
// without elements and one without routes.
void WiThrottleTest::emptyRoster() {
    Rig rig(false);
    QVERIFY(rig.server.start(0));
    Phone phone;
    QVERIFY(phone.connectTo(rig.server.port()));
    const QStringList heard = phone.lines(10);
    QCOMPARE(heard.value(3), QStringLiteral("RL0"));
    QCOMPARE(heard.value(6), QStringLiteral("PTL"));
    QCOMPARE(heard.value(8), QStringLiteral("PRL"));
}

namespace {

const PhoneLayout::Entry kTurnout{"KT205", "Weiche Nr. 1", 1};
const PhoneLayout::Entry kSignal{"KT307", "Hauptsignal Nr. 3", 0};
const PhoneLayout::Entry kRoute{"KRZ1", "Zugfahrstr 1: Hauptsignal Nr. 2 - Hauptsignal Nr. 6", 0};
const QString kLayoutLists[] = {
    QStringLiteral("PTL]\\[KT205}|{Weiche Nr. 1}|{2]\\[KT307}|{Hauptsignal Nr. 3}|{1"),
    QStringLiteral("PRL]\\[KRZ1}|{Zugfahrstr 1: Hauptsignal Nr. 2 - Hauptsignal Nr. 6}|{4")};

// The greeting of a layout with a turnout in position 1, a signal showing no position and a
// route that is not set.
QStringList layoutGreeting() {
    QStringList lines = greeting();
    lines[6] = kLayoutLists[0];
    lines[8] = kLayoutLists[1];
    return lines;
}

}  // namespace

// Elements and routes as the apps list and switch them; what reaches the layout is what the
// program's switching and route setting were asked, and their messages come back as "HM".
//   [JMRI]     JMRI's WiThrottle protocol page, sections "Turnout Commands" (PTT titles, PTL
//              entries "system name}|{user name}|{state", PTA with C, T or 2 and the system
//              name; the state lines PTA<state><name>) and "Route Commands" (PRT, PRL, PRA2).
//   [ED-send]  Engine Driver, SendProcessorWiThrottle.java: sendTurnout (PTA<action><name>),
//              sendRoute (PRA2<name>).
//   [ED-resp]  Engine Driver, ResponseProcessorWiThrottle.java: the turnout and route lists
//              and state lines it reads.
void WiThrottleTest::layoutReplay_data() {
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("allowed");
    const QStringList none;
    const QString refusal =
        QStringLiteral("Eine solche Zugfahrstraße existiert nicht, bitte neu eingeben!");

    QTest::newRow("lists") << none << layoutGreeting() << none << true << none
                           << true;  // [ED-resp]
    QTest::newRow("throw")           // [ED-send] sendTurnout
        << QStringList{"PTATKT205"} << layoutGreeting() + "PTA4KT205" << QStringList{"KT205 2"}
        << true << none << true;
    // Asked again for the position it has: switched again, nothing new to tell.
    QTest::newRow("close") << QStringList{"PTACKT205"} << layoutGreeting() << QStringList{"KT205 1"}
                           << true << none << true;
    QTest::newRow("toggle from position 1")  // [JMRI] action 2
        << QStringList{"PTA2KT205"} << layoutGreeting() + "PTA4KT205" << QStringList{"KT205 2"}
        << true << none << true;
    QTest::newRow("toggle without a position")
        << QStringList{"PTA2KT307"} << layoutGreeting() + "PTA2KT307" << QStringList{"KT307 1"}
        << true << none << true;
    // The program's own message, and the element's state again so the button shows the layout.
    QTest::newRow("refused with the program's word")
        << QStringList{"PTATKT205"} << layoutGreeting() + "HMDie Adresse ist zu groß" + "PTA2KT205"
        << QStringList{"KT205 2"} << false << QStringList{"Die Adresse ist zu groß"} << true;
    QTest::newRow("not switched, nothing said")
        << QStringList{"PTATKT205"}
        << layoutGreeting() + "HMWeiche Nr. 1 wurde nicht geschaltet" + "PTA2KT205"
        << QStringList{"KT205 2"} << false << none << true;
    QTest::newRow("unknown element")
        << QStringList{"PTATKT999"} << layoutGreeting() + "HMDas Element KT999 gibt es nicht"
        << none << true << none << true;
    QTest::newRow("elements not allowed")
        << QStringList{"PTATKT205"}
        << layoutGreeting() + WiThrottleServer::kElementsNotAllowed.toUtf8().constData() +
               "PTA2KT205"
        << none << true << none << false;
    QTest::newRow("set route")  // [ED-send] sendRoute
        << QStringList{"PRA2KRZ1"} << layoutGreeting() + "PRA2KRZ1" << QStringList{"KRZ1"} << true
        << none << true;
    // A warning of a route that was set anyway reaches the phone as well.
    QTest::newRow("set route with a warning")
        << QStringList{"PRA2KRZ1"}
        << layoutGreeting() + "HMAchtung, ein Gleis im Fahrweg ist bereits belegt!" + "PRA2KRZ1"
        << QStringList{"KRZ1"} << true
        << QStringList{"Achtung, ein Gleis im Fahrweg ist bereits belegt!"} << true;
    QTest::newRow("route refused")
        << QStringList{"PRA2KRZ1"}
        << layoutGreeting() + ("HM" + refusal).toUtf8().constData() + "PRA4KRZ1"
        << QStringList{"KRZ1"} << false << QStringList{refusal} << true;
    QTest::newRow("unknown route")
        << QStringList{"PRA2KRZ9"} << layoutGreeting() + "HMDie Fahrstraße KRZ9 gibt es nicht"
        << none << true << none << true;
    QTest::newRow("routes not allowed")
        << QStringList{"PRA2KRZ1"}
        << layoutGreeting() + WiThrottleServer::kRoutesNotAllowed.toUtf8().constData() + "PRA4KRZ1"
        << none << true << none << false;
}

void WiThrottleTest::layoutReplay() {
    QFETCH(QStringList, said);
    QFETCH(QStringList, heard);
    QFETCH(QStringList, asked);
    QFETCH(bool, done);
    QFETCH(QStringList, messages);
    QFETCH(bool, allowed);
    Rig rig;
    rig.layout.shownElements = {kTurnout, kSignal};
    rig.layout.shownRoutes = {kRoute};
    rig.layout.next = {done, messages};
    rig.settings.store(settingskeys::WiThrottlePhoneElements, allowed);
    rig.settings.store(settingskeys::WiThrottlePhoneRoutes, allowed);
    QVERIFY(rig.server.start(0));
    Phone phone;
    QVERIFY(phone.connectTo(rig.server.port()));
    phone.sayAll(said);
    QCOMPARE(phone.answers(), heard);
    QCOMPARE(rig.layout.asked, asked);
}

// What changes on the layout, by a phone or on this computer, every phone hears once; a layout
// with other elements or routes is announced whole.
void WiThrottleTest::layoutChangeReachesEveryPhone() {
    Rig rig;
    rig.layout.shownElements = {kTurnout, kSignal};
    rig.layout.shownRoutes = {kRoute};
    rig.layout.next.done = true;
    QVERIFY(rig.server.start(0));
    Phone first;
    Phone second;
    QVERIFY(first.connectTo(rig.server.port()));
    QVERIFY(second.connectTo(rig.server.port()));
    QCOMPARE(first.answers(), layoutGreeting());
    QCOMPARE(second.answers(), layoutGreeting());

    first.say("PTATKT205");
    QCOMPARE(first.answers(), QStringList{"PTA4KT205"});
    QCOMPARE(second.answers(), QStringList{"PTA4KT205"});

    // The window switches the signal and sets the route: one look after both.
    rig.layout.shownElements[1].state = 2;
    rig.layout.shownRoutes[0].state = 1;
    rig.server.layoutChanged();
    rig.server.layoutChanged();
    QCOMPARE(first.answers(), (QStringList{"PTA4KT307", "PRA2KRZ1"}));
    QCOMPARE(second.answers(), (QStringList{"PTA4KT307", "PRA2KRZ1"}));

    // Another layout was opened.
    rig.layout.shownElements = {kSignal};
    rig.layout.shownRoutes = {};
    rig.server.layoutChanged();
    const QStringList whole{"PTL]\\[KT307}|{Hauptsignal Nr. 3}|{1", "PRL"};
    QCOMPARE(first.answers(), whole);
    QCOMPARE(second.answers(), whole);
}

// Märklin-Motorola has no emergency speed step: the interface's stop command for the one
// locomotive, and the phone sees only the functions the interface switches.
void WiThrottleTest::motorolaPhoneStop() {
    Rig rig;
    korvat::test::useInterface(rig.state, QStringLiteral("M"), false, QStringLiteral("1"),
                               QStringLiteral("0"));
    QVERIFY(rig.server.start(0));
    Phone phone;
    QVERIFY(phone.connectTo(rig.server.port()));
    phone.sayAll({"M0+S3<;>S3", "M0A*<;>V-1"});
    const QStringList heard = phone.answers();
    QVERIFY2(heard.contains(QStringLiteral("M0LS3<;>]\\[Licht]\\[F1]\\[F2]\\[F3]\\[F4")),
             qPrintable(heard.join(QLatin1Char('\n'))));
    QVERIFY(!heard.contains(QStringLiteral("M0AS3<;>F05")));
    QCOMPARE(rig.wire(2), QByteArray("0003"));
    QCOMPARE(rig.panel.IstGeschw[6], QStringLiteral("0"));
}

// The phone quits: its train stops with a normal stop, as the window's own slider would.
// [ED-send] sendDisconnect
void WiThrottleTest::quitStopsTheTrain() {
    Rig rig;
    QVERIFY(rig.server.start(0));
    Phone phone;
    QVERIFY(phone.connectTo(rig.server.port()));
    phone.sayAll({"M0+S3<;>ELok 7", "M0A*<;>V63", "Q"});
    QCOMPARE(phone.linesUntilClosed(), greeting() + acquired(QStringLiteral("S3")) + "M0AS3<;>V63");
    QCOMPARE(rig.wire(24), twice("E412000318ED") + twice("E412000300F5"));
    QCOMPARE(rig.server.clientCount(), 0);
    QVERIFY(rig.server.isListening());
}

void WiThrottleTest::panelChangeReachesThePhone() {
    Rig rig;
    QVERIFY(rig.server.start(0));
    Phone phone;
    QVERIFY(phone.connectTo(rig.server.port()));
    phone.say("MT+L1234<;>L1234");
    QCOMPARE(phone.answers(), greeting() + acquired(QStringLiteral("L1234"), QStringLiteral("T")));
    // The throttle window shows the train: the phone's light shows there as well.
    loadThrottle(rig.panel, 12, true, rig.throttle);
    QSignalSpy followed(&rig.driving, &SlotDriving::throttleChanged);
    phone.say("MTAL1234<;>F10");
    QCOMPARE(phone.lines(1), QStringList{"MTAL1234<;>F10"});
    QVERIFY(rig.throttle.Licht);
    QCOMPARE(followed.count(), 1);
    // What another throttle does on the panel reaches the phone.
    QVERIFY(rig.driving.setSpeed(12, 128));
    QCOMPARE(phone.lines(1), QStringList{"MTAL1234<;>V126"});
    QCOMPARE(rig.throttle.Regler, 128);
    QVERIFY(rig.driving.setDirection(12, true));
    QCOMPARE(phone.lines(1), QStringList{"MTAL1234<;>R1"});
}

// The choice a phone makes for a train holds for the next phone and the next program start,
// for this user only; other trains keep the horn momentary.
void WiThrottleTest::momentaryChoiceIsKeptPerUser() {
    Rig rig;
    QVERIFY(rig.server.start(0));
    QCOMPARE(rig.server.momentaryFunctions(3), QSet<int>{2});
    Phone first;
    Phone second;
    QVERIFY(first.connectTo(rig.server.port()));
    QVERIFY(second.connectTo(rig.server.port()));
    first.sayAll({"M0+S3<;>S3", "M0+S100<;>S100"});
    second.say("M1+L3<;>L3");
    first.answers();
    second.answers();
    first.sayAll({"M0AS3<;>m15", "M0AS3<;>m02"});
    QCOMPARE(first.answers(), (QStringList{"M0AS3<;>m15", "M0AS3<;>m02"}));
    QCOMPARE(second.answers(), (QStringList{"M1AL3<;>m15", "M1AL3<;>m02"}));
    QCOMPARE(rig.server.momentaryFunctions(3), QSet<int>{5});
    QCOMPARE(rig.settings.value(QStringLiteral("WiThrottle"), QStringLiteral("Momentary3")),
             QVariant(QStringLiteral("5")));
    QCOMPARE(rig.server.momentaryFunctions(100), QSet<int>{2});
    // A server of the same user starts with the choice.
    WiThrottleServer again{rig.panel, rig.driving, rig.layout, rig.clock, rig.settings};
    QCOMPARE(again.momentaryFunctions(3), QSet<int>{5});
}

void WiThrottleTest::badInputDoesNoHarm() {
    Rig rig;
    QVERIFY(rig.server.start(0));
    Phone phone;
    QVERIFY(phone.connectTo(rig.server.port()));
    phone.sayAll({"MTAS3<;>V50", "XYZZY", "MTAS3<;>V9999", "M0+*<;>*", "PPA"});
    QCOMPARE(phone.answers(), greeting());
    QCOMPARE(rig.panel.IstGeschw[6], QStringLiteral("0"));
    QVERIFY(rig.pty.read(1, 100).isEmpty());
    // A line beyond 4 KiB closes this client only.
    phone.say(QByteArray(WiThrottleParser::kMaxLine + 1, 'N'));
    QVERIFY(phone.closedByServer());
    QCOMPARE(rig.server.clientCount(), 0);
    QVERIFY(rig.server.isListening());
}

// A phone that goes silent has its trains stopped at once, whether it asked for heartbeats or
// only holds a train; it keeps them for two more beats and then loses the connection. Only a
// whole line counts as a sign of life.
void WiThrottleTest::silentPhoneIsStoppedThenDropped_data() {
    QTest::addColumn<bool>("heartbeatAsked");
    QTest::addColumn<bool>("partialBeat");
    QTest::newRow("asked for heartbeats") << true << false;
    QTest::newRow("holds a train only") << false << false;
    QTest::newRow("half a line is no beat") << true << true;
}

void WiThrottleTest::silentPhoneIsStoppedThenDropped() {
    QFETCH(bool, heartbeatAsked);
    QFETCH(bool, partialBeat);
    constexpr qint64 beat = WiThrottleServer::kHeartbeatSeconds * 1000;
    Rig rig;
    QVERIFY(rig.server.start(0));
    Phone phone;
    QVERIFY(phone.connectTo(rig.server.port()));
    if (heartbeatAsked)
        phone.say("*+");  // [ED-send] sendHeartbeatStart
    phone.sayAll({"M0+S3<;>ELok 7", "M0A*<;>V63"});
    phone.answers();
    rig.pty.readPending();
    rig.clock.advance(beat - 1);
    if (partialBeat) {
        phone.socket.write("*");
        phone.socket.flush();
        Phone other;  // its exchange lets the server read the half line first
        QVERIFY(other.connectTo(rig.server.port()));
        other.answers();
        other.say("Q");
        QVERIFY(other.closedByServer());
    }
    rig.clock.advance(1);
    rig.server.checkHeartbeats();
    QCOMPARE(rig.pty.readPending(), QByteArray());
    // One beat missed: the decoder's emergency stop, the phone still connected and told.
    rig.clock.advance(1);
    rig.server.checkHeartbeats();
    QCOMPARE(rig.wire(12), twice("E412000301F4"));
    QCOMPARE(rig.panel.IstGeschw[6], QStringLiteral("0"));
    QCOMPARE(phone.lines(1), QStringList{"M0AS3<;>V0"});
    QCOMPARE(rig.server.clientCount(), 1);
    // Stopped once only; after three beats of silence the connection goes.
    rig.clock.advance(beat * (WiThrottleServer::kBeatsBeforeClosing - 1) - 1);
    rig.server.checkHeartbeats();
    QCOMPARE(rig.server.clientCount(), 1);
    QCOMPARE(rig.pty.readPending(), QByteArray());
    rig.clock.advance(1);
    rig.server.checkHeartbeats();
    QCOMPARE(rig.server.clientCount(), 0);
    QVERIFY(phone.closedByServer());
}

// Back before the connection goes: the phone drives on without acquiring again.
void WiThrottleTest::phoneComesBackAfterAMissedBeat() {
    Rig rig;
    QVERIFY(rig.server.start(0));
    Phone phone;
    QVERIFY(phone.connectTo(rig.server.port()));
    phone.sayAll({"*+", "M0+S3<;>ELok 7", "M0A*<;>V63"});
    phone.answers();
    rig.pty.readPending();
    rig.clock.advance(WiThrottleServer::kHeartbeatSeconds * 1000 + 1);
    rig.server.checkHeartbeats();
    QCOMPARE(phone.lines(1), QStringList{"M0AS3<;>V0"});
    rig.pty.readPending();
    phone.sayAll({"*", "M0A*<;>V63"});
    QCOMPARE(phone.answers(), QStringList{"M0AS3<;>V63"});
    QCOMPARE(rig.wire(12), twice("E412000318ED"));
    // The beat counts from the return: one more beat of silence stops it again.
    rig.clock.advance(WiThrottleServer::kHeartbeatSeconds * 1000 + 1);
    rig.server.checkHeartbeats();
    QCOMPARE(rig.wire(12), twice("E412000301F4"));
    QCOMPARE(rig.server.clientCount(), 1);
}

// A client that asks and never reads must not fill the memory: beyond 64 KiB of unsent
// answers it is dropped, and its train stops.
void WiThrottleTest::clientThatNeverReadsIsDropped() {
    Rig rig;
    QVERIFY(rig.server.start(0));
    Phone phone;
    QVERIFY(phone.connectTo(rig.server.port()));
    phone.sayAll({"M0+S3<;>ELok 7", "M0A*<;>V63"});
    phone.answers();
    rig.pty.readPending();
    phone.socket.setReadBufferSize(1024);
    QByteArray queries;
    for (int i = 0; i < 1000; ++i) queries += "M0A*<;>qm\n";
    // Each query brings 13 answers; the kernel's buffers take some megabytes first.
    for (int round = 0; round < 2000 && rig.server.clientCount() == 1; ++round) {
        if (phone.socket.state() == QAbstractSocket::ConnectedState &&
            phone.socket.bytesToWrite() < 100000)
            phone.socket.write(queries);
        QCoreApplication::processEvents();
    }
    QCOMPARE(rig.server.clientCount(), 0);
    QCOMPARE(rig.wire(12), twice("E412000300F5"));
    QVERIFY(rig.server.isListening());
}

// Beyond 32 phones the next one hears why and is closed; the server keeps accepting.
void WiThrottleTest::clientCountIsCapped() {
    Rig rig;
    QVERIFY(rig.server.start(0));
    std::vector<std::unique_ptr<Phone>> phones;
    for (int i = 0; i < WiThrottleServer::kMaxClients; ++i) {
        phones.push_back(std::make_unique<Phone>());
        QVERIFY(phones.back()->connectTo(rig.server.port()));
        QCOMPARE(phones.back()->lines(1), QStringList{"VN2.0"});
    }
    QCOMPARE(rig.server.clientCount(), WiThrottleServer::kMaxClients);
    Phone refused;
    QVERIFY(refused.connectTo(rig.server.port()));
    QCOMPARE(refused.linesUntilClosed(), QStringList{WiThrottleServer::kTooManyClients});
    QCOMPARE(rig.server.clientCount(), WiThrottleServer::kMaxClients);
    phones.front()->say("Q");
    QVERIFY(phones.front()->closedByServer());
    Phone next;
    QVERIFY(next.connectTo(rig.server.port()));
    QCOMPARE(next.answers(), greeting());
}

void WiThrottleTest::twoPhones() {
    Rig rig;
    QVERIFY(rig.server.start(0));
    Phone first;
    Phone second;
    QVERIFY(first.connectTo(rig.server.port()));
    QVERIFY(second.connectTo(rig.server.port()));
    first.say("MT+S3<;>S3");
    second.say("MT+S3<;>S3");
    first.answers();
    second.answers();
    second.say("MTAS3<;>V63");
    QCOMPARE(first.lines(1), QStringList{"MTAS3<;>V63"});
    QCOMPARE(second.lines(1), QStringList{"MTAS3<;>V63"});
    // The horn held on one phone shows on the other phone too.
    second.say("MTAS3<;>F12");
    QCOMPARE(first.lines(1), QStringList{"MTAS3<;>F12"});
    second.say("MTAS3<;>F02");
    QCOMPARE(first.lines(1), QStringList{"MTAS3<;>F02"});
    second.lines(2);
    rig.pty.readPending();
    // The first phone goes away: the train it held stops, the second phone sees it.
    first.socket.abort();
    QCOMPARE(second.lines(1), QStringList{"MTAS3<;>V0"});
    QCOMPARE(rig.wire(12), twice("E412000300F5"));
    QCOMPARE(rig.server.clientCount(), 1);
}

// With the user's consent a phone switches the track power through the menu's own commands;
// every phone hears the new state, whoever switched.
void WiThrottleTest::phoneSwitchesTrackPower_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");
    QTest::newRow("on") << QByteArray("PPA1") << "PPA1" << LayoutPower::kPowerOnMessage;
    // Power off closes the train key panel and says so, as the menu's command does.
    QTest::newRow("off") << QByteArray("PPA0") << "PPA0"
                         << LayoutPower::kPowerOffMessage + u'\n' + LayoutPower::kPanelClosedLine;
}

void WiThrottleTest::phoneSwitchesTrackPower() {
    QFETCH(QByteArray, line);
    QFETCH(QString, state);
    QFETCH(QString, message);
    Rig rig;
    LayoutPower power{rig.link, rig.station};
    connectTrackPower(rig.server, power, rig.settings);
    rig.settings.store(settingskeys::WiThrottlePhonePower, true);
    QVERIFY(rig.server.start(0));
    Phone phone;
    Phone watcher;
    QVERIFY(phone.connectTo(rig.server.port()));
    QVERIFY(watcher.connectTo(rig.server.port()));
    // The greeting tells the power as the menu's marks have it.
    QCOMPARE(phone.lines(int(greeting().size())).value(4), power.Ausfeld() == QLatin1String("an")
                                                               ? QStringLiteral("PPA1")
                                                               : QStringLiteral("PPA0"));
    watcher.lines(int(greeting().size()));
    phone.say(line);
    QCOMPARE(phone.lines(1), QStringList{state});
    QCOMPARE(watcher.lines(1), QStringList{state});
    QVERIFY(rig.prompts.messages().contains(message));
    // The menu's command reaches the phones the same way.
    line == "PPA1" ? power.allesAus() : power.allesEin();
    QCOMPARE(watcher.lines(1), QStringList{line == "PPA1" ? "PPA0" : "PPA1"});
}

void WiThrottleTest::options_data() {
    QTest::addColumn<bool>("tick");  // both check boxes clicked
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("failure");  // what starting the server reports
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("status");
    QTest::newRow("switched on") << true << "12091"
                                 << "" << true << true << "";
    QTest::newRow("left off") << false << "12090"
                              << "" << true << true << "";
    QTest::newRow("port taken") << true << "12092"
                                << "belegt" << true << false << "belegt";
    QTest::newRow("privileged port") << true << "80"
                                     << "" << false << false << WiThrottleOptionsForm::kBadPort;
    QTest::newRow("no number") << true << "zwölf"
                               << "" << false << false << WiThrottleOptionsForm::kBadPort;
}

void WiThrottleTest::options() {
    QFETCH(bool, tick);
    QFETCH(QString, port);
    QFETCH(QString, failure);
    QFETCH(bool, stored);
    QFETCH(bool, closed);
    QFETCH(QString, status);
    MemorySettingsStore settings;
    int applied = 0;
    WiThrottleOptionsForm form(settings, [&] {
        ++applied;
        return failure;
    });
    // Off, 12090 and no power switching until the user says otherwise.
    QVERIFY(!form.control(QStringLiteral("Eingeschaltet")).checked);
    QVERIFY(!form.control(QStringLiteral("Fahrspannung")).checked);
    QCOMPARE(form.control(QStringLiteral("Port")).text, QStringLiteral("12090"));
    QSignalSpy closing(&form, &Form::closeRequested);
    if (tick) {
        QVERIFY(form.press(QStringLiteral("Eingeschaltet")));
        QVERIFY(form.press(QStringLiteral("Fahrspannung")));
    }
    QVERIFY(form.set(QStringLiteral("Port"), port));
    QVERIFY(form.press(QStringLiteral("OK")));
    QCOMPARE(applied, stored ? 1 : 0);
    QCOMPARE(closing.count(), closed ? 1 : 0);
    QCOMPARE(form.control(QStringLiteral("Status")).caption, status);
    QCOMPARE(WiThrottleOptionsForm::enabled(settings), stored && tick);
    QCOMPARE(WiThrottleOptionsForm::port(settings), stored ? port.toInt() : 12090);
    QCOMPARE(WiThrottleOptionsForm::phonesSwitchPower(settings), stored && tick);
}

// The interface list offers every interface of the computer after "all"; the choice is kept per
// user by the interface's name, and a stored interface that is gone stays chosen.
void WiThrottleTest::optionsInterface_data() {
    QTest::addColumn<QString>("stored");  // nothing stored: the default
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("chosen");  // empty: the user leaves the list alone
    QTest::addColumn<QString>("kept");
    const QString all = WiThrottleOptionsForm::kAllInterfaces;
    const QString eth0 = QStringLiteral("eth0 (192.168.1.20, 10.0.0.5)");
    QTest::newRow("all by default") << "" << all << ""
                                    << "";
    QTest::newRow("one chosen") << "" << all << eth0 << "eth0";
    QTest::newRow("stored one shown") << "eth0" << eth0 << ""
                                      << "eth0";
    QTest::newRow("back to all") << "eth0" << eth0 << all << "";
    QTest::newRow("interface without address") << "" << all << "tun0"
                                               << "tun0";
    QTest::newRow("interface gone") << "wlan1"
                                    << "wlan1 (nicht vorhanden)"
                                    << ""
                                    << "wlan1";
    QTest::newRow("gone, then another") << "wlan1"
                                        << "wlan1 (nicht vorhanden)"
                                        << "lo (127.0.0.1)"
                                        << "lo";
}

void WiThrottleTest::optionsInterface() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, chosen);
    QFETCH(QString, kept);
    MemorySettingsStore settings;
    if (!stored.isEmpty())
        settings.store(settingskeys::WiThrottleInterface, stored);
    WiThrottleOptionsForm form(settings, [] { return QString(); });
    form.setInterfaceSource([] {
        return QList<NetworkInterfaceChoice>{
            {"lo", {"127.0.0.1"}}, {"eth0", {"192.168.1.20", "10.0.0.5"}}, {"tun0", {}}};
    });
    form.load();
    const QString list = QStringLiteral("Netzwerk");
    QCOMPARE(form.control(list).items.mid(0, 4),
             (QStringList{WiThrottleOptionsForm::kAllInterfaces, "lo (127.0.0.1)",
                          "eth0 (192.168.1.20, 10.0.0.5)", "tun0"}));
    QCOMPARE(form.control(list).text, shown);
    if (!chosen.isEmpty())
        QVERIFY(form.set(list, chosen));
    QVERIFY(form.press(QStringLiteral("OK")));
    QCOMPARE(WiThrottleOptionsForm::interfaceName(settings), kept);
}

// Without a daemon the window tells the user what to type on the phone.
void WiThrottleTest::announcementText_data() {
    using State = ServiceAnnouncer::State;
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("text");
    const QStringList two{"192.168.1.20", "10.0.0.5"};
    const QString byHand = QStringLiteral(
        "Am Handy bitte die Adresse 192.168.1.20 oder 10.0.0.5 und den Port 12090 eingeben.");
    QTest::newRow("announced") << int(State::Announced) << two
                               << "Handys finden den Server im Netz als \"Korvat4W auf stw\".";
    QTest::newRow("no daemon")
        << int(State::NoDaemon) << two
        << "Auf diesem Rechner läuft kein Avahi-Dienst: Handys finden den Server nicht von "
           "selbst. " +
               byHand;
    QTest::newRow("no address")
        << int(State::NoDaemon) << QStringList{}
        << "Auf diesem Rechner läuft kein Avahi-Dienst: Handys finden den Server nicht von "
           "selbst. Dieser Rechner hat keine Netzwerkadresse.";
    QTest::newRow("built without Avahi")
        << int(State::NotBuilt) << two
        << "Dieses Programm kann den Server nicht im Netz bekannt geben. " + byHand;
    QTest::newRow("off") << int(State::Off) << two << "Der Server ist ausgeschaltet.";
}

void WiThrottleTest::announcementText() {
    QFETCH(int, state);
    QFETCH(QStringList, addresses);
    QFETCH(QString, text);
    QCOMPARE(WiThrottleOptionsForm::announcementText(state, QStringLiteral("Korvat4W auf stw"),
                                                     12090, addresses),
             text);
}

void WiThrottleTest::programFollowsTheSettings() {
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    Program program{prompts, clock, settings};
    QVERIFY(!program.withrottle.isListening());
    // A port that was free a moment ago.
    quint16 free = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::Any, 0));
        free = probe.serverPort();
    }
    settings.store(settingskeys::WiThrottleOn, true);
    settings.store(settingskeys::WiThrottlePort, int(free));
    QCOMPARE(program.applyWiThrottle(), QString());
    QVERIFY(program.withrottle.isListening());
    QCOMPARE(program.withrottle.port(), free);
    // A second program on the same port cannot listen and says so.
    MemorySettingsStore sameSettings;
    sameSettings.store(settingskeys::WiThrottleOn, true);
    sameSettings.store(settingskeys::WiThrottlePort, int(free));
    Program second{prompts, clock, sameSettings};
    QVERIFY(!second.withrottle.isListening());
    QVERIFY(second.applyWiThrottle().contains(QString::number(free)));
    settings.store(settingskeys::WiThrottleOn, false);
    QCOMPARE(program.applyWiThrottle(), QString());
    QVERIFY(!program.withrottle.isListening());
}

// Limited to one interface, the server listens on that interface's address only; an interface
// without an IPv4 address (or none of that name) keeps the server off and says why.
void WiThrottleTest::programListensOnTheChosenInterface() {
    QString loopback;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        if (interface.flags().testFlag(QNetworkInterface::IsLoopBack))
            loopback = interface.name();
    }
    if (loopback.isEmpty())
        QSKIP("this computer has no loopback interface");
    quint16 free = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::Any, 0));
        free = probe.serverPort();
    }
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    settings.store(settingskeys::WiThrottleOn, true);
    settings.store(settingskeys::WiThrottlePort, int(free));
    settings.store(settingskeys::WiThrottleInterface, loopback);
    Program program{prompts, clock, settings};
    QVERIFY(program.withrottle.isListening());
    QCOMPARE(program.withrottle.address(), QHostAddress(QHostAddress::LocalHost));
    Phone phone;
    QVERIFY(phone.connectTo(free));
    QCOMPARE(phone.lines(1), QStringList{"VN2.0"});
    // The window names no address of another interface for the phone to type in.
    const QString shown = program.withrottleOptions.control(QStringLiteral("Bekanntgabe")).caption;
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress& address : addresses) {
        if (!address.isLoopback())
            QVERIFY2(!shown.contains(address.toString()), qPrintable(shown));
    }

    settings.store(settingskeys::WiThrottleInterface, QStringLiteral("keinnetz0"));
    QCOMPARE(
        program.applyWiThrottle(),
        QStringLiteral(
            "Die Netzwerkschnittstelle keinnetz0 hat keine IPv4-Adresse: der Server läuft nicht"));
    QVERIFY(!program.withrottle.isListening());

    settings.store(settingskeys::WiThrottleInterface, QString());
    QCOMPARE(program.applyWiThrottle(), QString());
    QCOMPARE(program.withrottle.address(), QHostAddress(QHostAddress::Any));
}

QTEST_GUILESS_MAIN(WiThrottleTest)
#include "test_withrottle.moc"
