// The model clock in the main window: "Zei&t" and its toolbar button show and hide the borderless
// clock at the top right, Timer1 redraws it, and `Modellzeit` starts a model day.
#include <QtTest>
#include <QtWidgets>

#include "app/frmmain.h"
#include "app/windowplacement.h"
#include "gui/support/shellfixture.h"

using namespace korvat;
using Fixture = korvat::test::ShellFixture;

namespace {

// Reads the clock's text field, or returns "(no clock)" when the clock window is not shown or has
// no field, so comparisons fail with a readable value instead of dereferencing null.
QString clockText(Fixture& f) {
    QWidget* clock = f.shownWindow(QStringLiteral("Zeiterfass"));
    auto* text = clock ? clock->findChild<QLineEdit*>(QStringLiteral("Text1")) : nullptr;
    return text ? text->text() : QStringLiteral("(no clock)");
}

}  // namespace

class TestShellModelTime : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { qputenv("KORVAT4W_USER_DIR", m_dir.filePath("user").toLocal8Bit()); }

    void markShowsAndHidesTheClock_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("menu") << "menu";
        QTest::newRow("toolbar") << "toolbar";
    }
    // Runs once through the menu item and once through the toolbar button; both must flip the same
    // mark and the same clock window.
    void markShowsAndHidesTheClock() {
        QFETCH(QString, how);
        Fixture f;
        f.window.resize(1600, 1000);
        // With the fake clock at 9:41:05 in real-time mode, the field shows 09:41:05 with
        // two-digit fields.
        f.clock.now = QTime(9, 41, 5);
        QVERIFY(!f.window.action(items::mnuViewZeit)->isChecked());
        // Processing events after each toggle lets the window show or close the clock before it is
        // looked up.
        auto toggle = [&] {
            if (how == QLatin1String("menu")) {
                f.trigger(items::mnuViewZeit);
            } else {
                auto* button = f.window.findChild<QAction*>(QStringLiteral("tbZeitanzeige"));
                QVERIFY(button && button->isEnabled());
                button->trigger();
            }
            QApplication::processEvents();
        };

        toggle();
        QVERIFY(f.window.action(items::mnuViewZeit)->isChecked());
        QWidget* clock = f.shownWindow(QStringLiteral("Zeiterfass"));
        QVERIFY(clock);
        QCOMPARE(clockText(f), QStringLiteral("09:41:05"));
        auto* label = clock->findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Zeit: Real - Zeit"));
        auto* frame = qobject_cast<QMdiSubWindow*>(clock->parentWidget());
        QVERIFY(frame);
        QVERIFY(frame->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(frame->pos(), twipsToPixels(placements::Zeiterfass).topLeft());
        // The frame is borderless, so the clock widget fills the whole frame.
        QCOMPARE(frame->widget()->size(), frame->size());

        toggle();
        QVERIFY(!f.window.action(items::mnuViewZeit)->isChecked());
        QVERIFY(!f.shownWindow(QStringLiteral("Zeiterfass")));
    }

    // Timer1 runs the operating tick, which redraws the clock.
    void timerRedrawsTheClock() {
        Fixture f;
        f.trigger(items::mnuViewZeit);
        QVERIFY(f.window.timer1()->isActive());
        QCOMPARE(f.window.timer1()->interval(), 1300);
        // Restarting Timer1 at 5 ms lets QTRY_COMPARE see the redraw of the new fake time well
        // within its timeout.
        f.window.timer1()->start(5);
        f.clock.now = QTime(21, 0, 59);
        QTRY_COMPARE(clockText(f), QStringLiteral("21:00:59"));
    }

    // The clock appears without taking the user's window from the front.
    void clockLeavesTheActiveWindow() {
        Fixture f;
        f.window.resize(1600, 1000);
        f.trigger(items::mnuExtrasModellzeit);
        QMdiSubWindow* settings = f.window.formWindow(QStringLiteral("Modellzeit"));
        QVERIFY(settings);
        // The model-time settings window is active before the clock appears and is still active
        // after.
        QCOMPARE(f.window.mdiArea()->activeSubWindow(), settings);
        f.trigger(items::mnuViewZeit);
        QApplication::processEvents();
        QVERIFY(f.shownWindow(QStringLiteral("Zeiterfass")));
        QCOMPARE(f.window.mdiArea()->activeSubWindow(), settings);
    }

    void settingsWindowStartsAModelDay() {
        Fixture f;
        f.window.resize(1600, 1000);
        f.trigger(items::mnuViewZeit);
        f.trigger(items::mnuExtrasModellzeit);
        QWidget* window = f.shownWindow(QStringLiteral("Modellzeit"));
        QVERIFY(window);
        QCOMPARE(window->parentWidget()->pos(), twipsToPixels(placements::Modellzeit).topLeft());
        auto* hours = window->findChild<QListWidget*>(QStringLiteral("Betriebs1"));
        auto* factors = window->findChild<QListWidget*>(QStringLiteral("Faktor1"));
        QVERIFY(hours && factors);
        QCOMPARE(hours->count(), 24);
        QCOMPARE(factors->count(), 9);
        // Hour row 6 and factor row 2, whose label reads "Zeit: Real / 3", make the clock show
        // 07:00:00 after 20 minutes of real time.
        hours->setCurrentRow(6);
        factors->setCurrentRow(2);
        auto* ok = window->findChild<QPushButton*>(QStringLiteral("OK"));
        QVERIFY(ok);
        ok->click();
        QApplication::processEvents();
        QVERIFY(!f.shownWindow(QStringLiteral("Modellzeit")));

        f.clock.advance(20 * 60 * 1000);
        // Calls the program's tick directly instead of waiting for Timer1.
        f.program.tick();
        QCOMPARE(clockText(f), QStringLiteral("07:00:00"));
        auto* label = f.shownWindow(QStringLiteral("Zeiterfass"))->findChild<QLabel*>("Label1");
        QCOMPARE(label->text(), QStringLiteral("Zeit: Real / 3"));
    }
};

QTEST_MAIN(TestShellModelTime)
#include "test_shell_modeltime.moc"
