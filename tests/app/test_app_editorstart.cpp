#include <QtTest>

#include "app/editorcommand.h"
#include "app/startchoice.h"
#include "base/appstate.h"
#include "base/menuitems.h"
#include "diagram/diagramlists.h"

using namespace korvat;

Q_DECLARE_METATYPE(korvat::StartChoice)

namespace {

struct Recorder {
    QStringList calls;
    std::function<void()> note(const char* what) {
        return [this, what] { calls << QString::fromLatin1(what); };
    }
    EditorCommandEffects editorEffects() {
        return {note("save"),
                note("open"),
                note("showPalette"),
                note("closePalette"),
                note("emptyTrainKeyPanel"),
                note("discard")};
    }
};

void withSetRoute(DiagramLists& lists) {
    lists.appendSetRoute(QStringLiteral("Zugfahrstr 3"), 43200, 1205);
}

}  // namespace

class TestAppEditorStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editorOnWithLayout() {
        AppState state;
        state.Anlagendatei = QStringLiteral("/tmp/a.MDB");
        state.diagramVisible = true;
        DiagramLists lists;
        withSetRoute(lists);
        Recorder recorder;
        toggleEditor(state, lists, recorder.editorEffects());
        QVERIFY(state.marks.isChecked(items::mnuEditEditor));
        QVERIFY(lists.eingFahrstrListe.isEmpty() && lists.FahrstrZeit.isEmpty() &&
                lists.Koordinaten.isEmpty());
        QCOMPARE(recorder.calls,
                 (QStringList{QStringLiteral("discard"), QStringLiteral("showPalette"),
                              QStringLiteral("emptyTrainKeyPanel")}));
    }

    void editorOnWithoutLayoutOpensAFile_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("visible");
        QTest::newRow("nothing opened") << QString() << true;
        QTest::newRow("new layout") << QStringLiteral(" ") << true;
        QTest::newRow("diagram hidden") << QStringLiteral("/tmp/a.MDB") << false;
    }
    void editorOnWithoutLayoutOpensAFile() {
        QFETCH(QString, path);
        QFETCH(bool, visible);
        AppState state;
        state.Anlagendatei = path;
        state.diagramVisible = visible;
        DiagramLists lists;
        withSetRoute(lists);
        Recorder recorder;
        toggleEditor(state, lists, recorder.editorEffects());
        QCOMPARE(recorder.calls, QStringList{QStringLiteral("open")});
        QVERIFY(lists.eingFahrstrListe.isEmpty());
    }

    void editorOffSaves() {
        AppState state;
        state.marks.setChecked(items::mnuEditEditor, true);
        DiagramLists lists;
        withSetRoute(lists);
        Recorder recorder;
        EditorCommandEffects effects = recorder.editorEffects();
        // The save sees the registry already emptied and the editor mark still cleared.
        effects.save = [&] {
            recorder.calls << QStringLiteral("save");
            QVERIFY(lists.eingFahrstrListe.isEmpty());
        };
        toggleEditor(state, lists, effects);
        QVERIFY(!state.marks.isChecked(items::mnuEditEditor));
        QCOMPARE(recorder.calls,
                 (QStringList{QStringLiteral("save"), QStringLiteral("closePalette")}));
    }

    void endEditorOnlyWhileOn() {
        AppState state;
        DiagramLists lists;
        withSetRoute(lists);
        Recorder recorder;
        endEditor(state, lists, recorder.editorEffects());
        QVERIFY(recorder.calls.isEmpty());
        QCOMPARE(lists.eingFahrstrListe.size(), 1);

        state.marks.setChecked(items::mnuEditEditor, true);
        endEditor(state, lists, recorder.editorEffects());
        QVERIFY(!state.marks.isChecked(items::mnuEditEditor));
        QVERIFY(lists.eingFahrstrListe.isEmpty());
        QCOMPARE(recorder.calls,
                 (QStringList{QStringLiteral("save"), QStringLiteral("closePalette")}));
    }

    void startChoices_data() {
        QTest::addColumn<StartChoice>("choice");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("new layout") << StartChoice::NewLayout << true
                                    << QStringList{"load 3", "connect", "closeStart", "contacts"};
        QTest::newRow("edit") << StartChoice::EditLayout << true
                              << QStringList{"load 4", "connect", "closeStart", "contacts"};
        QTest::newRow("operate loads the occupancy")
            << StartChoice::OperateLayout << true
            << QStringList{"load 5", "occupancy", "connect", "closeStart", "contacts"};
        QTest::newRow("cancelled open touches nothing else")
            << StartChoice::OperateLayout << false << QStringList{"load 5"};
        QTest::newRow("missing template: dialog stays")
            << StartChoice::NewLayout << false << QStringList{"load 3"};
    }
    void startChoices() {
        QFETCH(StartChoice, choice);
        QFETCH(bool, loaded);
        QFETCH(QStringList, calls);
        QStringList seen;
        StartChoiceSteps steps;
        steps.loadLayout = [&](StartChoice c) {
            seen << QStringLiteral("load %1").arg(static_cast<int>(c));
            return loaded;
        };
        steps.loadOccupancy = [&] { seen << QStringLiteral("occupancy"); };
        steps.connectStation = [&] { seen << QStringLiteral("connect"); };
        steps.closeStartDialog = [&] { seen << QStringLiteral("closeStart"); };
        steps.resetContacts = [&] { seen << QStringLiteral("contacts"); };
        QCOMPARE(runStartChoice(choice, steps),
                 loaded ? StartOutcome::Started : StartOutcome::NothingLoaded);
        QCOMPARE(seen, calls);
    }

    void startChoiceWithoutFileWorkDoesNothing() {
        bool closed = false;
        StartChoiceSteps steps;
        steps.closeStartDialog = [&] { closed = true; };
        QCOMPARE(runStartChoice(StartChoice::EditLayout, steps), StartOutcome::NothingLoaded);
        QVERIFY(!closed);
    }
};

QTEST_GUILESS_MAIN(TestAppEditorStart)
#include "test_app_editorstart.moc"
