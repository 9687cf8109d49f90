#include <QtTest>

#include "app/modecommand.h"
#include "base/appstate.h"
#include "base/menuitems.h"
#include "support/scriptedprompts.h"

using namespace korvat;
using korvat::test::ScriptedPrompts;

namespace {

// Records the window effects in the order they happen.
struct Recorder final : ModeView {
    QStringList calls;
    bool windowWorks = true;

    void closeWindow() override { calls << QStringLiteral("closeWindow"); }
    void closePalette() override { calls << QStringLiteral("closePalette"); }
    void closeTrainKeyPanel() override { calls << QStringLiteral("closeTrainKeyPanel"); }
    void closeThrottle() override { calls << QStringLiteral("closeThrottle"); }
    void discardReceivedBytes() override { calls << QStringLiteral("discard"); }
    bool openWindow() override {
        calls << QStringLiteral("openWindow");
        return windowWorks;
    }
};

void loadLayout(AppState& state, bool saved) {
    state.Anlagendatei = saved ? QStringLiteral("/tmp/Anlage.MDB") : QStringLiteral(" ");
    state.setCaptionSuffix(saved ? QStringLiteral(" - /tmp/Anlage.MDB")
                                 : QStringLiteral(" - neue Datei"));
    state.diagramVisible = true;
}

}  // namespace

class TestAppModeCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void switchingOffNeedsNoLayout() {
        AppState state;  // nothing opened at all
        state.marks.setChecked(items::mnuSteuernFahrstraßebilden, true);
        ScriptedPrompts prompts;
        Recorder recorder;
        const ModeOutcome outcome = runModeCommand(
            state, prompts, ModeCommand::forItem(items::mnuSteuernFahrstraßebilden), recorder);
        QCOMPARE(outcome, ModeOutcome::SwitchedOff);
        QVERIFY(!state.marks.isChecked(items::mnuSteuernFahrstraßebilden));
        QCOMPARE(recorder.calls, QStringList{QStringLiteral("closeWindow")});
        QVERIFY(prompts.shown.isEmpty());
    }

    void refusedWithoutLayout() {
        AppState state;
        state.marks.setChecked(items::mnuEditEditor, true);
        ScriptedPrompts prompts;
        Recorder recorder;
        const ModeOutcome outcome = runModeCommand(
            state, prompts, ModeCommand::forItem(items::mnuEditINOUTDefinition), recorder);
        QCOMPARE(outcome, ModeOutcome::Refused);
        QCOMPARE(
            prompts.messages(),
            QStringList{QStringLiteral(
                "Bitte erst eine Anlagendatei laden, dann 'INOUT - Definition' neu starten!")});
        QVERIFY(!state.marks.isChecked(items::mnuEditINOUTDefinition));
        // A refused mode leaves the editor as it was and touches no other window.
        QVERIFY(state.marks.isChecked(items::mnuEditEditor));
        QCOMPARE(recorder.calls, QStringList{QStringLiteral("closeWindow")});
    }

    void fullGuardRefusesNewLayout() {
        AppState state;
        loadLayout(state, false);
        state.Anlagendatei = QStringLiteral("/tmp/x.MDB");  // path, but caption still "neue Datei"
        ScriptedPrompts prompts;
        Recorder recorder;
        QCOMPARE(
            runModeCommand(state, prompts,
                           ModeCommand::forItem(items::mnuEditStandardgleisbelegung), recorder),
            ModeOutcome::Refused);
        QCOMPARE(runModeCommand(state, prompts,
                                ModeCommand::forItem(items::mnuExtrasEinzelstellung), recorder),
                 ModeOutcome::Opened);
        QCOMPARE(prompts.messages().size(), 1);
    }

    void openingRunsTheSharedSteps_data() {
        QTest::addColumn<bool>("closesPalette");
        QTest::addColumn<bool>("closesPanel");
        QTest::addColumn<bool>("closesThrottle");
        QTest::addColumn<bool>("discards");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("route setting: palette only")
            << true << false << false << false
            << QStringList{QStringLiteral("closePalette"), QStringLiteral("openWindow")};
        QTest::newRow("single switching: palette and throttle")
            << true << false << true << false
            << QStringList{QStringLiteral("closePalette"), QStringLiteral("closeThrottle"),
                           QStringLiteral("openWindow")};
        QTest::newRow("standard occupancy editor: everything")
            << true << true << true << true
            << QStringList{QStringLiteral("closePalette"), QStringLiteral("closeTrainKeyPanel"),
                           QStringLiteral("closeThrottle"), QStringLiteral("discard"),
                           QStringLiteral("openWindow")};
        QTest::newRow("palette stays")
            << false << false << false << true
            << QStringList{QStringLiteral("discard"), QStringLiteral("openWindow")};
    }
    void openingRunsTheSharedSteps() {
        QFETCH(bool, closesPalette);
        QFETCH(bool, closesPanel);
        QFETCH(bool, closesThrottle);
        QFETCH(bool, discards);
        QFETCH(QStringList, calls);
        AppState state;
        loadLayout(state, true);
        state.marks.setChecked(items::mnuEditEditor, true);
        ModeCommand command = ModeCommand::forItem(items::mnuEditStandardgleisbelegung);
        command.closesPalette = closesPalette;
        command.closesTrainKeyPanel = closesPanel;
        command.closesThrottle = closesThrottle;
        command.discardsReceivedBytes = discards;
        ScriptedPrompts prompts;
        Recorder recorder;
        QCOMPARE(runModeCommand(state, prompts, command, recorder), ModeOutcome::Opened);
        QCOMPARE(recorder.calls, calls);
        QVERIFY(state.marks.isChecked(items::mnuEditStandardgleisbelegung));
        QVERIFY(!state.marks.isChecked(items::mnuEditEditor));
        QVERIFY(prompts.shown.isEmpty());
    }

    void windowThatCannotWorkIsClosedAgain() {
        AppState state;
        loadLayout(state, true);
        ScriptedPrompts prompts;
        Recorder recorder;
        recorder.windowWorks = false;
        QCOMPARE(
            runModeCommand(state, prompts,
                           ModeCommand::forItem(items::mnuEditaktuelleGleisbelegung), recorder),
            ModeOutcome::WindowGaveUp);
        QCOMPARE(recorder.calls,
                 (QStringList{QStringLiteral("closePalette"), QStringLiteral("openWindow"),
                              QStringLiteral("closeWindow")}));
        QVERIFY(!state.marks.isChecked(items::mnuEditaktuelleGleisbelegung));
    }

    void secondChoiceSwitchesOff() {
        AppState state;
        loadLayout(state, true);
        ScriptedPrompts prompts;
        Recorder recorder;
        const ModeCommand command = ModeCommand::forItem(items::mnuSteuernRangierwegbilden);
        QCOMPARE(runModeCommand(state, prompts, command, recorder), ModeOutcome::Opened);
        state.Anlagendatei.clear();  // even without a layout now, switching off works
        QCOMPARE(runModeCommand(state, prompts, command, recorder), ModeOutcome::SwitchedOff);
        QVERIFY(!state.marks.isChecked(items::mnuSteuernRangierwegbilden));
        QVERIFY(prompts.shown.isEmpty());
    }

    void turntableDefinitionKeepsItsMark() {
        AppState state;
        loadLayout(state, true);
        ScriptedPrompts prompts;
        Recorder recorder;
        const ModeCommand command = ModeCommand::forItem(items::mnuExtrasOptionenDrehscheibendef);
        QCOMPARE(command.guardName, QStringLiteral("Definition der Drehscheibengleise"));
        QCOMPARE(runModeCommand(state, prompts, command, recorder), ModeOutcome::Opened);
        QVERIFY(state.marks.isChecked(items::mnuExtrasOptionenDrehscheibendef));
    }
};

QTEST_GUILESS_MAIN(TestAppModeCommand)
#include "test_app_modecommand.moc"
