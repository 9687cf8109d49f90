/*
 * Tests how Program switches the track-diagram editor on and off, and how the emergency off ends
 * it. Each test builds a Fixture that wires a Program to scripted prompts, a fake clock, in-memory
 * settings and a recording view. It then checks the editor mark, the route lists, the dialogs
 * shown and the view's call log. Switching on with an open, visible layout empties the route lists
 * and shows the palette; otherwise it runs the file open. Switching off runs the file save and
 * closes the palette.
 */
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

// The editor commands on a program whose windows are recorded.
struct Fixture {
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    // Members are built in declaration order, so prompts, clock and settings exist before program
    // takes them.
    Program program{prompts, clock, settings};
    RecordingView view;

    Fixture() {
        program.attachView(&view);
        // One set route is seeded so that each test can see whether the editor cleared the route
        // lists.
        program.lists.appendSetRoute(QStringLiteral("Zugfahrstr 3"), 43200, 1205);
    }
    // True only when all three lists checked here are empty.
    bool registryEmpty() const {
        const DiagramLists& lists = program.lists;
        return lists.eingFahrstrListe.isEmpty() && lists.FahrstrZeit.isEmpty() &&
               lists.Koordinaten.isEmpty();
    }
};

}  // namespace

class TestAppEditorStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Program links the layout-wide power commands to the modes: an emergency off reaches the
    // command station, leaves the editor and closes its palette.
    void emergencyOffLeavesTheEditorAndItsPalette() {
        Fixture f;
        f.program.state.Anlagendatei = QStringLiteral("/tmp/a.MDB");
        f.program.state.diagramVisible = true;
        f.program.state.interface.comfeld = QStringLiteral("1");
        f.program.state.interface.Formatfeld = QStringLiteral("D");
        f.program.state.interface.Ratenfeld = QStringLiteral("19200, N, 8, 1");
        f.program.state.marks.setChecked(items::mnuEditEditor, true);
        // allesAus must report success and leave the simulated station without track power before
        // the editor checks.
        QVERIFY(f.program.station.power.allesAus());
        QVERIFY(!f.program.station.simulator.station().trackPower());
        QVERIFY(!f.program.state.marks.isChecked(items::mnuEditEditor));
        QVERIFY(f.view.log.contains(QStringLiteral("closePalette")));
    }

    void editorOnWithLayout() {
        Fixture f;
        f.program.state.Anlagendatei = QStringLiteral("/tmp/a.MDB");
        f.program.state.diagramVisible = true;
        // A named layout with a visible diagram lets the editor switch on directly, with no
        // dialog.
        f.program.toggleEditor();
        QVERIFY(f.program.state.marks.isChecked(items::mnuEditEditor));
        QVERIFY(f.registryEmpty());
        // The log must hold exactly these two calls in this order.
        QCOMPARE(f.view.log,
                 (QStringList{QStringLiteral("showPalette"), QStringLiteral("emptyPanel")}));
    }

    void editorOnWithoutLayoutOpensAFile_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("visible");
        // An empty path, a path of one blank, or a hidden diagram each make switching on run the
        // file open instead.
        QTest::newRow("nothing opened") << QString() << true;
        QTest::newRow("new layout") << QStringLiteral(" ") << true;
        QTest::newRow("diagram hidden") << QStringLiteral("/tmp/a.MDB") << false;
    }
    void editorOnWithoutLayoutOpensAFile() {
        QFETCH(QString, path);
        QFETCH(bool, visible);
        Fixture f;
        f.program.state.Anlagendatei = path;
        f.program.state.diagramVisible = visible;
        f.program.toggleEditor();
        // The file menu's open, cancelled here: its dialog is the proof that it ran.
        QCOMPARE(f.prompts.shown.size(), 1);
        QCOMPARE(f.prompts.shown.first().kind, QStringLiteral("open"));
        QCOMPARE(f.prompts.shown.first().title, QStringLiteral("Öffnen"));
        // The seeded route is gone even though the open dialog was cancelled.
        QVERIFY(f.registryEmpty());
    }

    void editorOffSaves() {
        Fixture f;
        f.program.state.marks.setChecked(items::mnuEditEditor, true);
        // The mark is on and no file is named, so toggling switches the editor off.
        f.program.toggleEditor();
        QVERIFY(!f.program.state.marks.isChecked(items::mnuEditEditor));
        QVERIFY(f.registryEmpty());
        // The file menu's save ran: nothing is open, so it says so.
        QCOMPARE(f.prompts.texts(),
                 QStringList{"Speichern ist nicht möglich, es ist keine Datei offen!"});
        // Switching off leaves only the palette closing in the view's log.
        QCOMPARE(f.view.log, QStringList{QStringLiteral("closePalette")});
    }

    void editorOffAsksBeforeSaving() {
        Fixture f;
        f.program.state.marks.setChecked(items::mnuEditEditor, true);
        f.program.state.Anlagendatei = QStringLiteral("/tmp/a.MDB");
        f.program.state.setCaptionSuffix(QStringLiteral(" - /tmp/a.MDB"));
        // The queued no answers the save question, and the editor must still end.
        f.prompts.yesNoAnswers.enqueue(false);
        f.program.toggleEditor();
        QCOMPARE(f.prompts.shown.first().kind, QStringLiteral("yesno"));
        QVERIFY(f.prompts.shown.first().text.startsWith("Wollen Sie Ihr Gleisbild speichern"));
        QVERIFY(!f.program.state.marks.isChecked(items::mnuEditEditor));
    }

    void endEditorOnlyWhileOn() {
        Fixture f;
        // With the editor off, endEditor changes nothing: no view call, no dialog, and the seeded
        // route stays.
        f.program.endEditor();
        QVERIFY(f.view.log.isEmpty());
        QVERIFY(f.prompts.shown.isEmpty());
        QCOMPARE(f.program.lists.eingFahrstrListe.size(), 1);

        // With the mark on, endEditor acts like switching off: the same save message and the same
        // palette closing.
        f.program.state.marks.setChecked(items::mnuEditEditor, true);
        f.program.endEditor();
        QVERIFY(!f.program.state.marks.isChecked(items::mnuEditEditor));
        QVERIFY(f.registryEmpty());
        QCOMPARE(f.prompts.texts(),
                 QStringList{"Speichern ist nicht möglich, es ist keine Datei offen!"});
        QCOMPARE(f.view.log, QStringList{QStringLiteral("closePalette")});
    }
};

QTEST_GUILESS_MAIN(TestAppEditorStart)
#include "test_app_editorstart.moc"
