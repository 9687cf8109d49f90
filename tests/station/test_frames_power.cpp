// Track power on and off, all locomotives stop and the throttle's STOP, as they reach the port.
#include <QSignalSpy>
#include <QtTest>
#include <functional>

#include "base/appstate.h"
#include "station/commandstation.h"
#include "station/layoutpower.h"
#include "station/linesettings.h"
#include "station/sim/simulator.h"
#include "station/stationlink.h"
#include "support/fakeclock.h"
#include "support/recordingport.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"

using namespace korvat;
using korvat::test::FakeClock;
using korvat::test::hex;
using korvat::test::RecordingPort;
using korvat::test::ScriptedPrompts;
using korvat::test::showLayout;
using korvat::test::useInterface;

namespace {

// The members are declared in initialisation order: link binds to state, port, clock and prompts,
// and power is built on link.
struct Rig {
    AppState state;
    FakeClock clock;
    RecordingPort port{&clock};
    ScriptedPrompts prompts;
    StationLink link{state, port, clock, prompts};
    LayoutPower power{link};

    // The command station answers as a real one does, so that its confirmations arrive.
    sim::Simulator station{&clock};

    explicit Rig(const QString& format, bool usb = false) {
        // Each frame the port receives goes to the simulator, which reads it with the protocol
        // chosen from the port's current settings. The reply is handed back as the port's answer.
        // The lambda captures this, so the answer belongs to this rig's simulator.
        port.answer = [this](const QByteArray& frame) {
            return station.receive(frame, protocolForSettings(port.settings()));
        };
        // A layout is shown first, since the power commands do nothing without one (see
        // nothingWithoutLayout). The interface uses port 2.
        showLayout(state);
        useInterface(state, format, usb, QStringLiteral("2"), QStringLiteral("105"));
        // All operating modes start checked, so a test can see whether a command cleared them.
        for (const QString& item : LayoutPower::operatingModes())
            state.marks.setChecked(item, true);
    }

    // Counts the checked operating-mode marks. Each bool adds as 0 or 1, so the result runs from 0
    // to kModes.size().
    int modesChecked() const {
        int n = 0;
        for (const QString& item : LayoutPower::operatingModes()) n += state.marks.isChecked(item);
        return n;
    }
};

// Returns n copies of one frame, for commands that send the same frame repeatedly.
QList<QByteArray> times(const QByteArray& frame, int n) {
    return QList<QByteArray>(n, frame);
}

const QStringList kModes = LayoutPower::operatingModes();

// The commands that close the train key panel say how to bring it back.
const QString kPowerOffShown =
    LayoutPower::kPowerOffMessage + u'\n' + LayoutPower::kPanelClosedLine;
const QString kAllStoppedShown =
    LayoutPower::kAllStoppedMessage + u'\n' + LayoutPower::kPanelClosedLine;

}  // namespace

class FramesPowerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void power_data();
    void power();
    void powerOffline();
    void stopAllLocomotives_data();
    void stopAllLocomotives();
    void throttleStop_data();
    void throttleStop();
    void nothingWithoutLayout_data();
    void nothingWithoutLayout();
    void nothingSentIsSaid_data();
    void nothingSentIsSaid();
    void emergencyOnNewLayout_data();
    void emergencyOnNewLayout();
    void exclusionOptionStays_data();
    void exclusionOptionStays();
    void confirmation_data();
    void confirmation();
};

using PowerCommand = std::function<bool(LayoutPower&)>;
// Registers the std::function type with Qt's meta-type system so it can be a QTest data column and
// be fetched with QFETCH.
Q_DECLARE_METATYPE(PowerCommand)

namespace {
// Fixed commands shared by the data-driven tests: kHalt stops trains 3 and 7, kHaltNoTrains passes
// an empty list, and kThrottleStop stops train 3.
const PowerCommand kOn = [](LayoutPower& power) { return power.allesEin(); };
const PowerCommand kOff = [](LayoutPower& power) { return power.allesAus(); };
const PowerCommand kHaltNoTrains = [](LayoutPower& power) { return power.haltAllerZüge({}); };
const PowerCommand kHalt = [](LayoutPower& power) { return power.haltAllerZüge({3, 7}); };
const PowerCommand kThrottleStop = [](LayoutPower& power) { return power.throttleStop({3}); };
}  // namespace

void FramesPowerTest::power_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("usb");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("modesLeftChecked");
    // Power-on leaves all modes checked, and power-off clears every one.
    const int all = int(kModes.size());
    // Formats D and R send their frame twice, the USB frames carry FF FE in front, and format M
    // sends a single one-byte frame once.
    QTest::newRow("on, D") << true << "D" << false << times(hex("2181A0"), 2)
                           << LayoutPower::kPowerOnMessage << all;
    QTest::newRow("on, usb") << true << "D" << true << times(hex("FFFE2181A0"), 2)
                             << LayoutPower::kPowerOnMessage << all;
    QTest::newRow("on, M") << true << "M" << false << times(hex("60"), 1)
                           << LayoutPower::kPowerOnMessage << all;
    QTest::newRow("off, R") << false << "R" << false << times(hex("2180A1"), 2) << kPowerOffShown
                            << 0;
    QTest::newRow("off, usb") << false << "D" << true << times(hex("FFFE2180A1"), 2)
                              << kPowerOffShown << 0;
    QTest::newRow("off, M") << false << "M" << false << times(hex("61"), 1) << kPowerOffShown << 0;
}

void FramesPowerTest::power() {
    QFETCH(bool, on);
    QFETCH(QString, format);
    QFETCH(bool, usb);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QString, message);
    QFETCH(int, modesLeftChecked);
    Rig rig(format, usb);
    // The opposite mark is checked beforehand, so the test shows that the command sets its own
    // mark and clears the other.
    rig.state.marks.setChecked(on ? "mnuSteuernAllesaus" : "mnuSteuernAllesein", true);
    QSignalSpy left(&rig.power, &LayoutPower::operatingModesLeft);
    QVERIFY(on ? rig.power.allesEin() : rig.power.allesAus());
    QCOMPARE(rig.port.frames(), frames);
    QCOMPARE(rig.state.marks.isChecked("mnuSteuernAllesein"), on);
    QCOMPARE(rig.state.marks.isChecked("mnuSteuernAllesaus"), !on);
    // Ausfeld reports "an" after power-on and "aus" after power-off.
    QCOMPARE(rig.power.Ausfeld(), on ? QStringLiteral("an") : QStringLiteral("aus"));
    QCOMPARE(rig.prompts.messages(), QStringList{message});
    QCOMPARE(rig.prompts.shown[0].icon, on ? MessageIcon::None : MessageIcon::Critical);
    // The message comes before the port is closed, and the port is closed in every format.
    QVERIFY(!rig.port.isOpen());
    QCOMPARE(rig.port.calls.last(), QStringLiteral("close"));
    QCOMPARE(rig.modesChecked(), modesLeftChecked);
    // operatingModesLeft fires once for power-off and never for power-on.
    QCOMPARE(left.count(), on ? 0 : 1);
    if (format == "M") {
        QCOMPARE(rig.port.settings(), StationLink::kMarklinSettings);
        QCOMPARE(rig.port.handshaking(), 0);
    } else {
        // Prepared from the layout's interface settings, whatever the port was set to before.
        QCOMPARE(rig.port.portNumber(), 2);
        QCOMPARE(rig.port.settings(), QStringLiteral("19200, N, 8, 1"));
        QCOMPARE(rig.port.handshaking(), usb ? 0 : 2);
    }
    // Two frames over serial mean two CTS polls, one before each write.
    if (frames.size() == 2 && !usb)
        QCOMPARE(rig.port.count("cts"), 2);
    if (frames.size() == 2)
        QCOMPARE(rig.port.count("open"), 1);  // the port stays open between both
}

void FramesPowerTest::powerOffline() {
    for (const bool on : {true, false}) {
        Rig rig(QStringLiteral("D"));
        rig.port.refuseOpen = true;
        QSignalSpy left(&rig.power, &LayoutPower::operatingModesLeft);
        QVERIFY(!(on ? rig.power.allesEin() : rig.power.allesAus()));
        // The marks hold the requested state, the rest of the command is abandoned.
        QCOMPARE(rig.state.marks.isChecked("mnuSteuernAllesein"), on);
        QCOMPARE(rig.state.marks.isChecked("mnuSteuernAllesaus"), !on);
        // The only message is the offline one. With no frame out, no operating mode is left and no
        // signal fires.
        QCOMPARE(rig.prompts.messages(), QStringList{StationLink::kOfflineMessage});
        QCOMPARE(rig.modesChecked(), int(kModes.size()));
        QCOMPARE(left.count(), 0);
    }
}

void FramesPowerTest::stopAllLocomotives_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QList<int>>("trains");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<QList<qint64>>("spacing");  // ms between consecutive writes
    // In D the stop is one broadcast frame sent twice, the same with three trains or with none. M
    // sends one frame per train.
    QTest::newRow("D, three trains: one broadcast, twice")
        << "D" << QList<int>{3, 7, 12} << times(hex("8080"), 2) << QList<qint64>{105};
    QTest::newRow("D, no trains") << "D" << QList<int>{} << times(hex("8080"), 2)
                                  << QList<qint64>{105};
    QTest::newRow("M, three trains")
        << "M" << QList<int>{3, 7, 12} << QList<QByteArray>{hex("0003"), hex("0007"), hex("000C")}
        << QList<qint64>{300, 300};
}

void FramesPowerTest::stopAllLocomotives() {
    QFETCH(QString, format);
    QFETCH(QList<int>, trains);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QList<qint64>, spacing);
    Rig rig(format);
    QSignalSpy left(&rig.power, &LayoutPower::operatingModesLeft);
    QVERIFY(rig.power.haltAllerZüge(trains));
    QCOMPARE(rig.port.frames(), frames);
    // Each gap runs on the fake clock from write i to write i+1.
    for (int i = 0; i < spacing.size(); ++i)
        QCOMPARE(rig.port.written[i + 1].atMs - rig.port.written[i].atMs, spacing[i]);
    QCOMPARE(rig.prompts.messages(), QStringList{kAllStoppedShown});
    QCOMPARE(rig.prompts.shown[0].icon, MessageIcon::Critical);
    QVERIFY(!rig.port.isOpen());
    // Halting all trains clears every operating mode and signals it once, as power-off does.
    QCOMPARE(rig.modesChecked(), 0);
    QCOMPARE(left.count(), 1);
    if (format == "M")
        QCOMPARE(rig.port.settings(), StationLink::kMarklinSettings);
}

void FramesPowerTest::throttleStop_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QList<int>>("trains");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<QString>("settings");
    // In D each train adds two broadcast frames, so three trains give six and none give none.
    QTest::newRow("D, three trains: six broadcasts")
        << "D" << QList<int>{3, 7, 12} << times(hex("8080"), 6) << "19200, N, 8, 1";
    // An empty train list in D still returns true and shows the stop message although nothing is
    // written. This differs from the M halt without trains in nothingSentIsSaid.
    QTest::newRow("D, none") << "D" << QList<int>{} << QList<QByteArray>{} << "19200, N, 8, 1";
    QTest::newRow("M, two trains 0.5 s apart")
        << "M" << QList<int>{3, 80} << QList<QByteArray>{hex("0003"), hex("0050")}
        << "2400, N, 8, 2";
}

void FramesPowerTest::throttleStop() {
    QFETCH(QString, format);
    QFETCH(QList<int>, trains);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QString, settings);
    Rig rig(format);
    QVERIFY(rig.power.throttleStop(trains));
    QCOMPARE(rig.port.frames(), frames);
    QCOMPARE(rig.port.settings(), settings);
    // The throttle STOP shows the bare stop message, without the panel line that the halt adds.
    QCOMPARE(rig.prompts.messages(), QStringList{LayoutPower::kAllStoppedMessage});
    QVERIFY(!rig.port.isOpen());
    // Menus and windows stay as they are.
    QCOMPARE(rig.modesChecked(), int(kModes.size()));
    // Märklin-Motorola throttle-stop frames are spaced by kThrottleStopPauseMs.
    if (format == "M")
        QCOMPARE(rig.port.written[1].atMs - rig.port.written[0].atMs,
                 qint64(LayoutPower::kThrottleStopPauseMs));
}

void FramesPowerTest::nothingWithoutLayout_data() {
    QTest::addColumn<QString>("Anlagendatei");
    QTest::addColumn<bool>("diagramVisible");
    // The empty name refuses even with the diagram visible. The other two rows hide the diagram,
    // one with a blank name and one with a file path.
    QTest::newRow("nothing opened") << "" << true;
    QTest::newRow("closed") << " " << false;
    QTest::newRow("diagram hidden") << "/tmp/anlage.MDB" << false;
}

void FramesPowerTest::nothingWithoutLayout() {
    QFETCH(QString, Anlagendatei);
    QFETCH(bool, diagramVisible);
    Rig rig(QStringLiteral("D"));
    rig.state.Anlagendatei = Anlagendatei;
    rig.state.diagramVisible = diagramVisible;
    // All four commands refuse silently: no port call, no prompt, neither power mark set, and the
    // modes untouched.
    QVERIFY(!rig.power.allesEin());
    QVERIFY(!rig.power.allesAus());
    QVERIFY(!rig.power.haltAllerZüge({3}));
    QVERIFY(!rig.power.throttleStop({3}));
    QVERIFY(rig.port.calls.isEmpty());
    QVERIFY(rig.prompts.shown.isEmpty());
    QVERIFY(!rig.state.marks.isChecked("mnuSteuernAllesein"));
    QVERIFY(!rig.state.marks.isChecked("mnuSteuernAllesaus"));
    QCOMPARE(rig.modesChecked(), int(kModes.size()));
}

// A command that sends nothing must not report that it did: no success message, no modes left.
void FramesPowerTest::nothingSentIsSaid_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<PowerCommand>("command");
    QTest::addColumn<QString>("message");
    // The refusal text comes from UnknownFormatStation for the given letter, including the empty
    // letter.
    const QString unknown = UnknownFormatStation::refusal(QStringLiteral("Q"));
    QTest::newRow("on, unknown letter") << "Q" << kOn << unknown;
    QTest::newRow("off, unknown letter") << "Q" << kOff << unknown;
    QTest::newRow("halt, unknown letter") << "Q" << kHalt << unknown;
    QTest::newRow("throttle stop, empty letter")
        << "" << kThrottleStop << UnknownFormatStation::refusal(QString());
    // Märklin-Motorola halts trains one by one, so an empty train list leaves nothing to send, and
    // this is reported as a warning.
    QTest::newRow("halt, M without trains")
        << "M" << kHaltNoTrains
        << "Im Märklin-Motorola-Format hält jeder Zug einzeln an, und auf dem Zugtastenfeld "
           "steht kein Zug: es wurde kein Haltbefehl gesendet!";
}

void FramesPowerTest::nothingSentIsSaid() {
    QFETCH(QString, format);
    QFETCH(PowerCommand, command);
    QFETCH(QString, message);
    Rig rig(format);
    QSignalSpy left(&rig.power, &LayoutPower::operatingModesLeft);
    // Each such command returns false, writes nothing, leaves the port closed, the modes checked
    // and the signal silent, and shows only its warning.
    QVERIFY(!command(rig.power));
    QVERIFY(rig.port.written.isEmpty());
    QCOMPARE(rig.prompts.messages(), QStringList{message});
    QCOMPARE(rig.prompts.shown[0].icon, MessageIcon::Warning);
    QVERIFY(!rig.port.isOpen());
    QCOMPARE(rig.modesChecked(), int(kModes.size()));
    QCOMPARE(left.count(), 0);
}

// A new layout that was never saved is open all the same: the emergency commands reach it.
void FramesPowerTest::emergencyOnNewLayout_data() {
    QTest::addColumn<PowerCommand>("command");
    // Each emergency command in D sends its frame twice.
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::newRow("Alles aus") << kOff << times(hex("2180A1"), 2);
    QTest::newRow("Halt aller Züge") << kHalt << times(hex("8080"), 2);
    QTest::newRow("throttle STOP") << kThrottleStop << times(hex("8080"), 2);
    QTest::newRow("Alles ein") << kOn << times(hex("2181A0"), 2);
}

void FramesPowerTest::emergencyOnNewLayout() {
    QFETCH(PowerCommand, command);
    QFETCH(QList<QByteArray>, frames);
    Rig rig(QStringLiteral("D"));
    // A single blank as the file name marks the unsaved layout, while the rest of the shown layout
    // stays as the rig set it.
    rig.state.Anlagendatei = QStringLiteral(" ");
    QVERIFY(command(rig.power));
    QCOMPARE(rig.port.frames(), frames);
    QVERIFY(!rig.port.isOpen());
}

// Computing the exclusions on save is a setting of the layout, not a way of operating: no
// emergency or power command changes it, or the next save would drop every exclusion.
void FramesPowerTest::exclusionOptionStays_data() {
    QTest::addColumn<PowerCommand>("command");
    QTest::newRow("Alles ein") << kOn;
    QTest::newRow("Alles aus") << kOff;
    QTest::newRow("Halt aller Züge") << kHalt;
    QTest::newRow("throttle STOP") << kThrottleStop;
}

void FramesPowerTest::exclusionOptionStays() {
    QFETCH(PowerCommand, command);
    // Both starting states are tried, so a command that forced the mark either way would fail one
    // of them.
    for (const bool checked : {true, false}) {
        Rig rig(QStringLiteral("D"));
        rig.state.marks.setChecked(QStringLiteral("mnuExtrasOtionenAusschlüsse"), checked);
        QVERIFY(command(rig.power));
        QCOMPARE(rig.state.marks.isChecked(QStringLiteral("mnuExtrasOtionenAusschlüsse")), checked);
    }
}

// QTEST_GUILESS_MAIN runs the test slots without creating a GUI application.
QTEST_GUILESS_MAIN(FramesPowerTest)
#include "test_frames_power.moc"

// A stop or power command counts as done when the station's broadcast came; silence or an
// error answer is told as a warning before the usual message, and the frames are out anyway.
void FramesPowerTest::confirmation_data() {
    QTest::addColumn<PowerCommand>("command");
    QTest::addColumn<QByteArray>("answer");  // what the station answers to each frame
    QTest::addColumn<QString>("warning");    // empty: confirmed
    QTest::addColumn<QString>("message");
    QTest::addColumn<qint64>("waitedMs");  // after the last frame, on the program's clock
    // The silence warning names the command and the 500 ms limit. For a silent row, waitedMs is
    // that limit, measured on the fake clock after the last frame.
    const QString silent =
        QStringLiteral("Die Zentrale hat %1 nicht innerhalb von 500 ms bestätigt!");
    // Bytes before the station's broadcast are passed over, so this answer still confirms at once.
    QTest::newRow("off, confirmed behind the interface's acknowledgement")
        << kOff << hex("010405610061") << QString() << kPowerOffShown << qint64(0);
    QTest::newRow("off, station silent")
        << kOff << QByteArray()
        << silent.arg(QStringLiteral("das Ausschalten der Gleisspannung (Notaus)"))
        << kPowerOffShown << qint64(500);
    // A broadcast that does not match the command is no confirmation, so power-on waits out the
    // full 500 ms.
    QTest::newRow("on, only the broadcast of power off")
        << kOn << hex("610061") << silent.arg(QStringLiteral("das Einschalten der Gleisspannung"))
        << LayoutPower::kPowerOnMessage << qint64(500);
    // A single byte of an answer counts as silence.
    QTest::newRow("halt, an answer cut short")
        << kHalt << hex("81") << silent.arg(QStringLiteral("den Halt aller Züge (Nothalt)"))
        << kAllStoppedShown << qint64(500);
    // A refusal is reported at once with the station's reason, without waiting.
    QTest::newRow("halt, refused")
        << kHalt << hex("6182E3")
        << QStringLiteral(
               "Die Zentrale hat den Halt aller Züge (Nothalt) abgelehnt: Zentrale: "
               "Befehl nicht unterstützt")
        << kAllStoppedShown << qint64(0);
    QTest::newRow("throttle stop, confirmed") << kThrottleStop << hex("810081") << QString()
                                              << LayoutPower::kAllStoppedMessage << qint64(0);
}

void FramesPowerTest::confirmation() {
    QFETCH(PowerCommand, command);
    QFETCH(QByteArray, answer);
    QFETCH(QString, warning);
    QFETCH(QString, message);
    QFETCH(qint64, waitedMs);
    Rig rig(QStringLiteral("D"));
    // The fixed answer replaces the simulator and is returned for every frame.
    rig.port.answer = [answer](const QByteArray&) { return answer; };
    QVERIFY(command(rig.power));
    // Both frames are written in every row, whether confirmed or not.
    QCOMPARE(rig.port.frames().size(), 2);
    QStringList expected{message};
    // An empty warning means confirmed, so only the usual message is expected. Otherwise the
    // warning comes first.
    if (!warning.isEmpty())
        expected.prepend(warning);
    QCOMPARE(rig.prompts.messages(), expected);
    // The time passed after the last write on the fake clock: 0 when the answer settles it, 500
    // when the command waited out the limit.
    QCOMPARE(rig.clock.monotonic - rig.port.written.last().atMs, waitedMs);
}
