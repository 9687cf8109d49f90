#include <QtTest>

#include "app/savepipeline.h"
#include "base/appstate.h"
#include "diagram/diagramlists.h"
#include "layoutfile/interfacesettingsrow.h"
#include "layoutfile/pipelinefixture.h"
#include "support/scriptedprompts.h"
#include "support/tablerows.h"

using namespace korvat;
using namespace korvat::test;

namespace {

// The station with its lower signal moved one cell to the right.
const QString kMovedSignalGrid = QStringLiteral(
    "29 5 19 5 29 5 20 5 41\n"
    "59 59 2 5 5 29 1\n");

struct Session {
    AppState state;
    LayoutDatabase db;
    Grid grid;
    DiagramLists lists;
    ScriptedPrompts prompts;
    FailingStep observer;

    explicit Session(const QString& path) {
        if (!db.open(path))
            qFatal("open: %s", qPrintable(db.lastError().message()));
        if (!loadInterfaceSettings(db, &state.interface, nullptr))
            qFatal("settings");
        state.Anlagendatei = path;
    }

    bool save(int failBefore = 0) {
        SavePipelineContext context{db, grid, lists, state, prompts};
        context.formatLetter = state.interface.Formatfeld;
        observer.failing = failBefore;
        context.observers << &observer;
        RuntimeError error;
        return runSavePipeline(context, &error);
    }

    // Gives every row of the table an address no default numbering gives.
    void enterAddresses() {
        QList<Row> rows = tableRows(db, tables::IN_OUT);
        for (qsizetype k = 0; k < rows.size(); ++k) {
            rows[k]
                .set(u"Ausgang", int(400 + k))
                .set(u"DecoderNr", int(90 + k))
                .set(u"DecoderAusgang", int(1 + k % 4))
                .set(u"DecAusgStellung", k % 3 ? "1" : "0")
                .set(u"MM_Ausgang", int(700 + k));
            QVERIFY(db.update(rows[k]));
        }
    }

    // The table as "xyFeld ElementNr|Ausgang DecoderNr DecoderAusgang DecAusgStellung
    // MM_Ausgang".
    QStringList outputs() {
        QStringList lines;
        for (const Row& row : tableRows(db, tables::IN_OUT))
            lines << QStringLiteral("%1 %2|%3 %4 %5 %6 %7")
                         .arg(row.integer(u"xyFeld"))
                         .arg(row.text(u"ElementNr"))
                         .arg(row.integer(u"Ausgang"))
                         .arg(row.integer(u"DecoderNr"))
                         .arg(row.integer(u"DecoderAusgang"))
                         .arg(row.text(u"DecAusgStellung"))
                         .arg(row.integer(u"MM_Ausgang"));
        return lines;
    }
};

}  // namespace

class TestKeptAddresses : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;
    QString fresh() { return freshLayout(m_dir, QStringLiteral("kept%1.MDB").arg(++m_files)); }

private Q_SLOTS:
    void elementsInPlaceKeepTheirAddresses_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("signal3");  // the rows of Hauptsignal Nr. 3
        QTest::addColumn<QString>("message");
        QTest::newRow("one signal moved")
            << kMovedSignalGrid << QStringList{"206 Hauptsignal Nr. 3|9 2 1 0 5", "0  |10 2 1 1 5"}
            << "6 Elemente haben ihre Schaltadressen behalten, 1 Element erhielt neue "
               "Standardadressen.";
        QTest::newRow("nothing moved")
            << kStationGrid
            << QStringList{"205 Hauptsignal Nr. 3|408 98 1 1 708", "0  |409 99 2 0 709"}
            << "7 Elemente haben ihre Schaltadressen behalten, 0 Elemente erhielten neue "
               "Standardadressen.";
    }
    void elementsInPlaceKeepTheirAddresses() {
        QFETCH(QString, grid);
        QFETCH(QStringList, signal3);
        QFETCH(QString, message);
        Session s(fresh());
        placeText(s.grid, kStationGrid);
        QVERIFY(s.save());
        s.enterAddresses();
        placeText(s.grid, grid);
        s.prompts.shown.clear();
        QVERIFY(s.save());
        QStringList expected{"103 Weiche Nr. 1|400 90 1 0 700",      "0  |401 91 2 1 701",
                             "107 Weiche Nr. 2|402 92 3 1 702",      "0  |403 93 4 0 703",
                             "101 Hauptsignal Nr. 1|404 94 1 1 704", "0  |405 95 2 1 705",
                             "105 Hauptsignal Nr. 2|406 96 3 0 706", "0  |407 97 4 1 707"};
        expected << signal3
                 << QStringList{
                        "104 überwachtes Gleis Nr. 1|410 100 3 1 710", "0  |411 101 4 1 711",
                        "203 überwachtes Gleis Nr. 2|412 102 1 0 712", "0  |413 103 2 1 713"};
        QCOMPARE(s.outputs(), expected);
        QCOMPARE(s.prompts.messages().mid(s.prompts.messages().size() - 2),
                 QStringList({"Es sind 14 Ausgänge = 2 Decoder erforderlich.", message}));
    }

    void firstSaveSaysNothingAboutKeptAddresses() {
        Session s(fresh());
        placeText(s.grid, kStationGrid);
        QVERIFY(s.save());
        QCOMPARE(s.prompts.messages().last(),
                 QStringLiteral("Es sind 14 Ausgänge = 2 Decoder erforderlich."));
        QCOMPARE(s.prompts.messages().filter(QStringLiteral("Schaltadressen")), QStringList());
    }

    // The addresses are the user's work: a save that does not reach the file must not touch them.
    void failedSaveKeepsTheEnteredRows() {
        Session s(fresh());
        placeText(s.grid, kStationGrid);
        QVERIFY(s.save());
        s.enterAddresses();
        const QStringList entered = s.outputs();
        placeText(s.grid, kMovedSignalGrid);
        s.prompts.shown.clear();
        QVERIFY(!s.save(int(SaveStep::InterfaceSettings)));
        QCOMPARE(s.outputs(), entered);
        QCOMPARE(s.prompts.messages(), QStringList());

        // The next save still finds them.
        QVERIFY(s.save());
        QCOMPARE(s.outputs().first(), entered.first());
        QVERIFY(s.prompts.messages().last().startsWith(
            QStringLiteral("6 Elemente haben ihre Schaltadressen behalten")));
    }
};

QTEST_GUILESS_MAIN(TestKeptAddresses)
#include "test_app_keptaddresses.moc"
