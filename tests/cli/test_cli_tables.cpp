#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "cli/clirun.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/templatebuilder.h"

using namespace korvat;

namespace {
using Run = korvat::test::CliRun;
Run cli(const QStringList& args) {
    return korvat::test::runCli(args);
}
}  // namespace

class TestCliTables : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    QString freshLayout() {
        const QString path = m_dir.filePath(QStringLiteral("cli%1.MDB").arg(++m_files));
        RuntimeError error;
        if (!buildLayoutTemplate(path, &error))
            qFatal("template: %s", qPrintable(error.message()));
        return path;
    }

private Q_SLOTS:
    void dumpWritesHeaderAndRowsInInsertionOrder() {
        const QString path = freshLayout();
        {
            LayoutDatabase db;
            QVERIFY(db.open(path));
            Row train = LayoutDatabase::newRow(tables::Zugdef);
            train.set(u"ZugNr", "Zug 1").set(u"ZugArt", "Eilzug\tBR 01\nC:\\Loks\\a.bmp");
            train.set(u"km_h", 120);
            Row second = LayoutDatabase::newRow(tables::Zugdef);
            second.set(u"ZugNr", "Zug 2").set(u"GleisNr", " ").set(u"Richtung", -1);
            QVERIFY(db.append(QList<Row>{train, second}));
        }
        const Run run = cli({"dump", path, "Zugdef"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out,
                 QStringLiteral("ZugNr\tZugArt\tGleisNr\tkm_h\tDecod\tLokNr\tFahrstufe\t"
                                "Richtung\tBild\n"
                                "Zug 1\tEilzug\\tBR 01\\nC:\\\\Loks\\\\a.bmp\t\\N\t120\t\\N\t\\N\t"
                                "\\N\t\\N\t\\N\n"
                                "Zug 2\t\\N\t \t\\N\t\\N\t\\N\t\\N\t-1\t\\N\n"));

        const Run settings = cli({"dump", path, "seriell"});
        QCOMPARE(settings.status, 0);
        QCOMPARE(settings.out,
                 QStringLiteral("com\tFormat\tRate\tWarten\tUSB\tcom2\n1\tD\t19200\t105\t0\t5\n"));
    }

    void exportGridWritesTheStoredDiagram() {
        const QString path = freshLayout();
        {
            LayoutDatabase db;
            QVERIFY(db.open(path));
            QList<Row> rows;
            for (const auto& [index, number] :
                 QList<QPair<int, int>>{{101, 5}, {2535, 17}, {1210, 25}}) {
                Row row = LayoutDatabase::newRow(tables::Gleisbild);
                row.set(u"xyIndex", index).set(u"Bildnr", number).set(u"ArtNr", 0);
                rows << row;
            }
            QVERIFY(db.append(rows));
        }
        const Run run = cli({"export-grid", path});
        QCOMPARE(run.status, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 26);
        QCOMPARE(lines.last(), QString());
        for (int row = 1; row <= 25; ++row) {
            const QStringList numbers = lines[row - 1].split(QLatin1Char(' '));
            QCOMPARE(numbers.size(), 35);
            for (int column = 1; column <= 35; ++column) {
                const int index = row * 100 + column;
                const QString expected = index == 101    ? "5"
                                         : index == 2535 ? "17"
                                         : index == 1210 ? "25"
                                                         : "59";
                QCOMPARE(numbers[column - 1], expected);
            }
        }
    }

    void refusesWhatItCannotRead_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown table")
            << QStringList{"dump", "@layout", "Fahrplan"} << "Unbekannte Tabelle \"Fahrplan\"";
        QTest::newRow("missing file")
            << QStringList{"dump", "@missing", "Gleisbild"} << "wurde nicht gefunden";
        QTest::newRow("not a layout")
            << QStringList{"export-grid", "@text"} << "ist keine Anlagendatei von Korvat4W";
        QTest::newRow("dump without table") << QStringList{"dump", "@layout"} << "Aufruf:";
        QTest::newRow("export-grid without file") << QStringList{"export-grid"} << "Aufruf:";
    }
    void refusesWhatItCannotRead() {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        const QString text = m_dir.filePath(QStringLiteral("text.MDB"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keine Datenbank\n");
        file.close();
        for (QString& arg : args) {
            if (arg == QLatin1String("@layout"))
                arg = freshLayout();
            else if (arg == QLatin1String("@missing"))
                arg = m_dir.filePath(QStringLiteral("fehlt.MDB"));
            else if (arg == QLatin1String("@text"))
                arg = text;
        }
        const Run run = cli(args);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.contains(error), qPrintable(run.err));
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    }
};

QTEST_GUILESS_MAIN(TestCliTables)
#include "test_cli_tables.moc"
