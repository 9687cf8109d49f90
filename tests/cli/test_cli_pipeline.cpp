#include <QDir>
#include <QtTest>

#include "app/savepipeline.h"
#include "base/appstate.h"
#include "base/interfacesettings.h"
#include "cli/clirun.h"
#include "diagram/diagramlists.h"
#include "layoutfile/interfacesettingsrow.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/pipelinefixture.h"
#include "support/scriptedprompts.h"
#include "support/tablerows.h"

using namespace korvat;
using namespace korvat::test;

namespace {

struct Run {
    int status = -1;
    QStringList out;  // lines
    QStringList err;
};

Run cli(const QStringList& args) {
    const CliRun run = runCli(args);
    return {run.status, run.outLines(), run.errLines()};
}

// The full 25 x 35 text of a small grid drawn in the top left corner.
QString fullGridText(const QString& corner) {
    Grid grid;
    placeText(grid, corner);
    return gridToText(grid);
}

// A block of double crossing turnouts with a signal at its lower left: far too many paths to
// search, so the compiler refuses the diagram.
QString turnoutLattice() {
    QStringList lines{QStringLiteral("59")};
    for (int r = 0; r < 22; ++r)
        lines << (r == 21 ? QStringLiteral("29") : QStringLiteral("59")) +
                     QStringLiteral(" 9").repeated(32);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

class TestCliPipeline : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    QString gridFile(const QString& text) {
        const QString path = m_dir.filePath(QStringLiteral("raster%1.grid").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(text.toUtf8());
        return path;
    }
    QString target() { return m_dir.filePath(QStringLiteral("anlage%1.MDB").arg(++m_files)); }

    // The tables the editor's save gives for the same diagram.
    QStringList savedInProcess(const QString& corner, const QString& format, bool exclusions,
                               QStringList* messages) {
        const QString path = freshLayout(m_dir, QStringLiteral("editor%1.MDB").arg(++m_files));
        LayoutDatabase db;
        db.open(path);
        AppState state;
        loadInterfaceSettings(db, &state.interface, nullptr);
        state.interface.Formatfeld = format;
        state.Anlagendatei = path;
        Grid grid;
        placeText(grid, corner);
        DiagramLists lists;
        ScriptedPrompts prompts;
        SavePipelineContext context{db, grid, lists, state, prompts};
        context.computeExclusions = exclusions;
        context.formatLetter = format;
        if (!runSavePipeline(context, nullptr))
            qFatal("in-process save failed");
        *messages = prompts.texts();
        return allTables(db);
    }

private Q_SLOTS:
    void importGridCompilesAsTheEditorSaves_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("exclusions");
        QTest::newRow("defaults") << QStringList{} << "D" << true;
        QTest::newRow("Maerklin") << QStringList{"--format", "M"} << "M" << true;
        QTest::newRow("Roco without exclusions")
            << QStringList{"--no-exclusions", "--format", "R"} << "R" << false;
    }
    void importGridCompilesAsTheEditorSaves() {
        QFETCH(QStringList, options);
        QFETCH(QString, format);
        QFETCH(bool, exclusions);
        const QString text = QStringLiteral("# Bahnhof\n\n") + fullGridText(kStationGrid);
        const QString layout = target();
        const Run run = cli(QStringList{"import-grid"} << options << gridFile(text) << layout);
        QCOMPARE(run.err, QStringList());
        QCOMPARE(run.status, 0);
        QStringList messages;
        const QStringList expected = savedInProcess(kStationGrid, format, exclusions, &messages);
        QCOMPARE(run.out, messages);
        QCOMPARE(run.out.first(), QStringLiteral("Das Gleisbild wurde gespeichert"));
        QCOMPARE(allTables(layout), expected);
        QCOMPARE(QDir(m_dir.path()).entryList({"*.part*"}, QDir::Files | QDir::Hidden),
                 QStringList());

        const Run exported = cli({"export-grid", layout});
        QCOMPARE(exported.status, 0);
        QCOMPARE(exported.out.join('\n') + '\n', fullGridText(kStationGrid));
    }

    void compileRebuildsInPlace() {
        const QString layout = target();
        QCOMPARE(cli({"import-grid", gridFile(fullGridText(kStationGrid)), layout}).status, 0);
        const QStringList compiled = allTables(layout);
        {
            LayoutDatabase db;
            QVERIFY(db.open(layout));
            QVERIFY(db.clear(tables::Fahrstr) && db.clear(tables::IN_OUT));
            InterfaceSettings settings;
            QVERIFY(loadInterfaceSettings(db, &settings, nullptr));
            settings.Formatfeld = "M";  // compile takes the format from the file
            QVERIFY(storeInterfaceSettings(db, settings, nullptr));
        }
        const Run run = cli({"compile", layout});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out.first(), QStringLiteral("Das Gleisbild wurde gespeichert"));
        QStringList messages;
        QCOMPARE(allTables(layout), savedInProcess(kStationGrid, "M", true, &messages));
        QCOMPARE(run.out, messages);
        QVERIFY(allTables(layout) != compiled);

        QCOMPARE(cli({"compile", "--no-exclusions", layout}).status, 0);
        LayoutDatabase db;
        QVERIFY(db.open(layout));
        QCOMPARE(tableRowCount(db, tables::Ausschlüsse), 0);
        QVERIFY(tableRowCount(db, tables::Fahrstr) > 0);
    }

    // compile works on a file whose addresses the user has entered; import-grid makes a new one.
    void compileKeepsEnteredAddresses() {
        const QString layout = target();
        const Run imported = cli({"import-grid", gridFile(fullGridText(kStationGrid)), layout});
        QCOMPARE(imported.status, 0);
        QCOMPARE(imported.out.filter("Schaltadressen"), QStringList());
        {
            LayoutDatabase db;
            QVERIFY(db.open(layout));
            Row first = tableRows(db, tables::IN_OUT).first();
            first.set(u"DecoderNr", 77).set(u"MM_Ausgang", 309).set(u"Ausgang", 613);
            QVERIFY(db.update(first));
        }
        const QStringList entered = tableText(layout, tables::IN_OUT);
        const Run run = cli({"compile", layout});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out.last(), QStringLiteral("7 Elemente haben ihre Schaltadressen behalten, "
                                                "0 Elemente erhielten neue Standardadressen."));
        QCOMPARE(tableText(layout, tables::IN_OUT), entered);
    }

    void compilerRefusalLeavesNoFile() {
        const QString layout = target();
        const QString grid = gridFile(fullGridText(turnoutLattice()));
        const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        const Run run = cli({"import-grid", grid, layout});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.size(), 1);
        QVERIFY(!run.err.first().contains("(Nr. "));
        QVERIFY(!QFileInfo::exists(layout));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);

        // compile refuses it the same way and leaves the file as it was
        const QString existing = target();
        QCOMPARE(cli({"import-grid", gridFile(fullGridText(kStationGrid)), existing}).status, 0);
        {
            LayoutDatabase db;
            QVERIFY(db.open(existing));
            QVERIFY(db.clear(tables::Gleisbild));
            Grid lattice;
            placeText(lattice, turnoutLattice());
            QList<Row> rows;
            lattice.forEachColumnMajor([&](int index, const Cell& cell) {
                if (cell.tag == 59)
                    return;
                Row row = LayoutDatabase::newRow(tables::Gleisbild);
                row.set(u"xyIndex", index).set(u"Bildnr", cell.tag).set(u"ArtNr", 0);
                rows << row;
            });
            QVERIFY(db.append(rows));
        }
        const QByteArray before = fileHash(existing);
        const Run compiled = cli({"compile", existing});
        QCOMPARE(compiled.status, 1);
        QCOMPARE(compiled.err, run.err);
        QCOMPARE(fileHash(existing), before);
    }

    void refusesBadInput_data() {
        QTest::addColumn<QStringList>("args");  // @grid, @layout, @existing are filled in
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("error");
        const QString good = fullGridText(kStationGrid);
        QStringList lines = good.split('\n');
        QStringList shortLine = lines;
        shortLine[2] = shortLine[2].section(' ', 0, 33);
        QStringList badTile = lines;
        badTile[6].replace(0, 2, "60");
        QTest::newRow("existing target")
            << QStringList{"import-grid", "@grid", "@existing"} << good << "bereits vorhanden";
        QTest::newRow("short line") << QStringList{"import-grid", "@grid", "@layout"}
                                    << shortLine.join('\n') << "Zeile 3: 34 Zahlen statt 35.";
        QTest::newRow("tile out of range")
            << QStringList{"import-grid", "@grid", "@layout"} << badTile.join('\n')
            << "Zeile 7, Spalte 1: \"60\" ist keine Bildnummer von 1 bis 59.";
        QTest::newRow("rows missing") << QStringList{"import-grid", "@grid", "@layout"}
                                      << lines.mid(0, 20).join('\n') << "Rasterzeilen statt 25";
        QTest::newRow("unreadable grid")
            << QStringList{"import-grid", "@missing", "@layout"} << good << "kann nicht gelesen";
        QTest::newRow("unknown format")
            << QStringList{"import-grid", "--format", "X", "@grid", "@layout"} << good
            << "Unbekanntes Format \"X\"";
        QTest::newRow("unknown option")
            << QStringList{"import-grid", "--schnell", "@grid", "@layout"} << good
            << "Unbekannte Option: --schnell";
        QTest::newRow("format on compile") << QStringList{"compile", "--format", "M", "@existing"}
                                           << good << "Unbekannte Option: --format";
        QTest::newRow("compile a missing file")
            << QStringList{"compile", "@layout"} << good << "wurde nicht gefunden";
        QTest::newRow("compile without file") << QStringList{"compile"} << good << "Aufruf:";
    }
    void refusesBadInput() {
        QFETCH(QStringList, args);
        QFETCH(QString, grid);
        QFETCH(QString, error);
        const QString existing = freshLayout(m_dir, QStringLiteral("da%1.MDB").arg(++m_files));
        const QByteArray existingHash = fileHash(existing);
        const QString layout = target();
        for (QString& arg : args) {
            if (arg == "@grid")
                arg = gridFile(grid);
            else if (arg == "@layout")
                arg = layout;
            else if (arg == "@existing")
                arg = existing;
            else if (arg == "@missing")
                arg = m_dir.filePath("fehlt.grid");
        }
        const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        const Run run = cli(args);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err.size(), 1);
        QVERIFY2(run.err.first().contains(error), qPrintable(run.err.first()));
        QCOMPARE(run.out, QStringList());
        QVERIFY(!QFileInfo::exists(layout));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
        QCOMPARE(fileHash(existing), existingHash);
    }
};

QTEST_GUILESS_MAIN(TestCliPipeline)
#include "test_cli_pipeline.moc"
