// Phone throttles over the network: the WiThrottle line parser, and a client on a socket driving
// the panel's trains with the frames checked byte for byte on a pseudo-terminal.
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "app/program.h"
#include "base/appstate.h"
#include "base/settingsstore.h"
#include "driving/slotdriving.h"
#include "driving/throttlestate.h"
#include "driving/withrottleoptionsform.h"
#include "driving/withrottleprotocol.h"
#include "driving/withrottleserver.h"
#include "station/commandstation.h"
#include "station/deviceserialport.h"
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

// The panel with two trains, the command station on a pseudo-terminal and the server on a free
// port of this machine.
struct Rig {
    PtyPair pty;
    DeviceSerialPort port;
    AppState state;
    FakeClock clock;
    ScriptedPrompts prompts;
    StationLink link{state, port, clock, prompts};
    LayoutCommandStation station{link};
    TrainKeyPanel panel;
    ThrottleState throttle;
    SlotDriving driving{panel, throttle, station};
    WiThrottleServer server{panel, driving, clock};

    Rig() : port(pty.path()) {
        korvat::test::showLayout(state);
        korvat::test::useInterface(state, QStringLiteral("D"), false, QStringLiteral("1"),
                                   QStringLiteral("0"));
        panel.shown = true;
        add(7, QStringLiteral("3"));
        add(12, QStringLiteral("1234"));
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

QStringList acquired(const QString& key) {
    const QString a = QStringLiteral("MTA") + key + QStringLiteral("<;>");
    QStringList lines{QStringLiteral("MT+") + key + QStringLiteral("<;>"),
                      QStringLiteral("MTL") + key +
                          QStringLiteral("<;>]\\[Licht]\\[F1]\\[F2]\\[F3]\\[F4]\\[F5]\\[F6]\\[F7]"
                                         "\\[F8]\\[F9]\\[F10]\\[F11]\\[F12")};
    for (int k = 0; k <= 12; ++k) lines << a + QStringLiteral("F0%1").arg(k);
    lines << a + QStringLiteral("V0") << a + QStringLiteral("R1") << a + QStringLiteral("s2");
    return lines;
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
    void rosterAcquireAndDrive();
    void panelChangeReachesThePhone();
    void badInputDoesNoHarm();
    void silentPhoneLosesItsTrain();
    void twoPhones();
    void options_data();
    void options();
    void programFollowsTheSettings();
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
    QTest::newRow("acquire mismatch") << "MT+S3<;>S4" << C::Invalid << "S3" << 0 << false;
    QTest::newRow("acquire all") << "MT+*<;>*" << C::Invalid << "*" << 0 << false;
    QTest::newRow("release") << "MT-S3<;>r" << C::Release << "S3" << 0 << false;
    QTest::newRow("speed") << "MTAS3<;>V50" << C::Speed << "S3" << 50 << false;
    QTest::newRow("speed top") << "MTA*<;>V126" << C::Speed << "*" << 126 << false;
    QTest::newRow("speed beyond") << "MTAS3<;>V127" << C::Invalid << "S3" << 0 << false;
    QTest::newRow("emergency speed") << "MTAS3<;>V-1" << C::Invalid << "S3" << 0 << false;
    QTest::newRow("reverse") << "MTAS3<;>R0" << C::Direction << "S3" << 0 << false;
    QTest::newRow("forward") << "MTAS3<;>R1" << C::Direction << "S3" << 1 << false;
    QTest::newRow("light press") << "MTAS3<;>F10" << C::Function << "S3" << 0 << true;
    QTest::newRow("F12 release") << "MTAS3<;>F012" << C::Function << "S3" << 12 << false;
    QTest::newRow("function beyond") << "MTAS3<;>F129" << C::Invalid << "S3" << 0 << false;
    QTest::newRow("stop") << "MTAS3<;>X" << C::EmergencyStop << "S3" << 0 << false;
    QTest::newRow("query") << "MTAS3<;>qV" << C::Ignored << "S3" << 0 << false;
    QTest::newRow("no separator") << "MTAS3V5" << C::Invalid << "" << 0 << false;
    QTest::newRow("bad key") << "MTAX3<;>V5" << C::Invalid << "X3" << 0 << false;
    QTest::newRow("power") << "PPA1" << C::Ignored << "" << 0 << false;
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

void WiThrottleTest::addresses_data() {
    QTest::addColumn<int>("decoder");
    QTest::addColumn<QString>("address");
    QTest::newRow("short") << 3 << "S3";
    QTest::newRow("last short") << 127 << "S127";
    QTest::newRow("first long") << 128 << "L128";
    QTest::newRow("long") << 1234 << "L1234";
}

void WiThrottleTest::addresses() {
    QFETCH(int, decoder);
    QFETCH(QString, address);
    QCOMPARE(wiThrottleAddress(decoder), address);
    QCOMPARE(decoderOfWiThrottleAddress(address).value_or(-1), decoder);
}

void WiThrottleTest::rosterAcquireAndDrive() {
    Rig rig;
    QVERIFY(rig.server.start(0));
    Phone phone;
    QVERIFY(phone.connectTo(rig.server.port()));
    QCOMPARE(phone.lines(3),
             (QStringList{"VN2.0", "RL2]\\[Lok 7}|{3}|{S]\\[Lok 12}|{1234}|{L", "*10"}));
    phone.say("NPixel");
    QCOMPARE(phone.lines(1), QStringList{"*10"});
    phone.say("MT+S3<;>S3");
    QCOMPARE(phone.lines(18), acquired(QStringLiteral("S3")));

    // Speed 63 of 126 is the throttle's slider at 64: the window's frame for it.
    phone.say("MTAS3<;>V63");
    QCOMPARE(phone.lines(1), QStringList{"MTAS3<;>V63"});
    QCOMPARE(rig.wire(12), twice("E412000318ED"));
    QCOMPARE(rig.panel.IstGeschw[6], QStringLiteral("64"));
    QCOMPARE(rig.panel.slot(7).keyPicture, kMovingTrainPicture);

    // F3 pressed switches it on, its release changes nothing.
    phone.say("MTAS3<;>F13");
    phone.say("MTAS3<;>F03");
    QCOMPARE(phone.lines(1), QStringList{"MTAS3<;>F13"});
    QCOMPARE(rig.wire(12), twice("E420000304C3"));
    QCOMPARE(rig.panel.Fanaus[2][6], QStringLiteral("1"));

    phone.say("MTAS3<;>R0");
    QCOMPARE(phone.lines(1), QStringList{"MTAS3<;>R0"});
    QCOMPARE(rig.panel.RichtLR[6], QStringLiteral("1"));
    rig.pty.readPending();

    phone.say("MTAS3<;>X");
    QCOMPARE(phone.lines(1), QStringList{"MTAS3<;>V0"});
    QCOMPARE(rig.panel.IstGeschw[6], QStringLiteral("0"));
    rig.pty.readPending();

    phone.say("MT-S3<;>r");
    QCOMPARE(phone.lines(1), QStringList{"MT-S3<;>"});
    // Released: its commands no longer reach the train.
    phone.say("MTAS3<;>V100");
    phone.say("NPixel");
    QCOMPARE(phone.lines(1), QStringList{"*10"});
    QCOMPARE(rig.panel.IstGeschw[6], QStringLiteral("0"));
}

void WiThrottleTest::panelChangeReachesThePhone() {
    Rig rig;
    QVERIFY(rig.server.start(0));
    Phone phone;
    QVERIFY(phone.connectTo(rig.server.port()));
    phone.lines(3);
    phone.say("MT+L1234<;>L1234");
    QCOMPARE(phone.lines(18), acquired(QStringLiteral("L1234")));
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
}

void WiThrottleTest::badInputDoesNoHarm() {
    Rig rig;
    QVERIFY(rig.server.start(0));
    Phone phone;
    QVERIFY(phone.connectTo(rig.server.port()));
    phone.lines(3);
    phone.say("MT+S5<;>S5");
    QCOMPARE(phone.lines(1), QStringList{"HMLok S5 ist nicht auf der Zugtastenleiste"});
    // An address written long although it is short names no train of the panel either.
    phone.say("MT+L3<;>L3");
    QCOMPARE(phone.lines(1), QStringList{"HMLok L3 ist nicht auf der Zugtastenleiste"});
    phone.say("MTAS3<;>V50");  // not acquired
    phone.say("XYZZY");
    phone.say("MTAS3<;>V9999");
    phone.say("NStill here");
    QCOMPARE(phone.lines(1), QStringList{"*10"});
    QCOMPARE(rig.panel.IstGeschw[6], QStringLiteral("0"));
    QVERIFY(rig.pty.read(1, 100).isEmpty());
    // A line beyond 4 KiB closes this client only.
    phone.say(QByteArray(WiThrottleParser::kMaxLine + 1, 'N'));
    QVERIFY(phone.closedByServer());
    QCOMPARE(rig.server.clientCount(), 0);
    QVERIFY(rig.server.isListening());
}

void WiThrottleTest::silentPhoneLosesItsTrain() {
    Rig rig;
    QVERIFY(rig.server.start(0));
    Phone phone;
    QVERIFY(phone.connectTo(rig.server.port()));
    phone.lines(3);
    phone.say("*+");
    phone.say("MT+S3<;>S3");
    phone.lines(18);
    phone.say("MTAS3<;>V63");
    phone.lines(1);
    rig.pty.readPending();
    // Within the heartbeat time nothing happens.
    rig.clock.advance(WiThrottleServer::kHeartbeatSeconds * 1000);
    rig.server.checkHeartbeats();
    QCOMPARE(rig.server.clientCount(), 1);
    rig.clock.advance(1);
    rig.server.checkHeartbeats();
    QCOMPARE(rig.server.clientCount(), 0);
    QCOMPARE(rig.wire(12), twice("E412000300F5"));
    QCOMPARE(rig.panel.IstGeschw[6], QStringLiteral("0"));
    QVERIFY(phone.closedByServer());
}

void WiThrottleTest::twoPhones() {
    Rig rig;
    QVERIFY(rig.server.start(0));
    Phone first;
    Phone second;
    QVERIFY(first.connectTo(rig.server.port()));
    QVERIFY(second.connectTo(rig.server.port()));
    first.lines(3);
    second.lines(3);
    first.say("MT+S3<;>S3");
    second.say("MT+S3<;>S3");
    first.lines(18);
    second.lines(18);
    second.say("MTAS3<;>V63");
    QCOMPARE(first.lines(1), QStringList{"MTAS3<;>V63"});
    QCOMPARE(second.lines(1), QStringList{"MTAS3<;>V63"});
    rig.pty.readPending();
    // The first phone goes away: the train it held stops, the second phone sees it.
    first.socket.abort();
    QCOMPARE(second.lines(1), QStringList{"MTAS3<;>V0"});
    QCOMPARE(rig.wire(12), twice("E412000300F5"));
    QCOMPARE(rig.server.clientCount(), 1);
}

void WiThrottleTest::options_data() {
    QTest::addColumn<bool>("tick");  // the check box clicked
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
    // Off and 12090 until the user says otherwise.
    QVERIFY(!form.control(QStringLiteral("Eingeschaltet")).checked);
    QCOMPARE(form.control(QStringLiteral("Port")).text, QStringLiteral("12090"));
    QSignalSpy closing(&form, &Form::closeRequested);
    if (tick)
        QVERIFY(form.press(QStringLiteral("Eingeschaltet")));
    QVERIFY(form.set(QStringLiteral("Port"), port));
    QVERIFY(form.press(QStringLiteral("OK")));
    QCOMPARE(applied, stored ? 1 : 0);
    QCOMPARE(closing.count(), closed ? 1 : 0);
    QCOMPARE(form.control(QStringLiteral("Status")).caption, status);
    QCOMPARE(WiThrottleOptionsForm::enabled(settings), stored && tick);
    QCOMPARE(WiThrottleOptionsForm::port(settings), stored ? port.toInt() : 12090);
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

QTEST_GUILESS_MAIN(WiThrottleTest)
#include "test_withrottle.moc"
