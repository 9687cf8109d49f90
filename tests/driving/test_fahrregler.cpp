// The throttle and the train key panel driving a locomotive: what the controls show, what goes
// into the panel's lists and which frames reach the wire, byte for byte on a pseudo-terminal.
#include <QtTest>

#include "base/appstate.h"
#include "driving/fahrreglerform.h"
#include "driving/slotdriving.h"
#include "driving/throttlestate.h"
#include "driving/zuegeform.h"
#include "layoutfile/installeddata.h"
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
using korvat::test::hex;
using korvat::test::PtyPair;
using korvat::test::ScriptedPrompts;

namespace {

// One train for the rig: slot is the key number counted from 1, and the three strings go into the
// panel's per-slot lists at index slot - 1. A brace list of four values leaves onLayout true.
struct Loco {
    int slot;
    QString topSpeed;
    QString decoder;
    QString steps;
    bool onLayout = true;
};

// A panel with trains, the throttle and the command station on a pseudo-terminal.
struct Rig {
    // Members are built in declaration order, so the pseudo-terminal exists before the constructor
    // builds port from its path, and each later member takes references only to members built
    // before it.
    PtyPair pty;
    DeviceSerialPort port;
    AppState state;
    FakeClock clock;
    ScriptedPrompts prompts;
    StationLink link{state, port, clock, prompts};
    LayoutCommandStation station{link};
    LayoutPower power{link, station};
    TrainKeyPanel panel;
    ThrottleState throttle;
    SlotDriving driving{panel, throttle, station};
    FahrreglerForm fahrregler{throttle, panel, driving, state, station, power};
    // Counts calls of the second callback handed to zuege. It is declared before zuege, so it is
    // initialised before the lambda can run.
    int throttleOpened = 0;
    // The first callback hides the throttle and the second only counts. keyClick checks both
    // effects.
    ZuegeForm zuege{panel, throttle, fahrregler, [this] { throttle.shown = false; },
                    [this] { ++throttleOpened; }};

    // The format letter is passed to useInterface, so each test picks the command station's
    // interface here. Tests that need another interface build the rig with their own letter.
    explicit Rig(const QString& format = QStringLiteral("D")) : port(pty.path()) {
        korvat::test::showLayout(state);
        korvat::test::useInterface(state, format, false, QStringLiteral("1"), QStringLiteral("0"));
        panel.shown = true;
    }

    // Fills one key as a train on the panel: the caption "Lok n", the tags the throttle reads its
    // names from, and the slot's speed, decoder and step lists.
    void add(const Loco& loco) {
        TrainKeySlot& key = panel.editSlot(loco.slot);
        key.caption = QStringLiteral("Lok %1").arg(loco.slot);
        key.tag = QStringLiteral("Personenzug (P), BR 50, Umbauwagen");
        key.toolTip = QStringLiteral("BR 50, Umbauwagen");
        key.onLayout = loco.onLayout;
        // The tool tip carries the not-on-layout warning only when onLayout is false.
        key.iconToolTip = loco.onLayout ? QStringLiteral("BR 50")
                                        : QStringLiteral("BR 50 ist nicht auf der Anlage!");
        const int i = loco.slot - 1;
        panel.Geschwindigkeit[i] = loco.topSpeed;
        panel.Decoder[i] = loco.decoder;
        panel.Fahrstufen[i] = loco.steps;
        // Each train starts in RichtLR "0". The direction tests treat that as direction 1, and "1"
        // as direction 2.
        panel.RichtLR[i] = QStringLiteral("0");
        // Refreshes the key form so it shows the new caption before a test presses the key.
        zuege.refresh();
    }

    // The train of `slot` in the throttle, as a click on its key puts it there.
    void drive(const Loco& loco) {
        // A failed QVERIFY here returns from drive only. The test is marked failed, but the
        // calling test body still runs on.
        add(loco);
        QVERIFY(zuege.press(ZuegeForm::key(loco.slot)));
        QVERIFY(throttle.shown);
        // Drops whatever opening the train wrote, so the test's next wire() reads only the bytes
        // of its own command.
        pty.readPending();
    }

    // Returns the caption of a named throttle control, which is the text the window displays.
    QString shown(const QString& control) const { return fahrregler.control(control).caption; }

    // The next `count` bytes written, as hex, as soon as they are there; whether more follows
    // is proven once, at the end of the test.
    QByteArray wire(int count) { return pty.read(count).toHex().toUpper(); }
    // Written already and not read yet: the writes are synchronous, so a command that sent
    // something has it here when it returns.
    QByteArray pending() { return pty.readPending().toHex().toUpper(); }
};

// In these tests every command reaches the wire twice in a row. A 12-digit hex frame passed
// through twice() therefore matches what wire(12) returns.
QByteArray twice(const char* frame) {
    return QByteArray(frame) + QByteArray(frame);
}

}  // namespace

// Qt Test runs each private slot in turn. Each x_data slot fills rows that QFETCH reads in slot x,
// which then runs once per row and builds a fresh Rig every time.
class FahrreglerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addressFormHint_data();
    void addressFormHint();
    void slotOfZugnr_data();
    void slotOfZugnr();
    void speedShown_data();
    void speedShown();
    void buttonSendsAgainAfterTheSlider();
    void speedFrames_data();
    void speedFrames();
    void functionKeyOfSlot12();
    void directionToolTipSaysWhereTheLocoRuns_data();
    void directionToolTipSaysWhereTheLocoRuns();
    void motorolaDirectionAndLight();
    void noTopSpeed_data();
    void noTopSpeed();
    void stopHaltsEveryTrain();
    void keyClick_data();
    void keyClick();
    void showsTheStoredPicture_data();
    void showsTheStoredPicture();
    void framesOfMovingTrains();
    void keyboard();
    void showsWhatAnotherThrottleDoes();
    void speedKeepsTheDirectionOfTheSlot();
};

void FahrreglerTest::addressFormHint_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("decoder");
    QTest::addColumn<bool>("shown");
    // The rows sit on the edges: the Z21 hint appears for 110 but not for 99 or 128. DCC-EX shows
    // it for 100 and 127 but not for 128, and the "D" interface does not show it for 110.
    QTest::newRow("Z21, 110") << "Z"
                              << "110" << true;
    QTest::newRow("Z21, 99") << "Z"
                             << "99" << false;
    QTest::newRow("Z21, 128") << "Z"
                              << "128" << false;
    QTest::newRow("DCC-EX, 100") << "X"
                                 << "100" << true;
    QTest::newRow("DCC-EX, 127") << "X"
                                 << "127" << true;
    QTest::newRow("DCC-EX, 128") << "X"
                                 << "128" << false;
    QTest::newRow("XpressNet, 110") << "D"
                                    << "110" << false;
}

void FahrreglerTest::addressFormHint() {
    QFETCH(QString, format);
    QFETCH(QString, decoder);
    QFETCH(bool, shown);
    Rig rig(format);
    // Fills the throttle's fields directly instead of pressing a key, so refresh() alone is what
    // decides the hint.
    rig.throttle.shown = true;
    rig.throttle.Decodernr = decoder;
    rig.fahrregler.refresh();
    const Control& hint = rig.fahrregler.control(QStringLiteral("DecoderHinweis"));
    QCOMPARE(hint.visible, shown);
    // A hidden hint must also have an empty caption. A shown hint is kAddressFormHint with the
    // decoder number filled in.
    QCOMPARE(hint.caption, shown ? FahrreglerForm::kAddressFormHint.arg(decoder) : QString());
}

void FahrreglerTest::slotOfZugnr_data() {
    QTest::addColumn<QString>("zugnr");
    // value_or(0) turns "no slot" into 0. No row can mean 0 as a real slot, because keys count
    // from 1.
    QTest::addColumn<int>("slot");  // 0: none
    QTest::newRow("one digit") << "Lok 3" << 3;
    QTest::newRow("two digits") << "Lok 12" << 12;
    QTest::newRow("last") << "Lok 28" << 28;
    // "Lok 28" is the last name that yields a slot. "Lok 29" yields none, and so does the empty
    // string.
    QTest::newRow("beyond the panel") << "Lok 29" << 0;
    QTest::newRow("empty") << "" << 0;
}

void FahrreglerTest::slotOfZugnr() {
    QFETCH(QString, zugnr);
    QFETCH(int, slot);
    QCOMPARE(FahrreglerForm::slotOfZugnr(zugnr).value_or(0), slot);
}

void FahrreglerTest::speedShown_data() {
    QTest::addColumn<QString>("topSpeed");
    QTest::addColumn<QString>("control");  // a button, or "Regler" dragged to `dragTo`
    QTest::addColumn<int>("dragTo");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("display");
    // The button rows fit slider = km/h × 128 / top speed, cut to a whole number and capped at
    // 128. For example, 25 × 128 / 90 = 35.5 gives 35, and 200 on top speed 120 stops at 128,
    // where the display shows 120.
    QTest::newRow("120, button 60") << "120"
                                    << "kmh60" << 0 << 64 << "60";
    QTest::newRow("120, button 200 above the top") << "120"
                                                   << "kmh200" << 0 << 128 << "120";
    QTest::newRow("90, shunting") << "90"
                                  << "kmh25" << 0 << 35 << "25";
    // A dragged slider shows slider × top / 128 km/h: 100 × 160 / 128 = 125.
    QTest::newRow("160, dragged to 100") << "160"
                                         << "Regler" << 100 << 100 << "125";
    QTest::newRow("90, max") << "90"
                             << "kmhmax" << 0 << 128 << "90";
    QTest::newRow("stop") << "90"
                          << "kmh0" << 0 << 0 << "0";
}

void FahrreglerTest::speedShown() {
    QFETCH(QString, topSpeed);
    QFETCH(QString, control);
    QFETCH(int, dragTo);
    QFETCH(int, slider);
    QFETCH(QString, display);
    Rig rig;
    // Index 6 is slot 7. The train is moving beforehand, so the stop row changes both IstGeschw
    // and the key picture.
    rig.panel.IstGeschw[6] = QStringLiteral("40");  // moving before, so the stop shows too
    rig.drive({7, topSpeed, QStringLiteral("3"), QStringLiteral("28")});
    // "Regler" is the slider, so it is set to dragTo. Every other control is a button and is
    // pressed.
    QVERIFY(control == QLatin1String("Regler")
                ? rig.fahrregler.set(control, QString::number(dragTo))
                : rig.fahrregler.press(control));
    QCOMPARE(rig.fahrregler.control(QStringLiteral("Regler")).text, QString::number(slider));
    QCOMPARE(rig.shown(QStringLiteral("Geschwanzeige")), display);
    // The panel's change shows the throttle again; a button's own speed stays on display.
    rig.fahrregler.refresh();
    QCOMPARE(rig.shown(QStringLiteral("Geschwanzeige")), display);
    QCOMPARE(rig.shown(QStringLiteral("Stufe")), QString::number(slider));
    // The panel's speed list takes the slider position, not km/h.
    QCOMPARE(rig.panel.IstGeschw[6], QString::number(slider));
    // Any slider position above 0 counts as moving and selects the moving-train picture.
    QCOMPARE(rig.panel.slot(7).keyPicture,
             slider > 0 ? kMovingTrainPicture : kStandingTrainPicture);
    // The key's text holds the picture number, so the key form and the panel must agree.
    QCOMPARE(rig.zuege.control(ZuegeForm::key(7)).text,
             QString::number(rig.panel.slot(7).keyPicture));
}

void FahrreglerTest::buttonSendsAgainAfterTheSlider() {
    Rig rig;
    rig.drive({1, QStringLiteral("120"), QStringLiteral("3"), QStringLiteral("28")});
    // The slider moves and sends, then the button sends once more.
    QVERIFY(rig.fahrregler.press(QStringLiteral("kmh60")));
    // The 24 bytes are four copies of one 6-byte frame: two from the slider move and two from the
    // button.
    QCOMPARE(rig.wire(24), twice("E412000318ED") + twice("E412000318ED"));
    // Where the slider stands already, only the button sends.
    QVERIFY(rig.fahrregler.press(QStringLiteral("kmh60")));
    QCOMPARE(rig.wire(12), twice("E412000318ED"));
    QVERIFY(rig.pty.nothingMore());
}

void FahrreglerTest::speedFrames_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("decoder");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QByteArray>("frame");
    // Between rows only the step count and the decoder change. The 14- and 27-step rows drive the
    // slider to 128.
    QTest::newRow("14 steps") << "14"
                              << "3" << 128 << QByteArray("E41000030FF8");
    QTest::newRow("27 steps") << "27"
                              << "3" << 128 << QByteArray("E41100030FF9");
    QTest::newRow("28 steps") << "28"
                              << "3" << 64 << QByteArray("E412000318ED");
    QTest::newRow("128 steps") << "128"
                               << "3" << 64 << QByteArray("E413000340B4");
    QTest::newRow("long address") << "28"
                                  << "1234" << 64 << QByteArray("E412C4D218F8");
}

void FahrreglerTest::speedFrames() {
    QFETCH(QString, steps);
    QFETCH(QString, decoder);
    QFETCH(int, slider);
    QFETCH(QByteArray, frame);
    Rig rig;
    rig.drive({2, QStringLiteral("100"), decoder, steps});
    QVERIFY(rig.fahrregler.set(QStringLiteral("Regler"), QString::number(slider)));
    QCOMPARE(rig.wire(12), frame + frame);
    // Sending the speed must raise no prompt for any step count.
    QVERIFY(rig.prompts.shown.isEmpty());
    QVERIFY(rig.pty.nothingMore());
}

void FahrreglerTest::functionKeyOfSlot12() {
    Rig rig;
    rig.drive({12, QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("28")});
    // F1(2) is function 3, as its tool tip "F3an" and the F3 key in keyboard() both show. Its
    // state for slot 12 lives in Fanaus[2] at index 11.
    QVERIFY(rig.fahrregler.press(QStringLiteral("F1(2)")));
    QCOMPARE(rig.panel.Fanaus[2][11], QStringLiteral("1"));
    // The panel also records the pressed control's index and the slot number as strings.
    QCOMPARE(rig.panel.FNr, QStringLiteral("2"));
    QCOMPARE(rig.panel.ListNr, QStringLiteral("12"));
    QCOMPARE(rig.fahrregler.control(QStringLiteral("F1(2)")).toolTip, QStringLiteral("F3an"));
    QCOMPARE(rig.wire(12), twice("E420000304C3"));
    // Off again; the light of the slot travels in the same group.
    rig.panel.Lichtanaus[11] = QStringLiteral("1");
    QVERIFY(rig.fahrregler.press(QStringLiteral("F1(2)")));
    QCOMPARE(rig.panel.Fanaus[2][11], QStringLiteral("0"));
    QCOMPARE(rig.wire(12), twice("E420000310D7"));
    QVERIFY(rig.pty.nothingMore());
}

// Decoders run forward with bit 7 of the speed byte set: the tool tip of the chosen direction
// must say what the locomotive does with the frame that button sends.
void FahrreglerTest::directionToolTipSaysWhereTheLocoRuns_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("startDirection");  // RichtLR before the click
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("direction 2") << "Fahrrichtung2"
                                 << "0" << twice("E41200038075") << "Fahrtrichtung 2 - vorwärts";
    QTest::newRow("direction 1") << "Fahrrichtung1"
                                 << "1" << twice("E412000300F5") << "Fahrtrichtung 1 - rückwärts";
}

void FahrreglerTest::directionToolTipSaysWhereTheLocoRuns() {
    QFETCH(QString, button);
    QFETCH(QString, startDirection);
    QFETCH(QByteArray, frame);
    QFETCH(QString, toolTip);
    Rig rig;
    rig.add({5, QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("28")});
    // The start direction is written after add(), which sets "0", and before the key press that
    // loads it. Each row starts opposite to its button, so the click turns the locomotive round.
    rig.panel.RichtLR[4] = startDirection;
    QVERIFY(rig.zuege.press(ZuegeForm::key(5)));
    // Drops what opening the train wrote, so wire() reads only the direction button's frames.
    rig.pty.readPending();
    QVERIFY(rig.fahrregler.press(button));
    QCOMPARE(rig.wire(12), frame);
    QCOMPARE(rig.fahrregler.control(button).toolTip, toolTip);
}

void FahrreglerTest::motorolaDirectionAndLight() {
    // Motorola commands here are two bytes and go out once, so wire(2) reads one whole command.
    Rig rig(QStringLiteral("M"));
    // The light is set before drive, so the throttle opens with Licht checked.
    rig.panel.Lichtanaus[4] = QStringLiteral("1");
    rig.drive({5, QStringLiteral("100"), QStringLiteral("12"), QStringLiteral("14")});
    QVERIFY(rig.fahrregler.control(QStringLiteral("Licht")).checked);
    // Empties the recorded pauses, so that only the pauses of the direction change remain: exactly
    // one, of 300 ms.
    rig.clock.pauses.clear();
    QVERIFY(rig.fahrregler.press(QStringLiteral("Fahrrichtung2")));
    QCOMPARE(rig.wire(2), QByteArray("1F0C"));
    QCOMPARE(rig.clock.pauses, QList<int>{300});
    // The slot now holds "1", which is direction 2.
    QCOMPARE(rig.panel.RichtLR[4], QStringLiteral("1"));
    QCOMPARE(rig.fahrregler.control(QStringLiteral("Fahrrichtung2")).toolTip,
             QStringLiteral("Fahrtrichtung 2 - vorwärts"));
    // The direction chosen already: the interface would turn the locomotive round again.
    QVERIFY(rig.fahrregler.press(QStringLiteral("Fahrrichtung2")));
    QCOMPARE(rig.pending(), QByteArray());

    // The light goes with the speed, f1 to f4 with the interface's function command.
    QVERIFY(rig.fahrregler.press(QStringLiteral("Licht")));
    QCOMPARE(rig.wire(2), QByteArray("000C"));
    QCOMPARE(rig.panel.Lichtanaus[4], QStringLiteral("0"));
    QVERIFY(rig.fahrregler.press(QStringLiteral("F1(3)")));
    QCOMPARE(rig.wire(2), QByteArray("480C"));
    const Control& f5 = rig.fahrregler.control(QStringLiteral("F1(4)"));
    QVERIFY(!f5.enabled);
    QCOMPARE(f5.toolTip, FahrreglerForm::kMotorolaFunctions);
    // A disabled control refuses the press and returns false. nothingMore confirms that nothing
    // was sent.
    QVERIFY(!rig.fahrregler.press(QStringLiteral("F1(4)")));
    QVERIFY(rig.pty.nothingMore());
}

void FahrreglerTest::noTopSpeed_data() {
    QTest::addColumn<QString>("topSpeed");
    // Both zero and text that is not a number count as no top speed.
    QTest::newRow("0") << "0";
    QTest::newRow("not a number") << "schnell";
}

void FahrreglerTest::noTopSpeed() {
    QFETCH(QString, topSpeed);
    Rig rig;
    rig.drive({1, topSpeed, QStringLiteral("3"), QStringLiteral("28")});
    // Only the four km/h buttons with a speed are checked. kmh0 stays usable, as the last press
    // shows.
    for (const char* button : {"kmh25", "kmh60", "kmh200", "kmhmax"}) {
        const Control& control = rig.fahrregler.control(QString::fromLatin1(button));
        QVERIFY2(!control.enabled, button);
        QCOMPARE(control.toolTip, FahrreglerForm::kNoTopSpeed);
    }
    QVERIFY(!rig.fahrregler.press(QStringLiteral("kmh60")));
    // The slider still drives; only km/h cannot be shown.
    QVERIFY(rig.fahrregler.set(QStringLiteral("Regler"), QStringLiteral("64")));
    QCOMPARE(rig.wire(12), twice("E412000318ED"));
    // Without a top speed the display stays empty after a drag.
    QCOMPARE(rig.shown(QStringLiteral("Geschwanzeige")), QString());
    QVERIFY(rig.fahrregler.press(QStringLiteral("kmh0")));
    QCOMPARE(rig.shown(QStringLiteral("Geschwanzeige")), QStringLiteral("0"));
}

void FahrreglerTest::stopHaltsEveryTrain() {
    Rig rig;
    // Slots 3 and 9 never enter the throttle, so the stop has to reach trains the window does not
    // show.
    rig.add({3, QStringLiteral("100"), QStringLiteral("4"), QStringLiteral("28")});
    rig.add({9, QStringLiteral("100"), QStringLiteral("9"), QStringLiteral("28")});
    rig.panel.IstGeschw[2] = QStringLiteral("64");
    rig.panel.IstGeschw[8] = QStringLiteral("30");
    // The light on for slot 9 shows that the stop also clears Lichtanaus.
    rig.panel.Lichtanaus[8] = QStringLiteral("1");
    rig.drive({12, QStringLiteral("100"), QStringLiteral("12"), QStringLiteral("28")});
    QVERIFY(rig.fahrregler.press(QStringLiteral("Stop")));
    // One broadcast per train on the panel, each sent twice.
    QCOMPARE(rig.wire(12), QByteArray("808080808080808080808080"));
    // Every slot up to kTrainKeySlots, not only the three that were added, must end at speed 0
    // with the light off.
    for (int slot = 1; slot <= kTrainKeySlots; ++slot) {
        QCOMPARE(rig.panel.IstGeschw[slot - 1], QStringLiteral("0"));
        QCOMPARE(rig.panel.Lichtanaus[slot - 1], QStringLiteral("0"));
    }
    for (int slot : {3, 9, 12}) QCOMPARE(rig.panel.slot(slot).keyPicture, kStandingTrainPicture);
    // The pseudo-terminal does not confirm the stop: a warning before the usual message.
    QCOMPARE(rig.prompts.shown.size(), 2);
    QCOMPARE(rig.prompts.shown[0].text,
             QStringLiteral(
                 "Die Zentrale hat den Halt aller Züge nicht innerhalb von 500 ms bestätigt!"));
    QCOMPARE(rig.prompts.shown[1].text, LayoutPower::kAllStoppedMessage);
    QVERIFY(rig.pty.nothingMore());
}

void FahrreglerTest::keyClick_data() {
    QTest::addColumn<bool>("caption");
    QTest::addColumn<bool>("onLayout");
    QTest::newRow("train on the layout") << true << true;
    QTest::newRow("not on the layout") << true << false;
    // In this row slot 4 never gets a caption, because the caption column decides whether add()
    // runs at all.
    QTest::newRow("no locomotive") << false << false;
}

void FahrreglerTest::keyClick() {
    QFETCH(bool, caption);
    QFETCH(bool, onLayout);
    Rig rig;
    if (caption)
        rig.add({4, QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("28"), onLayout});
    // The throttle starts shown on slot 1, so each row proves where it ends: only a key that opens
    // a train leaves the throttle shown.
    rig.throttle.shown = true;  // another train was in the throttle
    rig.throttle.slot = 1;
    QVERIFY(rig.zuege.press(ZuegeForm::key(4)));
    const bool opens = caption && onLayout;
    QCOMPARE(rig.throttle.shown, opens);
    // throttleOpened counts the second callback, which must run exactly once when a train opens
    // and never otherwise.
    QCOMPARE(rig.throttleOpened, opens ? 1 : 0);
    if (opens) {
        // These texts come from the strings that add() stores for the key.
        QCOMPARE(rig.shown(QStringLiteral("Zugnr")), QStringLiteral("Lok 4"));
        QCOMPARE(rig.shown(QStringLiteral("Lokbez")), QStringLiteral("BR 50"));
        QCOMPARE(rig.shown(QStringLiteral("Wagenbez")), QStringLiteral("Umbauwagen"));
    }
    // Showing a train sends nothing: its locomotive has that state already.
    QCOMPARE(rig.pending(), QByteArray());
    QVERIFY(rig.pty.nothingMore());
}

// New trains store the default picture by its Windows path; key and throttle show the installed
// picture for it, while the stored text stays as written.
void FahrreglerTest::showsTheStoredPicture_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // Both default rows must map to this installed path.
    const QString installed = installed::defaultLocomotivePicture();
    QTest::newRow("default of new trains") << "C:\\Programme\\Korvat4W\\KORVAT0.bmp" << installed;
    // Another drive, another folder and another letter case still count as the default picture.
    QTest::newRow("default of another installation") << "D:\\Bahn\\korvat0.BMP" << installed;
    QTest::newRow("a picture of its own") << "/home/bahn/br50.png"
                                          << "/home/bahn/br50.png";
    QTest::newRow("another Windows picture") << "C:\\Bilder\\BR50.bmp"
                                             << "C:\\Bilder\\BR50.bmp";
    // A stored single space means no picture, and the tag then shows empty.
    QTest::newRow("none") << " "
                          << "";
}

void FahrreglerTest::showsTheStoredPicture() {
    QFETCH(QString, stored);
    // The default rows only test something if the installed file is really there.
    QVERIFY(QFileInfo::exists(installed::defaultLocomotivePicture()));
    Rig rig;
    // The picture is stored both on the key and in Bilder before drive, so each form has its
    // source.
    rig.panel.editSlot(3).iconPicture = stored;
    rig.panel.Bilder[2] = stored;
    rig.drive({3, QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("28")});
    // QTEST compares the tag against the current row's "shown" column.
    QTEST(rig.zuege.control(ZuegeForm::image(3)).tag, "shown");
    QTEST(rig.fahrregler.control(QStringLiteral("Lokbild")).tag, "shown");
    // Showing the picture must not rewrite the stored text.
    QCOMPARE(rig.panel.Bilder[2], stored);
}

void FahrreglerTest::framesOfMovingTrains() {
    Rig rig;
    for (int slot : {2, 5, 8})
        rig.add({slot, QStringLiteral("100"), QString::number(slot), QStringLiteral("28")});
    // Slots 2 and 5 are moving; slot 8 stands still and is the one opened.
    rig.panel.IstGeschw[1] = QStringLiteral("20");
    rig.panel.IstGeschw[4] = QStringLiteral("128");
    QVERIFY(rig.zuege.press(ZuegeForm::key(8)));
    for (int slot = 1; slot <= kTrainKeySlots; ++slot) {
        const Control& frame = rig.zuege.control(ZuegeForm::frame(slot));
        // Green marks the slot in the throttle, even while it stands. Yellow marks any other slot
        // with a speed above 0, and every other slot has empty text and a hidden frame.
        const QString expected = slot == 8                ? ZuegeForm::kGreen
                                 : slot == 2 || slot == 5 ? ZuegeForm::kYellow
                                                          : QString();
        QCOMPARE(frame.text, expected);
        QCOMPARE(frame.visible, !expected.isEmpty());
    }
}

void FahrreglerTest::keyboard() {
    Rig rig;
    // The slider starts one step below 64, so Key_Up reaches 64 and sends that position's frame.
    rig.panel.IstGeschw[0] = QStringLiteral("63");
    rig.drive({1, QStringLiteral("128"), QStringLiteral("3"), QStringLiteral("28")});
    QVERIFY(rig.fahrregler.keyPressed(Qt::Key_Up));
    QCOMPARE(rig.fahrregler.control(QStringLiteral("Regler")).text, QStringLiteral("64"));
    QCOMPARE(rig.wire(12), twice("E412000318ED"));
    QVERIFY(rig.fahrregler.keyPressed(Qt::Key_F3));
    QVERIFY(rig.fahrregler.control(QStringLiteral("F1(2)")).checked);
    // Discards the frames that the F3 key sent.
    rig.wire(12);
    QVERIFY(rig.fahrregler.keyPressed(Qt::Key_Space));
    // Space drops the slider to 0.
    QCOMPARE(rig.fahrregler.control(QStringLiteral("Regler")).text, QStringLiteral("0"));
    // keyPressed returns false for a key the throttle does not handle.
    QVERIFY(!rig.fahrregler.keyPressed(Qt::Key_A));
}

// A phone drives the train the window shows: the window follows every change, and what the
// window does next starts from there.
void FahrreglerTest::showsWhatAnotherThrottleDoes() {
    Rig rig;
    rig.drive({5, QStringLiteral("160"), QStringLiteral("3"), QStringLiteral("28")});
    // The SlotDriving calls stand in for the phone. Each returns true and writes its own frames,
    // which readPending then drops.
    QVERIFY(rig.driving.setSpeed(5, 100));
    QVERIFY(rig.driving.setDirection(5, true));
    QVERIFY(rig.driving.setLight(5, true));
    QVERIFY(rig.driving.setFunction(5, 2, true));
    rig.pty.readPending();
    QCOMPARE(rig.fahrregler.control(QStringLiteral("Regler")).text, QStringLiteral("100"));
    // The display shows 100 × 160 / 128 = 125 km/h.
    QCOMPARE(rig.shown(QStringLiteral("Geschwanzeige")), QStringLiteral("125"));
    QVERIFY(rig.fahrregler.control(QStringLiteral("Fahrrichtung2")).checked);
    QVERIFY(!rig.fahrregler.control(QStringLiteral("Fahrrichtung1")).checked);
    QVERIFY(rig.fahrregler.control(QStringLiteral("Licht")).checked);
    QVERIFY(rig.fahrregler.control(QStringLiteral("F1(2)")).checked);

    // Back to direction 1 from the window, then off with the light: the frames carry what the
    // phone left, and the slot holds what the window did.
    QVERIFY(rig.fahrregler.press(QStringLiteral("Fahrrichtung1")));
    QCOMPARE(rig.wire(12), twice("E41200031CE9"));
    // After the window's click the slot reports direction 1.
    QVERIFY(!rig.driving.direction2(5));
    QVERIFY(rig.fahrregler.press(QStringLiteral("Licht")));
    QCOMPARE(rig.wire(12), twice("E420000304C3"));
    QVERIFY(!rig.driving.light(5));
    QVERIFY(rig.fahrregler.press(QStringLiteral("kmh0")));
    // Pressing kmh0 leaves the slot at speed 0.
    QCOMPARE(rig.driving.speed(5), 0);
}

// A route may leave the throttle's direction from an earlier train; the speed it sends for this
// train keeps the direction the slot gave the locomotive, and the window shows that one.
void FahrreglerTest::speedKeepsTheDirectionOfTheSlot() {
    Rig rig;
    rig.add({2, QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("28")});
    // The slot holds "1", which is direction 2.
    rig.panel.RichtLR[1] = QStringLiteral("1");
    // Puts slot 2 into the throttle without a key press, the way a route does.
    loadThrottle(rig.panel, 2, false, rig.throttle);
    rig.fahrregler.refresh();
    QVERIFY(rig.fahrregler.control(QStringLiteral("Fahrrichtung2")).checked);
    QVERIFY(rig.fahrregler.set(QStringLiteral("Regler"), QStringLiteral("64")));
    // This is the same slider position 64 as in buttonSendsAgainAfterTheSlider, where the slot
    // held "0". The frame differs from that test's because the slot's direction goes along.
    QCOMPARE(rig.wire(12), twice("E4120003986D"));
}

// QTEST_GUILESS_MAIN builds main on a QCoreApplication. The moc include that follows supplies the
// Q_OBJECT code for the test class.
QTEST_GUILESS_MAIN(FahrreglerTest)
#include "test_fahrregler.moc"
