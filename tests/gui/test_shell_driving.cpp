// The train key panel and the throttle in the main window, driven through their widgets.
#include <QtTest>
#include <QtWidgets>

#include "gui/support/shellfixture.h"

using namespace korvat;
using Fixture = korvat::test::ShellFixture;

namespace {

// Locomotive 2 on the layout in the panel, as loading an occupancy fills it.
void fillPanel(Fixture& f) {
    TrainKeyPanel& panel = f.program.trainKeys;
    TrainKeySlot& key = panel.editSlot(2);
    key.caption = QStringLiteral("Lok 2");
    key.tag = QStringLiteral("Güterzug (G), BR 218, Kesselwagen");
    key.toolTip = QStringLiteral("BR 218, Kesselwagen");
    key.onLayout = true;
    key.iconToolTip = QStringLiteral("BR 218");
    panel.Geschwindigkeit[1] = QStringLiteral("120");
    panel.Decoder[1] = QStringLiteral("3");
    panel.Fahrstufen[1] = QStringLiteral("28");
    panel.RichtLR[1] = QStringLiteral("0");
    panel.shown = true;
    panel.announceChange();
}

}  // namespace

class ShellDrivingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyOpensTheThrottleThatDrives();
};

void ShellDrivingTest::keyOpensTheThrottleThatDrives() {
    Fixture f;
    fillPanel(f);
    QWidget* panel = f.shownWindow(QStringLiteral("Züge"));
    QVERIFY(panel);
    auto* key = panel->findChild<QAbstractButton*>(QStringLiteral("Zugicon(2)"));
    QVERIFY(key);
    QCOMPARE(key->text(), QStringLiteral("Lok 2"));
    QVERIFY(!f.shownWindow(QStringLiteral("Fahrregler")));

    key->click();
    QWidget* throttle = f.shownWindow(QStringLiteral("Fahrregler"));
    QVERIFY(throttle);
    QCOMPARE(throttle->findChild<QLabel*>(QStringLiteral("Zugnr"))->text(),
             QStringLiteral("Lok 2"));
    QVERIFY(panel->findChild<QFrame*>(QStringLiteral("Shape1(2)"))->isVisible());

    auto* kmh60 = throttle->findChild<QAbstractButton*>(QStringLiteral("kmh60"));
    QVERIFY(kmh60);
    kmh60->click();
    auto* slider = throttle->findChild<QSlider*>(QStringLiteral("Regler"));
    QVERIFY(slider);
    QCOMPARE(slider->value(), 64);
    QCOMPARE(throttle->findChild<QLabel*>(QStringLiteral("Geschwanzeige"))->text(),
             QStringLiteral("60"));
    QVERIFY(!key->icon().isNull());

    // The arrows move the slider wherever the focus stands in the window.
    QTest::keyClick(kmh60, Qt::Key_Up);
    QCOMPARE(slider->value(), 65);
    slider->setValue(100);
    QCOMPARE(f.program.trainKeys.IstGeschw[1], QStringLiteral("100"));

    // Closed by its close box, the throttle lets the train run on: its frame turns yellow.
    qobject_cast<QMdiSubWindow*>(throttle->parentWidget())->close();
    QApplication::processEvents();
    QVERIFY(!f.program.throttle.shown);
    QCOMPARE(f.program.zuege.control(QStringLiteral("Shape1(2)")).text, ZuegeForm::kYellow);

    // Emptying the panel closes it and forgets its trains.
    f.window.emptyTrainKeyPanel();
    QApplication::processEvents();
    QVERIFY(!f.shownWindow(QStringLiteral("Züge")));
    QVERIFY(f.program.trainKeys.slot(2).caption.isEmpty());
}

QTEST_MAIN(ShellDrivingTest)
#include "test_shell_driving.moc"
