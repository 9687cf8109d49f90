// The model clock: a model day started with "OK" in `Modellzeit`, shown by `Zeiterfass` on every
// tick while "Zei&t" is checked, and the real time of day otherwise.
#include <QtTest>

#include "app/program.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "support/fakeclock.h"
#include "support/recordingview.h"
#include "support/scriptedprompts.h"

using namespace korvat;
using namespace korvat::test;

namespace {

struct Fixture {
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    Program program{prompts, clock, settings};
    RecordingView view;

    Fixture() {
        program.attachView(&view);
        program.resetForStart();
    }
    // Toggles the "Zei&t" mark through the menu. The clock starts hidden, so the first call shows
    // it and a second call hides it again.
    void showClock() { QVERIFY(program.runMenuItem(items::mnuViewZeit)); }
    // The model day chosen in `Modellzeit`; an empty value leaves its list as it is.
    void chooseModelDay(const QString& hour, const QString& factor, const QString& button) {
        QVERIFY(program.runMenuItem(items::mnuExtrasModellzeit));
        Form* window = program.openForm(ModellzeitForm::kWindowName);
        QVERIFY(window);
        // The hour and factor go into the window as the raw strings from the data rows. The tests
        // then compare `Beginnfeld` and `Faktorfeld` against those same strings.
        if (!hour.isEmpty())
            QVERIFY(window->set(QStringLiteral("Betriebs1"), hour));
        if (!factor.isEmpty())
            QVERIFY(window->set(QStringLiteral("Faktor1"), factor));
        QVERIFY(window->press(button));
        QVERIFY(!program.openForm(ModellzeitForm::kWindowName));
    }
    // Advances the fake clock in milliseconds. The model day follows this advance; setting
    // `clock.now` on its own does not move it.
    void wait(int seconds) { clock.advance(seconds * 1000); }
    QString shown() {
        // Ticks first so that `Text1` is redrawn from the current clock before it is read.
        // `factorText` reads its label without a tick.
        program.tick();
        return program.zeiterfass.control(QStringLiteral("Text1")).text;
    }
    QString factorText() const {
        return program.zeiterfass.control(QStringLiteral("Label1")).caption;
    }
};

}  // namespace

class TestModelTime : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Model time is the start hour plus real seconds since "OK" times the factor, wrapped at 24
    // hours. For example, 1213 s × 6 = 7278 s, which is 2:01:18 after hour 23, so the clock shows
    // 01:01:18.
    void modelDayRunsFasterFromItsStartHour_data() {
        QTest::addColumn<QTime>("okAt");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("label");
        // 20 minutes × 3 = 60 model minutes, so hour 6 becomes 07:00:00. The label reads "Real /
        // 3".
        QTest::newRow("start 6, factor 3, 20 minutes later") << QTime(10, 0) << "6"
                                                             << "3" << 20 * 60 << "07:00:00"
                                                             << "Zeit: Real / 3";
        // 7200 s × 24 = 172800 s, exactly two days, so the shown time comes back to 22:00:00.
        QTest::newRow("factor 24: two real hours are two model days")
            << QTime(9, 0) << "22"
            << "24" << 2 * 3600 << "22:00:00"
            << "Zeit: Real / 24";
        // At factor 1 the label reads "Real - Zeit", the same text as real time, even though a
        // model day is running.
        QTest::newRow("one model minute") << QTime(15, 31, 12) << "8"
                                          << "1" << 60 << "08:01:00"
                                          << "Zeit: Real - Zeit";
        // 5 real seconds × 12 = 60 model seconds.
        QTest::newRow("one model minute at factor 12") << QTime(15, 31, 12) << "17"
                                                       << "12" << 5 << "17:01:00"
                                                       << "Zeit: Real / 12";
        QTest::newRow("at the moment of OK") << QTime(18, 45, 3) << "23"
                                             << "10" << 0 << "23:00:00"
                                             << "Zeit: Real / 10";
        // OK at 23:50 plus 20 minutes crosses real midnight. The shown time depends only on
        // elapsed time: 1200 s × 2 = 40 minutes after 05:00.
        QTest::newRow("through real midnight") << QTime(23, 50) << "5"
                                               << "2" << 20 * 60 << "05:40:00"
                                               << "Zeit: Real / 2";
        QTest::newRow("past the model midnight") << QTime(7, 0) << "23"
                                                 << "6" << 20 * 60 + 13 << "01:01:18"
                                                 << "Zeit: Real / 6";
    }
    void modelDayRunsFasterFromItsStartHour() {
        QFETCH(QTime, okAt);
        QFETCH(QString, hour);
        QFETCH(QString, factor);
        QFETCH(int, seconds);
        QFETCH(QString, time);
        QFETCH(QString, label);
        Fixture f;
        f.clock.now = okAt;
        // A nonzero monotonic start, so elapsed time must be taken as a difference and not read as
        // an absolute value. Compare `modelDayStartedAtMonotonicZero`.
        f.clock.monotonic = 5'000'000;
        f.showClock();
        f.chooseModelDay(hour, factor, QStringLiteral("OK"));
        QCOMPARE(f.program.zeiterfass.Beginnfeld, hour);
        QCOMPARE(f.program.zeiterfass.Faktorfeld, factor);
        f.wait(seconds);
        QCOMPARE(f.shown(), time);
        QCOMPARE(f.factorText(), label);
    }

    // Setting the system clock moves the time of day, not the model day.
    void systemClockSetDoesNotMoveTheModelDay() {
        Fixture f;
        f.showClock();
        f.chooseModelDay(QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("OK"));
        f.wait(100);
        // 100 s × 3 = 300 s gives 06:05:00 whatever the time of day is set to afterwards.
        f.clock.now = QTime(3, 17, 44);
        QCOMPARE(f.shown(), QStringLiteral("06:05:00"));
    }

    // The monotonic clock may read 0 when the day starts; that is still a model day.
    void modelDayStartedAtMonotonicZero() {
        Fixture f;
        // The fake monotonic clock starts at 0. A start reading of 0 must therefore not be taken
        // to mean that no model day has been set.
        QCOMPARE(f.clock.monotonic, 0);
        f.showClock();
        f.chooseModelDay(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("OK"));
        f.wait(90);
        QCOMPARE(f.shown(), QStringLiteral("00:01:30"));
    }

    void realTimeOfDay_data() {
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("never set") << QStringList{};
        // "Zurück" after an "OK" returns to real time.
        QTest::newRow("back to real time") << QStringList{"OK", "Zurück"};
        // "Abbrechen" never starts a model day.
        QTest::newRow("cancelled") << QStringList{"Abbrechen"};
    }
    void realTimeOfDay() {
        QFETCH(QStringList, buttons);
        Fixture f;
        f.showClock();
        for (const QString& button : buttons)
            f.chooseModelDay(QStringLiteral("6"), QStringLiteral("24"), button);
        f.clock.now = QTime(14, 3, 7);
        QCOMPARE(f.shown(), QStringLiteral("14:03:07"));
        QCOMPARE(f.factorText(), QStringLiteral("Zeit: Real - Zeit"));
        // Back on real time, `Zeitstop`, `Beginnfeld` and `Faktorfeld` hold "0", "0" and "1" in
        // every row, including after a model day was run and ended.
        QCOMPARE(f.program.zeiterfass.Zeitstop, QStringLiteral("0"));
        QCOMPARE(f.program.zeiterfass.Beginnfeld, QStringLiteral("0"));
        QCOMPARE(f.program.zeiterfass.Faktorfeld, QStringLiteral("1"));
    }

    // "OK" with nothing chosen starts a model day at hour 0 at real speed.
    void okWithNothingChosen() {
        Fixture f;
        f.clock.now = QTime(16, 20);
        f.showClock();
        f.chooseModelDay({}, {}, QStringLiteral("OK"));
        f.wait(75);
        // An empty hour and factor act as hour 0 and factor 1, so 75 s shows 00:01:15.
        QCOMPARE(f.shown(), QStringLiteral("00:01:15"));
        QCOMPARE(f.factorText(), QStringLiteral("Zeit: Real - Zeit"));
    }

    // The window opens with nothing chosen, so a second "OK" does not repeat the first choice.
    void reopenedWindowChoosesAfresh() {
        Fixture f;
        f.showClock();
        f.chooseModelDay(QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("OK"));
        // The hour is left empty here. It becomes "0", not the 6 from the first choice, while the
        // factor entered alongside it is taken.
        f.chooseModelDay({}, QStringLiteral("2"), QStringLiteral("OK"));
        QCOMPARE(f.program.zeiterfass.Beginnfeld, QStringLiteral("0"));
        QCOMPARE(f.program.zeiterfass.Faktorfeld, QStringLiteral("2"));
    }

    void cancelKeepsTheRunningModelDay() {
        Fixture f;
        f.showClock();
        f.chooseModelDay(QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("OK"));
        f.wait(600);
        // The cancelled 12 and 24 are ignored. 1200 s in total × 3 = 3600 s after hour 6 shows
        // 07:00:00.
        f.chooseModelDay(QStringLiteral("12"), QStringLiteral("24"), QStringLiteral("Abbrechen"));
        f.wait(600);
        QCOMPARE(f.shown(), QStringLiteral("07:00:00"));
        QVERIFY(f.view.log.contains(QStringLiteral("close Modellzeit")));
    }

    // The model time lives as long as the clock is shown.
    void hiddenClockGoesBackToRealTime_data() {
        QTest::addColumn<bool>("setWhileShown");
        QTest::newRow("set while shown, then hidden") << true;
        QTest::newRow("set while hidden") << false;
    }
    void hiddenClockGoesBackToRealTime() {
        QFETCH(bool, setWhileShown);
        Fixture f;
        if (setWhileShown)
            f.showClock();
        f.chooseModelDay(QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("OK"));
        if (setWhileShown) {
            f.wait(60);
            // 60 s × 3 = 180 s after hour 6.
            QCOMPARE(f.shown(), QStringLiteral("06:03:00"));
            QVERIFY(f.program.runMenuItem(items::mnuViewZeit));
            QVERIFY(f.view.log.contains(QStringLiteral("close Zeiterfass")));
        }
        // While the mark is unchecked a tick must not reopen the window.
        f.program.tick();
        QVERIFY(!f.program.zeiterfass.isOpen());
        f.view.log.clear();
        f.showClock();
        f.clock.now = QTime(8, 9, 10);
        // Shown again, the clock shows the real time of day, because the earlier model day ended
        // when the clock was hidden. In the "set while hidden" row, it never reaches the shown
        // clock at all.
        QCOMPARE(f.shown(), QStringLiteral("08:09:10"));
        // The log holds exactly one show, so the tick inside `shown` redraws without showing the
        // window again.
        QCOMPARE(f.view.log, QStringList{QStringLiteral("show Zeiterfass")});
    }

    // Ticks redraw the shown clock without showing its window again over the one in use.
    void ticksFollowTheMark() {
        Fixture f;
        // With the mark unchecked a tick writes nothing to the view.
        f.program.tick();
        QVERIFY(f.view.log.isEmpty());
        QVERIFY(f.program.runMenuItem(items::mnuViewZeit));
        QVERIFY(f.program.state.marks.isChecked(items::mnuViewZeit));
        QVERIFY(f.program.zeiterfass.isOpen());
        // The open form found by window name is the program's own `zeiterfass` object.
        QCOMPARE(f.program.openForm(ZeiterfassForm::kWindowName), &f.program.zeiterfass);
        f.clock.now = QTime(12, 0, 1);
        QCOMPARE(f.shown(), QStringLiteral("12:00:01"));
        f.clock.now = QTime(12, 0, 2);
        QCOMPARE(f.shown(), QStringLiteral("12:00:02"));
        // Two ticks, yet only the single show from the menu command appears in the log.
        QCOMPARE(f.view.log, QStringList{QStringLiteral("show Zeiterfass")});

        QVERIFY(f.program.runMenuItem(items::mnuViewZeit));
        QVERIFY(!f.program.state.marks.isChecked(items::mnuViewZeit));
        QVERIFY(!f.program.zeiterfass.isOpen());
        f.program.tick();
        // Unchecking closes the window once, and the following tick adds nothing.
        QCOMPARE(f.view.log, (QStringList{QStringLiteral("show Zeiterfass"),
                                          QStringLiteral("close Zeiterfass")}));
    }

    void startClearsTheMark() {
        Fixture f;
        f.program.state.marks.setChecked(items::mnuViewZeit, true);
        // A start clears a mark left checked, so the clock always begins hidden.
        f.program.resetForStart();
        QVERIFY(!f.program.state.marks.isChecked(items::mnuViewZeit));
    }
};

QTEST_MAIN(TestModelTime)
#include "test_modeltime.moc"
