// Switching the contact release on and off, assigning tracks to the contacts in DefAutoaufl and
// what that leaves in table seriell, choosing the release time, and the start of operation.
#include <QTemporaryDir>
#include <QtTest>

#include "app/program.h"
#include "app/savepipeline.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/pipelinefixture.h"
#include "layoutfile/templatebuilder.h"
#include "support/fakeclock.h"
#include "support/recordingview.h"
#include "support/savedstation.h"
#include "support/scriptedprompts.h"
#include "support/tablerows.h"

using namespace korvat;
using namespace korvat::test;

namespace {

const QString kModuleQuestion = QStringLiteral(
    "Haben Sie eine Rückmeldung mit dem ABACOM-USB-µPIO Baustein installier und eingeschaltet");
const QString kDefinitionQuestion =
    QStringLiteral("Wollen Sie die Definition der Kontakte für die Autoauflösung jetzt starten?");
const QString kAutodef = items::mnuExtrasOptionenAutodef;

// "com|Format" of every row of seriell after the first.
QStringList contactRows(LayoutDatabase& db) {
    QStringList rows;
    const QList<Row> all = tableRows(db, tables::seriell);
    for (qsizetype k = 1; k < all.size(); ++k)
        rows << all[k].text(u"com") + QLatin1Char('|') + all[k].text(u"Format");
    return rows;
}

QStringList unassigned() {
    QStringList rows;
    for (int contact = 1; contact <= 17; ++contact) rows << QStringLiteral("%1|0").arg(contact);
    return rows;
}

// The small station saved, open and shown; the contact port leads to the simulator.
struct Station {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    Program program{prompts, clock, settings};
    RecordingView view;

    Station() {
        program.attachView(&view);
        program.resetForStart();
        const QString path = savedStation(dir.filePath(QStringLiteral("bahnhof.MDB")));
        if (!program.db.open(path))
            qFatal("station not opened");
        program.state.Anlagendatei = path;
        program.state.diagramVisible = true;
        program.state.interface.comfeld2 = QStringLiteral("5");
    }

    DefAutoauflForm& form() { return program.clickForms.defAutoaufl; }
    bool marked(const QString& item) const { return program.state.marks.isChecked(item); }
};

}  // namespace

class ContactReleaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void switchingContactRelease_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("autoaufl");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("portOpen");
        // Yes finds no contact rows yet and makes them, without tracks.
        QTest::newRow("module installed") << true << "Auto" << unassigned() << true;
        // No keeps the mark, so that choosing the item again switches it off.
        QTest::newRow("no module") << false << "manu" << QStringList{} << false;
    }
    void switchingContactRelease() {
        QFETCH(bool, yes);
        Station s;
        s.program.autoauflösung.stepCounter = 2;
        s.prompts.yesNoAnswers.enqueue(yes);
        QVERIFY(s.program.runMenuItem(items::mnuExtrasAutoAufl));
        QCOMPARE(s.prompts.texts(), QStringList{kModuleQuestion});
        QVERIFY(s.marked(items::mnuExtrasAutoAufl));
        QTEST(s.program.state.Autoaufl, "autoaufl");
        QTEST(contactRows(s.program.db), "rows");
        QTEST(s.program.station.xmComm5.isOpen(), "portOpen");
        if (yes) {
            QCOMPARE(s.program.station.xmComm5.portNumber(), 5);
            QCOMPARE(s.program.station.xmComm5.settings(), QStringLiteral("57600, N, 8, 1"));
            QCOMPARE(s.program.autoauflösung.stepCounter, Autoauflösung::kIdle);
            QCOMPARE(s.form().control("ListexyKoord").items, QStringList(17, "0"));
            QVERIFY(!s.form().isOpen());
            QVERIFY(s.view.log.isEmpty());
        }

        // Chosen again: off, without a question.
        s.prompts.shown.clear();
        QVERIFY(s.program.runMenuItem(items::mnuExtrasAutoAufl));
        QVERIFY(s.prompts.shown.isEmpty());
        QVERIFY(!s.marked(items::mnuExtrasAutoAufl));
        QCOMPARE(s.program.state.Autoaufl, QStringLiteral("manu"));
    }

    // Rows that are there are read as they are, also fewer than seventeen.
    void existingContactRowsAreRead() {
        Station s;
        QList<Row> rows;
        for (const auto& [contact, cell] : {std::pair{1, "0"}, std::pair{2, "1205"}}) {
            Row row = LayoutDatabase::newRow(tables::seriell);
            row.set(u"com", contact).set(u"Format", QString::fromLatin1(cell));
            rows << row;
        }
        QVERIFY(s.program.db.append(rows));
        s.prompts.yesNoAnswers.enqueue(true);
        s.program.runMenuItem(items::mnuExtrasAutoAufl);
        QCOMPARE(s.form().control("ListeNr").items, (QStringList{"1", "2"}));
        QCOMPARE(s.form().control("ListexyKoord").items, (QStringList{"0", "1205"}));
        QCOMPARE(contactRows(s.program.db), (QStringList{"1|0", "2|1205"}));
    }

    // The contact rows never take the place of the settings row.
    void noSettingsRowNoContactRows() {
        Station s;
        QVERIFY(s.program.db.clear(tables::seriell));
        s.prompts.yesNoAnswers.enqueue(true);
        s.program.runMenuItem(items::mnuExtrasAutoAufl);
        QCOMPARE(s.prompts.messages(), QStringList{"Kein aktueller Datensatz. (Nr. 3021)"});
        QCOMPARE(tableRowCount(s.program.db, tables::seriell), 0);
        QCOMPARE(s.program.state.Autoaufl, QStringLiteral("manu"));
    }

    void definitionOpening_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("texts");
        const QString guard = QStringLiteral(
            "Bitte erst eine Anlagendatei laden, dann 'Definition der Auflösekontakte' neu "
            "starten!");
        QTest::newRow("yes") << true << "layout" << true << QStringList{kDefinitionQuestion};
        QTest::newRow("no") << false << "layout" << false << QStringList{kDefinitionQuestion};
        QTest::newRow("yes without a layout")
            << true << " " << false << QStringList{kDefinitionQuestion, guard};
    }
    void definitionOpening() {
        QFETCH(bool, yes);
        QFETCH(QString, file);
        QFETCH(bool, shown);
        Station s;
        if (file != QLatin1String("layout"))
            s.program.state.Anlagendatei = file;
        s.program.state.marks.setChecked(items::mnuEditEditor, true);
        s.prompts.yesNoAnswers.enqueue(yes);
        QVERIFY(s.program.runMenuItem(kAutodef));
        QTEST(s.prompts.texts(), "texts");
        QCOMPARE(s.marked(kAutodef), shown);
        QCOMPARE(s.form().isOpen(), shown);
        QCOMPARE(s.view.log.contains("show DefAutoaufl"), shown);
        if (!shown)
            return;
        QCOMPARE(s.view.log, (QStringList{"closePalette", "closeThrottle", "show DefAutoaufl"}));
        QVERIFY(!s.marked(items::mnuEditEditor));
        QCOMPARE(s.program.openForm(QStringLiteral("DefAutoaufl")), &s.form());
        QCOMPARE(s.form().caption(), QStringLiteral("Def. Auflösungskontakte"));
        QStringList numbers;
        for (int n = 1; n <= 17; ++n) numbers << QString::number(n);
        QCOMPARE(s.form().control("NrEing").items, numbers);
        QCOMPARE(s.form().control("NrEing").text, QStringLiteral("1"));
        QCOMPARE(s.form().control("xyEing").text, QStringLiteral("0"));
        QCOMPARE(s.form().control("ListeNr").items, numbers);
    }

    // Filed contacts are stored as seventeen rows behind the settings row, and a save of the
    // layout, which rewrites the settings row, keeps them.
    void definitionStoredAndKeptBySaving() {
        Station s;
        s.prompts.yesNoAnswers.enqueue(true);
        s.program.runMenuItem(kAutodef);
        DefAutoauflForm& form = s.form();
        QVERIFY(form.set("NrEing", "3"));
        QCOMPARE(s.program.clicks.dispatch(s.program.state.marks, 1205), kAutodef);
        QVERIFY(form.press("weiter"));
        QVERIFY(form.set("NrEing", "17"));
        s.program.clicks.dispatch(s.program.state.marks, 2535);
        QVERIFY(form.press("weiter"));
        const QList<Row> before = tableRows(s.program.db, tables::seriell);
        QVERIFY(form.press("speichern"));

        QStringList expected = unassigned();
        expected[2] = QStringLiteral("3|1205");
        expected[16] = QStringLiteral("17|2535");
        QCOMPARE(contactRows(s.program.db), expected);
        QCOMPARE(tableRows(s.program.db, tables::seriell).first().values(),
                 before.first().values());
        QVERIFY(!s.marked(kAutodef));
        QVERIFY(!form.isOpen());
        QCOMPARE(s.view.log.last(), QStringLiteral("close DefAutoaufl"));
        QCOMPARE(form.assignedCells().at(2), QStringLiteral("1205"));

        s.program.state.interface.Formatfeld = QStringLiteral("M");
        placeText(s.program.grid, kStationGrid);
        SavePipelineContext context{s.program.db, s.program.grid, s.program.lists, s.program.state,
                                    s.prompts};
        QVERIFY(runSavePipeline(context, nullptr));
        QCOMPARE(tableRows(s.program.db, tables::seriell).first().text(u"Format"),
                 QStringLiteral("M"));
        QCOMPARE(contactRows(s.program.db), expected);
    }

    // A refused row leaves the rows stored before, all of them.
    void refusedDefinitionStoresNothing() {
        Station s;
        s.prompts.yesNoAnswers.enqueue(true);
        s.program.runMenuItem(kAutodef);
        DefAutoauflForm& form = s.form();
        QVERIFY(form.set("NrEing", "2"));
        QVERIFY(form.set("xyEing", "1205"));
        QVERIFY(form.press("weiter"));
        QVERIFY(form.set("NrEing", "9"));
        QVERIFY(form.set("xyEing", "12345"));
        QVERIFY(form.press("weiter"));
        QVERIFY(form.press("speichern"));
        QCOMPARE(s.prompts.messages().size(), 1);
        QVERIFY(s.prompts.messages().first().endsWith(QLatin1String("(Nr. 3163)")));
        QCOMPARE(contactRows(s.program.db), unassigned());
        QVERIFY(form.isOpen());
        QVERIFY(s.marked(kAutodef));
    }

    // Cancelled, nothing is stored and the tick goes on with the contacts as they were.
    void cancelledDefinition() {
        Station s;
        s.prompts.yesNoAnswers.enqueue(true);
        s.program.runMenuItem(kAutodef);
        DefAutoauflForm& form = s.form();
        QVERIFY(form.set("xyEing", "1205"));
        QVERIFY(form.press("weiter"));
        QCOMPARE(form.assignedCells().first(), QStringLiteral("1205"));
        QVERIFY(form.press("abbrechen"));
        QVERIFY(!s.marked(kAutodef));
        QVERIFY(!form.isOpen());
        QCOMPARE(contactRows(s.program.db), unassigned());
        QCOMPARE(form.assignedCells(), QStringList(17, "0"));
    }

    void releaseTime_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("selected");  // on opening; empty: none
        QTest::addColumn<QString>("press");     // empty: OK alone
        QTest::addColumn<int>("after");
        QTest::newRow("90 s at start, 30 chosen") << 90 << "Option1(2)"
                                                  << "Option1(0)" << 30;
        QTest::newRow("keine Automatik is two hours") << 150 << "Option1(4)"
                                                      << "Option1(5)" << 7200;
        QTest::newRow("120 s kept") << 120 << "Option1(3)"
                                    << "" << 120;
        QTest::newRow("another time shows no option and stays") << 45 << ""
                                                                << "" << 45;
    }
    void releaseTime() {
        QFETCH(int, before);
        QFETCH(QString, selected);
        QFETCH(QString, press);
        Station s;
        s.program.releaseSeconds = before;
        QVERIFY(s.program.runMenuItem(items::mnuExtrasOptionenZeit));
        Form* form = s.program.openForm(QStringLiteral("Auflösezeit"));
        QVERIFY(form);
        QCOMPARE(form->caption(), QStringLiteral("Zugfahrstraßen-Auflösezeit"));
        QStringList captions;
        QStringList checked;
        for (int i = 0; i < 6; ++i) {
            const Control& option = form->control(QStringLiteral("Option1(%1)").arg(i));
            captions << option.caption;
            if (option.checked)
                checked << QStringLiteral("Option1(%1)").arg(i);
        }
        QCOMPARE(captions, (QStringList{"30 Sekunden", "60 Sekunden", "90 Sekunden", "120 Sekunden",
                                        "150 Sekunden", "keine Automatik"}));
        QCOMPARE(checked, selected.isEmpty() ? QStringList{} : QStringList{selected});
        if (!press.isEmpty()) {
            QVERIFY(form->press(press));
            QCOMPARE(s.program.releaseSeconds, before);
        }
        QVERIFY(form->press("OK"));
        QTEST(s.program.releaseSeconds, "after");
        QVERIFY(!form->isOpen());
        QCOMPARE(s.view.log, (QStringList{"show Auflösezeit", "close Auflösezeit"}));
    }

    // A new start of operation forgets what the contacts reported in the session before.
    void startOfOperationResetsTheContacts() {
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        FakeClock clock;
        MemorySettingsStore settings;
        Program program{prompts, clock, settings};
        RecordingView view;
        program.attachView(&view);
        program.resetForStart();
        program.autoauflösung.AuflEing[4] = QStringLiteral("1");
        program.autoauflösung.AuflEing[16] = QStringLiteral("1");
        prompts.fileNames.enqueue(savedStation(dir.filePath(QStringLiteral("bahnhof.MDB"))));
        prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
        QCOMPARE(program.startChoice(StartChoice::OperateLayout), StartOutcome::Started);
        QCOMPARE(program.autoauflösung.AuflEing, QStringList(17, "0"));
    }
};

QTEST_GUILESS_MAIN(ContactReleaseTest)
#include "test_contactrelease.moc"
