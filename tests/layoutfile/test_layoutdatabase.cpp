#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "layoutfile/installeddata.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/standardtemplates.h"
#include "layoutfile/templatebuilder.h"
#include "support/brokentable.h"
#include "support/tablerows.h"

using namespace korvat;

class TestLayoutDatabase : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString freshFile(const QString& name) {
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        LayoutDatabase db;
        if (!db.create(path))
            qFatal("create failed: %s", qPrintable(db.lastError().message()));
        return path;
    }

private Q_SLOTS:
    void createsTheEightTablesInOrderWithTheirFields() {
        const QString path = freshFile(QStringLiteral("tables.MDB"));
        LayoutDatabase db;
        QVERIFY(db.open(path));
        QSqlQuery query(db.connection());
        QVERIFY(
            query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                      "ORDER BY rowid")));
        QStringList names;
        while (query.next()) names << query.value(0).toString();
        QCOMPARE(names, QStringList({"Gleisbild", "Fahrstr", "IN_OUT", "Zugdef",
                                     QString::fromUtf8("Ausschlüsse"),
                                     QString::fromUtf8("ZügeLoksWagen"), "seriell", "GW"}));

        QVERIFY(query.exec(QStringLiteral("PRAGMA table_info(\"IN_OUT\")")));
        QStringList fields;
        while (query.next())
            fields << query.value(1).toString() + QLatin1Char(' ') + query.value(2).toString();
        QCOMPARE(fields,
                 QStringList({"xyFeld SMALLINT", "ElementNr VARCHAR(50)", "Stellung VARCHAR(40)",
                              "Ausgang SMALLINT", "MM_Ausgang SMALLINT", "DecoderNr SMALLINT",
                              "DecoderAusgang SMALLINT", "DecAusgStellung VARCHAR(1)"}));
    }

    void refusesAnExistingFile() {
        const QString path = freshFile(QStringLiteral("exists.MDB"));
        LayoutDatabase db;
        QVERIFY(!db.create(path));
        QCOMPARE(db.lastError().number, errors::kDatabaseExists);
    }

    void checksValues_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("error");
        QTest::addColumn<QVariant>("stored");
        const QString thirtyUmlauts(30, QChar(0x00FC));
        QTest::newRow("30 umlauts fit Text(30)")
            << "Gleisbild"
            << "Art" << QVariant(thirtyUmlauts) << 0 << QVariant(thirtyUmlauts);
        QTest::newRow("31 characters do not")
            << "Gleisbild"
            << "Art" << QVariant(thirtyUmlauts + "x") << errors::kFieldTooSmall << QVariant();
        QTest::newRow("empty text refused")
            << "Gleisbild"
            << "Art" << QVariant(QString("")) << errors::kZeroLengthText << QVariant();
        QTest::newRow("a blank is the empty text")
            << "Gleisbild"
            << "Art" << QVariant(QString(" ")) << 0 << QVariant(QString(" "));
        QTest::newRow("Null stays Null") << "Gleisbild"
                                         << "Art" << QVariant() << 0 << QVariant();
        QTest::newRow("Integer upper bound") << "Gleisbild"
                                             << "ArtNr" << QVariant(32767) << 0 << QVariant(32767);
        QTest::newRow("Integer overflow")
            << "Gleisbild"
            << "ArtNr" << QVariant(32768) << errors::kOverflow << QVariant();
        QTest::newRow("Integer lower bound")
            << "Gleisbild"
            << "ArtNr" << QVariant(-32768) << 0 << QVariant(-32768);
        QTest::newRow("Integer from text rounds")
            << "Gleisbild"
            << "ArtNr" << QVariant(QString("12.7")) << 0 << QVariant(13);
        QTest::newRow("Integer from words refused")
            << "Gleisbild"
            << "ArtNr" << QVariant(QString("zwölf")) << 13 << QVariant();
        QTest::newRow("Long holds 115200") << "seriell"
                                           << "Rate" << QVariant(115200) << 0 << QVariant(115200);
        QTest::newRow("Long overflow")
            << "seriell"
            << "Rate" << QVariant(qint64(2147483648LL)) << errors::kOverflow << QVariant();
        QTest::newRow("Format takes a cell index")
            << "seriell"
            << "Format" << QVariant(QString("2535")) << 0 << QVariant(QString("2535"));
        QTest::newRow("Text(1) refuses two")
            << "IN_OUT"
            << "DecAusgStellung" << QVariant(QString("10")) << errors::kFieldTooSmall << QVariant();
    }
    void checksValues() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(int, error);
        QFETCH(QVariant, stored);
        LayoutDatabase db;
        QVERIFY(db.open(freshFile(QStringLiteral("values.MDB"))));
        Row row = LayoutDatabase::newRow(table);
        row.set(field, value);
        const bool ok = db.append(row);
        QCOMPARE(ok, error == 0);
        QCOMPARE(db.lastError().number, error);
        if (error != 0) {
            QVERIFY(!db.lastError().description.isEmpty());
            QCOMPARE(tableRowCount(db, table), 0);  // nothing half-written
            return;
        }
        const QList<Row> rows = tableRows(db, table);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(field).isNull(), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(rows[0].value(field).toString(), stored.toString());
    }

    void keepsInsertionOrderAcrossDeleteEditAndAppend() {
        LayoutDatabase db;
        QVERIFY(db.open(freshFile(QStringLiteral("order.MDB"))));
        QList<Row> rows;
        for (int i = 1; i <= 5; ++i)
            rows << LayoutDatabase::newRow(tables::GW).set(u"GWZiel", QString("Ziel %1").arg(i));
        QVERIFY(db.append(rows));
        QList<Row> stored = tableRows(db, tables::GW);
        QVERIFY(db.remove(stored[4]));                           // delete the last
        QVERIFY(db.remove(stored[1]));                           // and one in the middle
        stored[0].set(u"GWZiel", QStringLiteral("Ziel 1 neu"));  // edit in place
        QVERIFY(db.update(stored[0]));
        QVERIFY(
            db.append(LayoutDatabase::newRow(tables::GW).set(u"GWZiel", QStringLiteral("Ziel 6"))));
        QStringList order;
        for (const Row& row : tableRows(db, tables::GW)) order << row.text(u"GWZiel");
        QCOMPARE(order, QStringList({"Ziel 1 neu", "Ziel 3", "Ziel 4", "Ziel 6"}));
    }

    void aRefusedRowInsideABatchWritesNothing() {
        LayoutDatabase db;
        QVERIFY(db.open(freshFile(QStringLiteral("batch.MDB"))));
        QList<Row> rows{
            LayoutDatabase::newRow(tables::GW).set(u"GWZiel", QStringLiteral("gut")),
            LayoutDatabase::newRow(tables::GW).set(u"GWZahl", QStringLiteral("1234567"))};
        QVERIFY(!db.append(rows));
        QCOMPARE(db.lastError().number, errors::kFieldTooSmall);
        QCOMPARE(tableRowCount(db, tables::GW), 0);
    }

    // A layout file may come from anyone; code in its schema must never run with ours.
    void refusesSchemaCodeAndIgnoresOtherTables_data() {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("refused");
        QTest::newRow("trigger rewriting decoder addresses")
            << QStringList{"CREATE TRIGGER t AFTER INSERT ON Fahrstr BEGIN "
                           "UPDATE IN_OUT SET DecoderNr = 99; END"}
            << true;
        QTest::newRow("view") << QStringList{"CREATE VIEW v AS SELECT * FROM Gleisbild"} << true;
        QTest::newRow("trigger on a table of its own")
            << QStringList{"CREATE TABLE Notizen (Text VARCHAR(20))",
                           "CREATE TRIGGER n AFTER DELETE ON Notizen BEGIN "
                           "DELETE FROM Zugdef; END"}
            << true;
        QTest::newRow("table of its own")
            << QStringList{"CREATE TABLE Notizen (Text VARCHAR(20))",
                           "INSERT INTO Notizen VALUES ('Bahnhof Ost')"}
            << false;
    }
    void refusesSchemaCodeAndIgnoresOtherTables() {
        QFETCH(QStringList, statements);
        QFETCH(bool, refused);
        const QString path = freshFile(QStringLiteral("geteilt.MDB"));
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
            other.setDatabaseName(path);
            QVERIFY(other.open());
            for (const QString& sql : statements)
                QVERIFY2(QSqlQuery(other).exec(sql), qPrintable(sql));
            other.close();
        }
        QSqlDatabase::removeDatabase("other");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        LayoutDatabase db;
        QCOMPARE(db.open(path), !refused);
        if (refused) {
            QVERIFY(!db.isOpen());
            QCOMPARE(db.lastError().number, errors::kNotADatabase);
            QVERIFY(db.lastError().description.contains(path));
            QVERIFY(db.lastError().description.contains(QStringLiteral("Trigger")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
            return;
        }
        Row row = LayoutDatabase::newRow(tables::Fahrstr);
        row.set(u"xyneu", 101).set(u"SigArt", " ").set(u"FahrstrNr", 1);
        QVERIFY(db.append(row));
        QCOMPARE(tableRowCount(db, tables::Fahrstr), 1);
        QSqlQuery query(db.connection());
        QVERIFY(query.exec(QStringLiteral("PRAGMA trusted_schema")) && query.next());
        QCOMPARE(query.value(0).toInt(), 0);
        // Defensive: the schema cannot be rewritten behind the engine's back.
        query.exec(QStringLiteral("PRAGMA writable_schema = ON"));
        QVERIFY(
            !query.exec(QStringLiteral("UPDATE sqlite_master SET sql = 'x' WHERE name = "
                                       "'Notizen'")));
    }

    void refusesFilesThatAreNoLayout_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("sqliteWithoutTables");
        QTest::newRow("text file") << QByteArray("Gleisbild;Fahrstr\n") << false;
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("damaged database")
            << QByteArray("SQLite format 3\0", 16) + QByteArray(200, '\xff') << false;
        QTest::newRow("database without the tables") << QByteArray() << true;
    }
    void refusesFilesThatAreNoLayout() {
        QFETCH(QByteArray, content);
        QFETCH(bool, sqliteWithoutTables);
        const QString path = m_dir.filePath(QStringLiteral("fremd.MDB"));
        QFile::remove(path);
        if (sqliteWithoutTables) {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QSqlQuery(other).exec(QStringLiteral("CREATE TABLE Gleisbild (xyIndex INTEGER)"));
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase("other");
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const QByteArray before = [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        LayoutDatabase db;
        QVERIFY(!db.open(path));
        QVERIFY(!db.isOpen());
        QCOMPARE(db.lastError().number, errors::kNotADatabase);
        QVERIFY(db.lastError().description.contains(path));
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    // Loading keeps one row per cell: a file whose diagram holds a cell twice, or a row for no
    // cell, would lose rows at loading and for good at the next save. A damaged file could
    // return part of a table at any read. Such files are refused, named and left as they are.
    void refusesDamagedOrOddFiles_data() {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("damage");  // "truncate", "page" or none
        QTest::addColumn<QString>("named");   // what the message must say
        const QString insert = QStringLiteral("INSERT INTO Gleisbild (xyIndex, Bildnr) VALUES ");
        QTest::newRow("cell twice") << QStringList{insert + "(101, 29), (102, 5), (101, 59)"}
                                    << QString() << "Zeilen 1 und 3 stehen für dasselbe Feld 101";
        QTest::newRow("cell three times")
            << QStringList{insert + "(2535, 41), (2535, 59), (101, 5), (2535, 5)"} << QString()
            << "Zeilen 1, 2 und 4 stehen für dasselbe Feld 2535";
        QTest::newRow("xyIndex Null") << QStringList{insert + "(101, 29), (NULL, 5)"} << QString()
                                      << "Zeile 2 hat kein Feld (xyIndex leer)";
        QTest::newRow("xyIndex text") << QStringList{insert + "('A1', 29)"} << QString()
                                      << "Zeile 1 nennt kein Feld des Gleisbilds (xyIndex \"A1\")";
        QTest::newRow("xyIndex negative")
            << QStringList{insert + "(101, 29), (-101, 5)"} << QString()
            << "Zeile 2 nennt kein Feld des Gleisbilds (xyIndex -101)";
        QTest::newRow("column off the grid")
            << QStringList{insert + "(2536, 29)"} << QString()
            << "Zeile 1 nennt kein Feld des Gleisbilds (xyIndex 2536)";
        QTest::newRow("row off the grid")
            << QStringList{insert + "(2601, 29)"} << QString()
            << "Zeile 1 nennt kein Feld des Gleisbilds (xyIndex 2601)";
        QTest::newRow("column 0") << QStringList{insert + "(500, 29)"} << QString()
                                  << "Zeile 1 nennt kein Feld des Gleisbilds (xyIndex 500)";
        QTest::newRow("truncated") << QStringList{} << "truncate"
                                   << "beschädigt";
        QTest::newRow("corrupted IN_OUT page")
            << QStringList{"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < 400) INSERT INTO IN_OUT (xyFeld, ElementNr, Ausgang) SELECT 101, "
                           "'Weiche Nr. ' || i, i FROM n"}
            << "page" << "beschädigt";
    }
    void refusesDamagedOrOddFiles() {
        QFETCH(QStringList, statements);
        QFETCH(QString, damage);
        QFETCH(QString, named);
        const QString path = freshFile(QStringLiteral("schadhaft.MDB"));
        int inOutPage = 0, pageSize = 0;
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QSqlQuery query(other);
            // Files written by other programs need not hold the rules our own files carry.
            QVERIFY(query.exec(QStringLiteral("PRAGMA ignore_check_constraints = ON")));
            for (const QString& sql : statements) QVERIFY2(query.exec(sql), qPrintable(sql));
            QVERIFY(query.exec("SELECT rootpage FROM sqlite_master WHERE name = 'IN_OUT'") &&
                    query.next());
            inOutPage = query.value(0).toInt();
            QVERIFY(query.exec("PRAGMA page_size") && query.next());
            pageSize = query.value(0).toInt();
            query = QSqlQuery();
            other.close();
        }
        QSqlDatabase::removeDatabase("other");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            if (damage == QLatin1String("truncate")) {
                QVERIFY(file.resize(file.size() / 2));
            } else if (damage == QLatin1String("page")) {
                QVERIFY(file.seek(qint64(inOutPage - 1) * pageSize));
                file.write(QByteArray(pageSize, '\x5a'));
            }
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        LayoutDatabase db;
        QVERIFY(!db.open(path));
        QVERIFY(!db.isOpen());
        const QString message = db.lastError().description;
        QCOMPARE(db.lastError().number, errors::kNotADatabase);
        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY2(message.contains(named), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("Trigger")), qPrintable(message));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // A failed read says so: it is never taken for an empty table, and no rows read before the
    // failure are handed out as if they were all.
    void readsSayWhenTheyFail() {
        const QString path = freshFile(QStringLiteral("lesefehler.MDB"));
        LayoutDatabase db;
        QVERIFY(db.open(path));
        Row row = LayoutDatabase::newRow(tables::IN_OUT);
        QVERIFY(db.append(row.set(u"xyFeld", 101).set(u"ElementNr", "Weiche Nr. 1")));
        QList<Row> rows;
        QVERIFY(db.rows(tables::IN_OUT, &rows));
        QCOMPARE(rows.size(), 1);
        test::breakTable(path, tables::IN_OUT);

        rows = {row};
        QVERIFY(!db.rows(tables::IN_OUT, &rows));
        QVERIFY(rows.isEmpty());
        QCOMPARE(db.lastError().number, errors::kDatabaseFailure);
        rows = {row};
        QVERIFY(!db.select(tables::IN_OUT, QStringLiteral("xyFeld = ?"), {101}, &rows));
        QVERIFY(rows.isEmpty());
        QVERIFY(db.lastError().isSet());
        // The other tables read as before, and a good read forgets the failure.
        QVERIFY(db.rows(tables::Gleisbild, &rows));
        QVERIFY(!db.lastError().isSet());
        int count = -1;
        QVERIFY(db.rowCount(tables::Zugdef, &count));
        QCOMPARE(count, 0);
    }

    void selectBindsValuesAndKeepsTheOrder() {
        const QString path = freshFile(QStringLiteral("auswahl.MDB"));
        LayoutDatabase db;
        QVERIFY(db.open(path));
        QList<Row> added;
        for (const auto& [cell, name] : QList<std::pair<int, QString>>{
                 {305, "Signal Nr. 2"}, {101, "Weiche Nr. 1"}, {305, "x' OR '1' = '1"}}) {
            Row row = LayoutDatabase::newRow(tables::IN_OUT);
            added << row.set(u"xyFeld", cell).set(u"ElementNr", name);
        }
        QVERIFY(db.append(added));
        QList<Row> rows;
        QVERIFY(db.select(tables::IN_OUT, QStringLiteral("xyFeld = ?"), {305}, &rows));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].text(u"ElementNr"), QStringLiteral("Signal Nr. 2"));
        QVERIFY(rows[0].rowid() < rows[1].rowid());
        QVERIFY(db.select(tables::IN_OUT, QStringLiteral("ElementNr = ?"),
                          {QStringLiteral("x' OR '1' = '1")}, &rows));
        QCOMPARE(rows.size(), 1);
        QVERIFY(db.select(tables::IN_OUT, QStringLiteral("xyFeld > ?"), {0}, &rows, 2));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].text(u"ElementNr"), QStringLiteral("Weiche Nr. 1"));
    }

    void templateHoldsDefaultsAndStandardLists() {
        const QString path = m_dir.filePath(QStringLiteral("vorlage.MDB"));
        RuntimeError error;
        QVERIFY2(buildLayoutTemplate(path, &error), qPrintable(error.message()));
        LayoutDatabase db;
        QVERIFY(db.open(path));
        const QList<Row> settings = tableRows(db, tables::seriell);
        QCOMPARE(settings.size(), 1);
        QCOMPARE(settings[0].integer(u"com"), 1);
        QCOMPARE(settings[0].text(u"Format"), QStringLiteral("D"));
        QCOMPARE(settings[0].integer(u"Rate"), 19200);
        QCOMPARE(settings[0].integer(u"Warten"), 105);
        QCOMPARE(settings[0].text(u"USB"), QStringLiteral("0"));
        QCOMPARE(settings[0].integer(u"com2"), 5);
        const QList<Row> templates = tableRows(db, tables::ZügeLoksWagen);
        QCOMPARE(templates.size(), 36);
        QCOMPARE(templates[14].text(u"Züge"), QStringLiteral("Güterzug "));
        QCOMPARE(templates[22].text(u"Züge"), QStringLiteral("leer"));
        QCOMPARE(templates[35].text(u"Wagen"), QStringLiteral("Personenwagen"));
        for (const Row& row : templates) {
            QCOMPARE(row.text(u"Loks"), QStringLiteral("leer"));
            QCOMPARE(row.integer(u"Geschw"), 0);
        }
        for (const QString& table : {tables::Gleisbild, tables::Fahrstr, tables::IN_OUT,
                                     tables::Zugdef, tables::Ausschlüsse, tables::GW})
            QCOMPARE(tableRowCount(db, table), 0);
    }

    void installedTemplatesExistAndWorkingCopyStartsFresh() {
        QVERIFY2(QFile::exists(installed::templatePath()), qPrintable(installed::templatePath()));
        QVERIFY(QFile::exists(installed::placeholderPath()));
        QVERIFY(QFile::exists(installed::defaultLocomotivePicture()));
        qputenv("KORVAT4W_USER_DIR", m_dir.filePath(QStringLiteral("user")).toLocal8Bit());
        RuntimeError error;
        QVERIFY(installed::makeWorkingCopy(&error));
        {
            LayoutDatabase db;
            QVERIFY(db.open(installed::workingCopyPath()));
            QVERIFY(
                db.append(LayoutDatabase::newRow(tables::GW).set(u"GWZiel", QStringLiteral("x"))));
        }
        QVERIFY(installed::makeWorkingCopy(&error));
        LayoutDatabase db;
        QVERIFY(db.open(installed::workingCopyPath()));
        QCOMPARE(tableRowCount(db, tables::GW), 0);
    }
};

QTEST_GUILESS_MAIN(TestLayoutDatabase)
#include "test_layoutdatabase.moc"
