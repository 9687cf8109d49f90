/*
 * Drives runExclusionCommand with a LayoutFixture that holds one old exclusion pair and two routes
 * sharing start cell 101. ScriptedPrompts answers yes/no questions from a queue and records every
 * message shown. The guard cases check that the command shows only the guard text and leaves the
 * table alone. The answer cases check the question, the closing message, the table contents and
 * the last progress value. The refused-write case checks that a failed insert ends in a warning
 * with the old table intact, and the last two cases confirm that no database transaction stays
 * open.
 */
#include <QtTest>

#include "compiler/exclusioncommand.h"
#include "diagram/diagramlists.h"
#include "outputsfixture.h"
#include "support/scriptedprompts.h"

using namespace korvat;
using korvat::test::LayoutFixture;

namespace {
// The texts are compared verbatim with what the prompts record, so any change of wording must be
// made here as well as in the command.
const QString kQuestion = QStringLiteral("Wollen Sie die Ausschlüsse jetzt berechnen?");
const QString kDone = QStringLiteral(
    "Fahrstraßenausschlüsse wurden erstellt, zum Nutzen bitte in >Optionen< das Häkchen setzen!");
const QString kNotDone = QStringLiteral("Fahrstraßenausschlüsse wurden nicht erstellt");
const QString kGuard =
    QStringLiteral("Bitte erst eine Anlagendatei laden, dann 'Ausschlusserstellung' neu starten!");

// Seeds one pair that no route produces. Whether it is still there afterwards shows whether the
// table was replaced. A failing QVERIFY returns only from this helper, so the calling test goes
// on.
void addOldPair(LayoutDatabase& db) {
    Row old = LayoutDatabase::newRow(tables::Ausschlüsse);
    old.set(u"AusgangsFahrRa", QStringLiteral("Zugfahrstr 9"));
    old.set(u"ZielFahrRa", QStringLiteral("Zugfahrstr 8"));
    QVERIFY(db.append(old));
}
}  // namespace

class TestExclusionCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void guardStopsBeforeTheQuestion_data() {
        QTest::addColumn<QString>("anlagendatei");  // "<file>" = the fixture's path
        QTest::addColumn<bool>("diagramVisible");
        QTest::addColumn<QString>("captionSuffix");
        // An empty path and a single blank both must stop the command. So must a caption suffix "
        // - neue Datei", and so must a hidden diagram even when the path and caption are right.
        QTest::newRow("nothing opened") << "" << true << "";
        QTest::newRow("closed layout") << " " << true << "";
        QTest::newRow("new unsaved layout") << "<file>" << true << " - neue Datei";
        QTest::newRow("diagram hidden") << "<file>" << false << " - <file>";
    }
    void guardStopsBeforeTheQuestion() {
        QFETCH(QString, anlagendatei);
        QFETCH(bool, diagramVisible);
        QFETCH(QString, captionSuffix);
        LayoutFixture layout;
        addOldPair(layout.db);
        layout.addRoutes({"Zugfahrstr 1: 101 102", "Zugfahrstr 2: 101 202"});
        AppState state;
        state.Anlagendatei = anlagendatei.replace(QStringLiteral("<file>"), layout.path());
        state.diagramVisible = diagramVisible;
        state.setCaptionSuffix(captionSuffix.replace(QStringLiteral("<file>"), layout.path()));
        DiagramLists lists;
        test::ScriptedPrompts prompts;
        // A yes is queued so that a guard that failed to stop would let the command go on to
        // replace the table, and the checks on texts and pairs would then fail.
        prompts.yesNoAnswers << true;
        runExclusionCommand(state, layout.db, lists, prompts);
        // The guard text must be the only text shown: the question never comes.
        QCOMPARE(prompts.texts(), QStringList{kGuard});
        QCOMPARE(layout.exclusionPairs(), QStringList{"Zugfahrstr 9,Zugfahrstr 8"});
    }

    void answerDecides_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QString>("message");
        // Yes deletes the old pair and stores both directions for routes 1 and 2, which share
        // start cell 101. No leaves the table as it was.
        QTest::newRow("yes replaces the table")
            << true << QStringList{"Zugfahrstr 1,Zugfahrstr 2", "Zugfahrstr 2,Zugfahrstr 1"}
            << kDone;
        QTest::newRow("no changes nothing")
            << false << QStringList{"Zugfahrstr 9,Zugfahrstr 8"} << kNotDone;
    }
    void answerDecides() {
        QFETCH(bool, yes);
        QFETCH(QStringList, pairs);
        QFETCH(QString, message);
        LayoutFixture layout;
        addOldPair(layout.db);
        layout.addRoutes({"Zugfahrstr 1: 101 102", "Zugfahrstr 2: 101 202"});
        AppState state;
        // markLoaded fills the state so that the guard passes and the question is asked, unlike
        // the hand-filled states above.
        layout.markLoaded(state);
        DiagramLists lists;
        test::ScriptedPrompts prompts;
        prompts.yesNoAnswers << yes;
        // The value stays -1 if the callback never runs. A no must report no progress at all, and
        // a yes must end at 100.
        int lastProgress = -1;
        runExclusionCommand(state, layout.db, lists, prompts,
                            [&](int value) { lastProgress = value; });
        QCOMPARE(prompts.texts(), QStringList({kQuestion, message}));
        QCOMPARE(layout.exclusionPairs(), pairs);
        QCOMPARE(lastProgress, yes ? 100 : -1);
        QVERIFY(!layout.db.inTransaction());
    }

    void failedWriteKeepsTheOldPairsAndSaysSo() {
        LayoutFixture layout;
        addOldPair(layout.db);
        layout.addRoutes({"Zugfahrstr 1: 101 102", "Zugfahrstr 2: 101 202"});
        // Any insert with ZielFahrRa "Zugfahrstr 1" is refused. The first pair "Zugfahrstr
        // 1,Zugfahrstr 2" goes in, and the second, "Zugfahrstr 2,Zugfahrstr 1", fails.
        layout.refuseInserts(tables::Ausschlüsse,
                             QStringLiteral("NEW.ZielFahrRa = 'Zugfahrstr 1'"));
        AppState state;
        layout.markLoaded(state);
        DiagramLists lists;
        test::ScriptedPrompts prompts;
        prompts.yesNoAnswers << true;
        runExclusionCommand(state, layout.db, lists, prompts);
        // Two prompts are shown: the question, then the warning. Its text ending in ")" is all the
        // test fixes of the error detail.
        QCOMPARE(prompts.shown.size(), 2);
        QCOMPARE(prompts.shown[1].title, QStringLiteral("Laufzeitfehler"));
        QCOMPARE(prompts.shown[1].icon, MessageIcon::Warning);
        QVERIFY(prompts.shown[1].text.endsWith(QStringLiteral(")")));
        QVERIFY(!prompts.texts().contains(kDone));
        // The old pair is back, and the first new pair is gone, so the delete and the insert were
        // undone together.
        QCOMPARE(layout.exclusionPairs(), QStringList{"Zugfahrstr 9,Zugfahrstr 8"});
        QVERIFY(!layout.db.inTransaction());
    }
};

QTEST_GUILESS_MAIN(TestExclusionCommand)
#include "test_exclusioncommand.moc"
