// The menu items whose commands the program runs itself, and the two element switching modes
// whose windows are forms: what choosing an item opens, closes and asks.
#include <QtTest>

#include "app/helppages.h"
#include "app/program.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "support/fakeclock.h"
#include "support/recordingview.h"
#include "support/savedstation.h"
#include "support/scriptedprompts.h"

using namespace korvat;
using namespace korvat::test;

namespace {

struct Fixture {
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;  // empty: the ports lead to the simulator
    Program program{prompts, clock, settings};
    RecordingView view;

    Fixture() {
        program.attachView(&view);
        program.resetForStart();
    }
    // Opened for operation as the start dialog does, continuing with the stored occupancy.
    void open(const QString& path) {
        prompts.fileNames.enqueue(path);
        prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
        if (program.startChoice(StartChoice::OperateLayout) != StartOutcome::Started)
            qFatal("layout not opened");
        prompts.shown.clear();
        view.log.clear();
    }
    Form& form(const QString& window) {
        return window == InoutBearbForm::kWindowName ? static_cast<Form&>(program.inoutBearb)
                                                     : program.einzelschaltung;
    }
};

const QString kWeiche = QStringLiteral("Weiche Nr. 1");
constexpr int kWeicheCell = 103;

}  // namespace

class TestAppMenuCommands : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_station;

private Q_SLOTS:
    void initTestCase() { m_station = savedStation(m_dir.filePath(QStringLiteral("bahnhof.MDB"))); }

    // Every command that needs a layout refuses with its own name, and asks nothing.
    void refusedWithoutLayout_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("IN/OUT definition") << items::mnuEditINOUTDefinition << "INOUT - Definition";
        QTest::newRow("single switching") << items::mnuExtrasEinzelstellung << "Einzelstellung";
        QTest::newRow("initial state") << items::mnuExtrasAusgangszutand << "Ausgangszustand";
        QTest::newRow("redraw") << items::mnuViewBildneu << "Bildneuaufbau";
        QTest::newRow("picture reset") << items::mnuViewBildzurück << "Bild zurücksetzen";
        QTest::newRow("exclusions") << items::mnuExtrasAusschlüsse << "Ausschlusserstellung";
        QTest::newRow("train key panel") << items::mnuViewLoktastenfeld << "Loktastenfeld";
    }
    void refusedWithoutLayout() {
        QFETCH(QString, item);
        QFETCH(QString, name);
        Fixture f;
        QVERIFY(f.program.runMenuItem(item));
        QCOMPARE(f.prompts.texts(), QStringList{"Bitte erst eine Anlagendatei laden, dann '" +
                                                name + "' neu starten!"});
        QVERIFY(!f.program.state.marks.isChecked(item));
        QVERIFY(!f.program.openForm(InoutBearbForm::kWindowName));
        QVERIFY(!f.program.openForm(EinzelschaltungForm::kWindowName));
    }

    // Items the main window runs itself are left to it, untouched.
    void itemsOfTheMainWindow_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("exit") << items::mnuFileExit;
        QTest::newRow("toolbar") << items::mnuViewToolbar;
        // The help pages open in a window of the view's own, with or without a layout.
        QTest::newRow("guide") << items::mnuHelpContents;
        QTest::newRow("first steps") << items::mnuHelpErsteSchritte;
        QTest::newRow("no such item") << QStringLiteral("mnuNirgends");
    }
    void itemsOfTheMainWindow() {
        QFETCH(QString, item);
        Fixture f;
        QVERIFY(!f.program.runMenuItem(item));
        QVERIFY(!f.program.menuItems().contains(item));
        QVERIFY(f.prompts.shown.isEmpty());
        QVERIFY(f.view.log.isEmpty());
    }

    void modeOpensItsForm_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QStringList>("opening");
        // The IN/OUT editor also leaves the panel and the throttle, and its picture reset
        // hides the palette once more.
        QTest::newRow("IN/OUT definition")
            << items::mnuEditINOUTDefinition << InoutBearbForm::kWindowName
            << EinzelschaltungForm::kWindowName
            << QStringList{"closePalette", "closePanel", "closeThrottle", "closePalette",
                           "show inoutBearb"};
        QTest::newRow("single switching")
            << items::mnuExtrasEinzelstellung << EinzelschaltungForm::kWindowName
            << InoutBearbForm::kWindowName
            << QStringList{"closePalette", "closeThrottle", "show Einzelschaltung"};
    }
    void modeOpensItsForm() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, other);
        QFETCH(QStringList, opening);
        Fixture f;
        f.open(m_station);
        f.program.state.marks.setChecked(items::mnuEditEditor, true);

        QVERIFY(f.program.runMenuItem(item));
        QCOMPARE(f.view.log, opening);
        QVERIFY(f.program.state.marks.isChecked(item));
        QVERIFY(!f.program.state.marks.isChecked(items::mnuEditEditor));
        QCOMPARE(f.program.openForm(window), &f.form(window));
        QVERIFY(!f.program.openForm(other));

        f.view.log.clear();
        QVERIFY(f.program.runMenuItem(item));
        QCOMPARE(f.view.log, QStringList{"close " + window});
        QVERIFY(!f.program.state.marks.isChecked(item));
        QVERIFY(!f.program.openForm(window));
    }

    // "Beenden" in the window leaves the mode: the next click on the diagram goes nowhere.
    void formClosingItselfLeavesItsMode_data() { modeOpensItsForm_data(); }
    void formClosingItselfLeavesItsMode() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        Fixture f;
        f.open(m_station);
        f.program.runMenuItem(item);
        f.view.log.clear();

        Q_EMIT f.form(window).closeRequested();
        QCOMPARE(f.view.log, QStringList{"close " + window});
        QVERIFY(!f.program.state.marks.isChecked(item));
        QVERIFY(!f.program.openForm(window));
        QCOMPARE(f.program.clicks.dispatch(f.program.state.marks, kWeicheCell), QString());
    }

    // The editor finds elements by the names the cells show; a train's text on a cell would
    // hide the name.
    void inOutDefinitionShowsPlainNames() {
        Fixture f;
        f.open(m_station);
        Cell occupied = f.program.grid.cell(kWeicheCell);
        QCOMPARE(occupied.label, kWeiche);
        occupied.label += QStringLiteral("; Güterzug");
        f.program.grid.setCell(kWeicheCell, occupied);

        f.program.runMenuItem(items::mnuEditINOUTDefinition);
        QCOMPARE(f.program.grid.cell(kWeicheCell).label, kWeiche);
    }

    // While a mode is on, a click on the diagram picks the element in its window.
    void clicksReachTheModeForm_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("IN/OUT definition")
            << items::mnuEditINOUTDefinition << InoutBearbForm::kWindowName;
        QTest::newRow("single switching")
            << items::mnuExtrasEinzelstellung << EinzelschaltungForm::kWindowName;
    }
    void clicksReachTheModeForm() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        Fixture f;
        f.open(m_station);
        f.program.runMenuItem(item);
        QCOMPARE(f.program.clicks.dispatch(f.program.state.marks, kWeicheCell), item);
        QCOMPARE(f.form(window).control(QStringLiteral("Testfeld")).caption, kWeiche);
    }

    // A run the user cancelled has not made the initial state and must not say so.
    void initialStateCancelledIsNotAnnounced() {
        Fixture f;
        f.open(m_station);
        f.view.cancelAtStep = 1;
        f.prompts.yesNoAnswers.enqueue(true);
        f.program.runMenuItem(items::mnuExtrasAusgangszutand);
        const QStringList messages = f.prompts.messages();
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages.last().startsWith(
                     QStringLiteral("Der Ausgangszustand wurde nach 1 von 7 Elementen")),
                 qPrintable(messages.last()));
    }

    void initialStateAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no") << false << QStringList{};
        QTest::newRow("yes") << true
                             << QStringList{
                                    "nach dem >ok< drücken bitte warten, das Ende der "
                                    "Rückstellung wird angezeigt",
                                    "Der Ausgangszustand wurden erstellt"};
    }
    void initialStateAsksFirst() {
        QFETCH(bool, yes);
        QFETCH(QStringList, messages);
        Fixture f;
        f.open(m_station);
        f.prompts.yesNoAnswers.enqueue(yes);
        QVERIFY(f.program.runMenuItem(items::mnuExtrasAusgangszutand));
        QCOMPARE(f.prompts.shown.value(0).kind, QStringLiteral("yesno"));
        QCOMPARE(f.prompts.messages(), messages);
    }
};

QTEST_GUILESS_MAIN(TestAppMenuCommands)
#include "test_app_menucommands.moc"
