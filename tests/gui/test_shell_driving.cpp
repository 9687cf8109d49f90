// The train key panel and the throttle in the main window, driven through their widgets.
#include <QtTest>
#include <QtWidgets>

#include "base/menuitems.h"
#include "driving/withrottleoptionsform.h"
#include "gui/support/shellfixture.h"
#include "layoutfile/layoutdatabase.h"
#include "station/layoutpower.h"
#include "support/tablerows.h"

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
    void panelComesBackAfterAnEmergency();
    void phoneOptionsSwitches();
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

// "Halt aller Züge" closes the panel and the throttle; its message names the way back, and
// Ansicht > Loktastenfeld fills the panel again from the occupancy the layout holds, so a key
// opens the throttle again.
void ShellDrivingTest::panelComesBackAfterAnEmergency() {
    QTemporaryDir dir;
    Fixture f;
    f.window.resize(1600, 1000);
    f.saveLayout(dir.filePath(QStringLiteral("nothalt.MDB")), {{305, 5}});
    const QString train = QStringLiteral("Güterzug (G), BR 218, Kesselwagen");
    Row definition = LayoutDatabase::newRow(tables::Zugdef);
    definition.set(u"ZugNr", QStringLiteral("1")).set(u"ZugArt", train);
    definition.set(u"GleisNr", QStringLiteral(" ")).set(u"LokNr", QStringLiteral("Lok 2"));
    definition.set(u"Decod", 3).set(u"Bild", QStringLiteral(" "));
    QVERIFY(f.program.db.append(definition));
    for (Row row : tableRows(f.program.db, tables::Gleisbild)) {
        if (row.integer(u"xyIndex") == 305)
            QVERIFY(f.program.db.update(row.set(u"ZugBelegung", train)));
    }
    f.prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
    f.trigger(items::mnuSteuernGleisbelegungsteuern);
    QVERIFY(f.shownWindow(QStringLiteral("Züge")));

    f.prompts.shown.clear();
    f.trigger(items::mnuSteuernHaltallerZüge);
    QApplication::processEvents();
    QVERIFY(!f.shownWindow(QStringLiteral("Züge")));
    QCOMPARE(f.prompts.messages(),
             QStringList{LayoutPower::kAllStoppedMessage + u'\n' + LayoutPower::kPanelClosedLine});

    QAction* item = f.window.action(items::mnuViewLoktastenfeld);
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("&Loktastenfeld"));
    f.trigger(items::mnuViewLoktastenfeld);
    QWidget* panel = f.shownWindow(QStringLiteral("Züge"));
    QVERIFY(panel);
    auto* key = panel->findChild<QAbstractButton*>(QStringLiteral("Zugicon(2)"));
    QVERIFY(key);
    QCOMPARE(key->text(), QStringLiteral("Lok 2"));
    key->click();
    QVERIFY(f.shownWindow(QStringLiteral("Fahrregler")));
}

QTEST_MAIN(ShellDrivingTest)
#include "test_shell_driving.moc"

// What phones may do to the layout: elements and routes until the user forbids them, the track
// power only once the user allows it; OK keeps the choice.
void ShellDrivingTest::phoneOptionsSwitches() {
    Fixture f;
    f.trigger(items::mnuExtrasOptionenWiThrottle);
    QWidget* options = f.shownWindow(QStringLiteral("WiThrottleOptionen"));
    QVERIFY(options);
    auto* elements = options->findChild<QCheckBox*>(QStringLiteral("Elemente"));
    auto* routes = options->findChild<QCheckBox*>(QStringLiteral("Fahrstrassen"));
    auto* power = options->findChild<QCheckBox*>(QStringLiteral("Fahrspannung"));
    QVERIFY(elements && routes && power);
    QCOMPARE(elements->text(),
             QStringLiteral("Handys dürfen Weichen, Signale und Gleise schalten"));
    QCOMPARE(routes->text(),
             QStringLiteral("Handys dürfen Fahrstraßen und Rangierwege einstellen"));
    QVERIFY(elements->isChecked());
    QVERIFY(routes->isChecked());
    QVERIFY(!power->isChecked());

    elements->click();
    power->click();
    auto* ok = options->findChild<QAbstractButton*>(QStringLiteral("OK"));
    QVERIFY(ok);
    ok->click();
    QVERIFY(!WiThrottleOptionsForm::phonesSwitchElements(f.settings));
    QVERIFY(WiThrottleOptionsForm::phonesSetRoutes(f.settings));
    QVERIFY(WiThrottleOptionsForm::phonesSwitchPower(f.settings));

    // The window opens again with the stored choice.
    f.trigger(items::mnuExtrasOptionenWiThrottle);
    options = f.shownWindow(QStringLiteral("WiThrottleOptionen"));
    QVERIFY(options);
    QVERIFY(!options->findChild<QCheckBox*>(QStringLiteral("Elemente"))->isChecked());
    QVERIFY(options->findChild<QCheckBox*>(QStringLiteral("Fahrstrassen"))->isChecked());
}
