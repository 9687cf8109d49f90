#include <QtTest>

#include "app/savepipeline.h"
#include "base/appstate.h"
#include "compiler/exclusions.h"
#include "diagram/diagramlists.h"
#include "layoutfile/interfacesettingsrow.h"
#include "layoutfile/pipelinefixture.h"
#include "support/scriptedprompts.h"
#include "support/tablerows.h"

using namespace korvat;
using namespace korvat::test;

namespace {

// One program's worth of state around a layout file.
struct Session {
    AppState state;
    LayoutDatabase db;
    Grid grid;
    DiagramLists lists;
    ScriptedPrompts prompts;
    FailingStep observer;
    int paletteShown = 0;

    explicit Session(const QString& path) {
        if (!db.open(path))
            qFatal("open: %s", qPrintable(db.lastError().message()));
        RuntimeError error;
        if (!loadInterfaceSettings(db, &state.interface, &error))
            qFatal("settings: %s", qPrintable(error.message()));
        state.Anlagendatei = path;
    }

    bool save(bool exclusions = true, int failBefore = 0, RuntimeError* error = nullptr) {
        SavePipelineContext context{db, grid, lists, state, prompts};
        context.computeExclusions = exclusions;
        context.formatLetter = state.interface.Formatfeld;
        observer.failing = failBefore;
        observer.steps.clear();
        context.observers << &observer;
        context.showPalette = [this] {
            ++paletteShown;
            prompts.message(QStringLiteral("<palette>"), {}, MessageIcon::None);
        };
        RuntimeError ignored;
        return runSavePipeline(context, error ? error : &ignored);
    }
};

// Every placed cell as "index tag label picture".
QStringList cells(const Grid& grid) {
    QStringList result;
    grid.forEachRowMajor([&](int index, const Cell& cell) {
        if (cell.tag != 59 || !cell.label.isEmpty())
            result << QStringLiteral("%1 %2 %3 %4/%5")
                          .arg(index)
                          .arg(cell.tag)
                          .arg(cell.label)
                          .arg(cell.picture.tile)
                          .arg(int(cell.picture.kind));
    });
    return result;
}

}  // namespace

class TestSavePipeline : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;
    QString fresh() { return freshLayout(m_dir, QStringLiteral("pipe%1.MDB").arg(++m_files)); }

private Q_SLOTS:
    void runsTheStepsInOrder_data() {
        QTest::addColumn<bool>("exclusions");
        QTest::addColumn<QList<SaveStep>>("steps");
        const QList<SaveStep> all = {
            SaveStep::ClearRegistry, SaveStep::SaveDiagram, SaveStep::Caption,
            SaveStep::Routes,        SaveStep::Sections,    SaveStep::ClearExclusions,
            SaveStep::Exclusions,    SaveStep::Outputs,     SaveStep::InterfaceSettings};
        QList<SaveStep> without = all;
        without.removeAll(SaveStep::Exclusions);
        QTest::newRow("with exclusions") << true << all;
        QTest::newRow("without exclusions") << false << without;
    }
    void runsTheStepsInOrder() {
        QFETCH(bool, exclusions);
        QFETCH(QList<SaveStep>, steps);
        const QString path = fresh();
        Session s(path);
        placeText(s.grid, kStationGrid);
        // A stale exclusion must go whether or not they are computed again.
        Row stale = LayoutDatabase::newRow(tables::Ausschlüsse);
        stale.set(u"AusgangsFahrRa", "Zugfahrstr 99").set(u"ZielFahrRa", "Zugfahrstr 98");
        QVERIFY(s.db.append(stale));
        s.lists.appendSetRoute(QStringLiteral("Zugfahrstr 1"), 100, 101);

        QVERIFY(s.save(exclusions));
        QCOMPARE(s.observer.steps, steps);
        QVERIFY(s.lists.eingFahrstrListe.isEmpty() && s.lists.FahrstrZeit.isEmpty() &&
                s.lists.Koordinaten.isEmpty());
        QCOMPARE(s.state.caption(), AppState::kTitle + " - " + path);
        QCOMPARE(s.paletteShown, 1);
        QCOMPARE(s.prompts.messages().mid(0, 2),
                 QStringList({"<palette>", "Das Gleisbild wurde gespeichert"}));
        QVERIFY(tableRowCount(s.db, tables::Gleisbild) > 0);
        QVERIFY(tableRowCount(s.db, tables::Fahrstr) > 0);
        QVERIFY(tableRowCount(s.db, tables::IN_OUT) > 0);
        const QStringList exclusionsStored = tableText(s.db, tables::Ausschlüsse);
        QVERIFY(!exclusionsStored.contains("Zugfahrstr 99|Zugfahrstr 98"));
        QCOMPARE(exclusionsStored.isEmpty(), !exclusions);
        QCOMPARE(s.grid.cell(103).label, QStringLiteral("Weiche Nr. 1"));
    }

    // What the steps report reaches the user in one box at the end of the save, every text in
    // its order; a screen of its own (the palette) is not a report.
    void reportsOfASaveShareOneBox() {
        Session s(fresh());
        placeText(s.grid, kStationGrid);
        QVERIFY(s.save(true));
        const QStringList reports = s.prompts.messages().mid(1);
        QVERIFY2(reports.size() >= 5, qPrintable(reports.join(" / ")));
        QCOMPARE(reports.first(), QStringLiteral("Das Gleisbild wurde gespeichert"));
        QCOMPARE(s.prompts.reportBoxes, QList<QStringList>{reports});
    }

    void storesTheInterfaceAndKeepsTheContactRows() {
        Session s(fresh());
        QList<Row> contacts;
        for (int contact = 1; contact <= 17; ++contact) {
            Row row = LayoutDatabase::newRow(tables::seriell);
            row.set(u"com", contact).set(u"Format", contact == 3 ? "1205" : "0");
            contacts << row;
        }
        QVERIFY(s.db.append(contacts));
        s.state.interface.comfeld = "3";
        s.state.interface.comfeld2 = "4";
        s.state.interface.Formatfeld = "M";
        s.state.interface.Ratenfeld2 = "57600";
        s.state.interface.Warte = "250";
        s.state.interface.USBfeld = "1";
        placeText(s.grid, kStationGrid);
        QVERIFY(s.save());
        const QStringList rows = tableText(s.db, tables::seriell);
        QCOMPARE(rows.size(), 18);
        QCOMPARE(rows[0], QStringLiteral("3|M|57600|250|1|4"));
        QCOMPARE(rows[1], QStringLiteral("1|0|\\N|\\N|\\N|\\N"));
        QCOMPARE(rows[3], QStringLiteral("3|1205|\\N|\\N|\\N|\\N"));
    }

    void savingTwiceGivesIdenticalTables() {
        Session s(fresh());
        placeText(s.grid, kStationGrid);
        QVERIFY(s.save());
        const QStringList first = allTables(s.db);
        QVERIFY(s.save());
        QCOMPARE(allTables(s.db), first);
    }

    // The save hands the routes it wrote straight to the exclusions; the menu command reads the
    // table back. Both must give the same table.
    void exclusionsOfASaveEqualThoseFromTheTable() {
        Session s(fresh());
        placeText(s.grid, kStationGrid);
        QVERIFY(s.save());
        const QStringList saved = tableText(s.db, tables::Ausschlüsse);
        QVERIFY(!saved.isEmpty());
        QVERIFY(s.db.clear(tables::Ausschlüsse));
        QVERIFY(FahrstrAusschluß(s.db, s.lists, s.prompts, {}, nullptr));
        QCOMPARE(tableText(s.db, tables::Ausschlüsse), saved);
    }

    void emptyDiagramSavesEmptyTables() {
        Session s(fresh());
        QVERIFY(s.save());
        for (const QString& table : {tables::Gleisbild, tables::Fahrstr, tables::Ausschlüsse})
            QCOMPARE(tableRowCount(s.db, table), 0);
        QCOMPARE(tableRowCount(s.db, tables::seriell), 1);
    }

    void failedSaveLeavesTheFileAsItWas_data() {
        QTest::addColumn<int>("failBefore");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("error");
        for (int step = 1; step <= 9; ++step)
            QTest::addRow("forced before step %d", step) << step << "D" << errors::kDatabaseFailure;
        QTest::newRow("refused text in the last step") << 0 << "DDDDD" << errors::kFieldTooSmall;
    }
    void failedSaveLeavesTheFileAsItWas() {
        QFETCH(int, failBefore);
        QFETCH(QString, format);
        QFETCH(int, error);
        const QString path = fresh();
        Session s(path);
        placeText(s.grid, kStationGrid);
        QVERIFY(s.save());
        const QByteArray before = fileHash(path);
        const QStringList tablesBefore = allTables(s.db);

        // Another diagram, which must not reach the file, and a route still set.
        placeText(s.grid, QStringLiteral("29 5 5 19 5 29\n59 59 59 2 5 29\n"));
        s.grid.setLabel(101, QStringLiteral("Hauptsignal Nr. 7"));
        s.lists.appendSetRoute(QStringLiteral("Zugfahrstr 1"), 100, 101);
        s.state.setCaptionSuffix(QStringLiteral(" - vorher"));
        const QStringList screen = cells(s.grid);
        const QStringList routes =
            s.lists.eingFahrstrListe + s.lists.FahrstrZeit + s.lists.Koordinaten;
        s.state.interface.Formatfeld = format;
        s.prompts.shown.clear();
        RuntimeError failure;
        QVERIFY(!s.save(true, failBefore, &failure));
        QCOMPARE(failure.number, error);
        QVERIFY(!s.db.inTransaction());
        QCOMPARE(allTables(s.db), tablesBefore);
        // Nothing on screen claims the save, nothing there has moved.
        QCOMPARE(s.prompts.messages().filter(QStringLiteral("<palette>")).size(),
                 s.prompts.messages().size());
        QCOMPARE(cells(s.grid), screen);
        QCOMPARE(s.lists.eingFahrstrListe + s.lists.FahrstrZeit + s.lists.Koordinaten, routes);
        QCOMPARE(s.state.caption(), AppState::kTitle + " - vorher");
        s.db.close();
        QCOMPARE(fileHash(path), before);
        QCOMPARE(allTables(path), tablesBefore);

        // The program goes on: the next save works.
        QVERIFY(s.db.open(path));
        s.state.interface.Formatfeld = "D";
        QVERIFY(s.save());
        QVERIFY(allTables(s.db) != tablesBefore);
    }

    void errorMessages_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("compiler limit speaks for itself")
            << errors::kCompilerLimit << "Zu viele Fahrstraßen."
            << "";
        QTest::newRow("anything else is a runtime error")
            << errors::kDiskFull << "Zu viele Fahrstraßen. (Nr. 3026)"
            << "Laufzeitfehler";
    }
    void errorMessages() {
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(QString, title);
        ScriptedPrompts prompts;
        showSaveError(prompts, {number, QStringLiteral("Zu viele Fahrstraßen.")});
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown[0].text, text);
        QCOMPARE(prompts.shown[0].title, title);
        QCOMPARE(prompts.shown[0].icon, MessageIcon::Warning);
    }
};

QTEST_GUILESS_MAIN(TestSavePipeline)
#include "test_savepipeline.moc"
