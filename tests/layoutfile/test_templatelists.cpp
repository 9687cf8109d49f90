#include <QTemporaryDir>
#include <QtTest>

#include "layoutfile/layoutdatabase.h"
#include "layoutfile/standardtemplates.h"
#include "layoutfile/templatebuilder.h"
#include "support/tablerows.h"
#include "trains/templatelists.h"

using namespace korvat;

namespace {

QStringList numbered(const QString& stem, int count) {
    QStringList list;
    for (int i = 1; i <= count; ++i) list << stem + QString::number(i);
    return list;
}

// The table as "Züge|Loks|Geschw|Wagen" lines.
QStringList tableLines(LayoutDatabase& db) {
    QStringList lines;
    for (const Row& row : tableRows(db, tables::ZügeLoksWagen))
        lines << QStringList{row.text(u"Züge"), row.text(u"Loks"), row.text(u"Geschw"),
                             row.text(u"Wagen")}
                     .join(QLatin1Char('|'));
    return lines;
}

}  // namespace

class TestTemplateLists : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    QString freshLayout() {
        const QString path = m_dir.filePath(QStringLiteral("templates%1.MDB").arg(++m_files));
        RuntimeError error;
        if (!buildLayoutTemplate(path, &error))
            qFatal("template: %s", qPrintable(error.message()));
        return path;
    }

private Q_SLOTS:
    void loadsTheColumnsSkippingEmptyCells() {
        LayoutDatabase db;
        QVERIFY(db.open(freshLayout()));
        QVERIFY(db.clear(tables::ZügeLoksWagen));
        const QStringList rows = {"Eilzug (E)|BR 01|130|leer", "leer|leer|0|Kesselwagen",
                                  "Lokzug|V 200|140|Silberlinge", "\\N|BR 50|80|\\N"};
        for (const QString& line : rows) {
            const QStringList f = line.split(QLatin1Char('|'));
            Row row = LayoutDatabase::newRow(tables::ZügeLoksWagen);
            auto put = [&](QStringView field, const QString& value) {
                if (value != QLatin1String("\\N"))
                    row.set(field, value);
            };
            put(u"Züge", f[0]);
            put(u"Loks", f[1]);
            put(u"Geschw", f[2]);
            put(u"Wagen", f[3]);
            QVERIFY(db.append(row));
        }
        TemplateLists lists;
        lists.Zugart = QStringList{"alt"};
        QVERIFY(lists.load(db, nullptr));
        QCOMPARE(lists.Zugart, QStringList({"Eilzug (E)", "Lokzug"}));
        QCOMPARE(lists.Lok, QStringList({"BR 01", "V 200", "BR 50"}));
        QCOMPARE(lists.LokGeschw, QStringList({"130", "140", "80"}));
        QCOMPARE(lists.Wagen, QStringList({"Kesselwagen", "Silberlinge"}));
    }

    void loadsTheShippedTemplate() {
        LayoutDatabase db;
        QVERIFY(db.open(freshLayout()));
        TemplateLists lists;
        QVERIFY(lists.load(db, nullptr));
        QCOMPARE(lists.Zugart, standardTrainTypes());
        QCOMPARE(lists.Wagen, standardWagonKinds());
        QVERIFY(lists.Lok.isEmpty());
    }

    void writesTheListsSideBySide_data() {
        QTest::addColumn<int>("trains");
        QTest::addColumn<int>("locomotives");
        QTest::addColumn<int>("wagons");
        QTest::addColumn<int>("rows");
        QTest::newRow("five trains, three locomotives, two wagons") << 5 << 3 << 2 << 5;
        QTest::newRow("wagons longest") << 1 << 0 << 4 << 4;
        QTest::newRow("nothing at all") << 0 << 0 << 0 << 0;
        QTest::newRow("exactly the 300 prepared rows") << 300 << 2 << 1 << 300;
        QTest::newRow("a longer list keeps its tail") << 2 << 301 << 0 << 301;
    }
    void writesTheListsSideBySide() {
        QFETCH(int, trains);
        QFETCH(int, locomotives);
        QFETCH(int, wagons);
        QFETCH(int, rows);
        TemplateLists lists;
        lists.Zugart = numbered(QStringLiteral("Zug "), trains);
        lists.Lok = numbered(QStringLiteral("Lok "), locomotives);
        for (int i = 1; i <= locomotives; ++i) lists.LokGeschw << QString::number(i % 200);
        lists.Wagen = numbered(QStringLiteral("Wagen "), wagons);

        LayoutDatabase db;
        QVERIFY(db.open(freshLayout()));
        RuntimeError error;
        QVERIFY2(lists.writeTable(db, &error), qPrintable(error.message()));
        const QStringList lines = tableLines(db);
        QCOMPARE(lines.size(), rows);
        for (int k = 0; k < rows; ++k) {
            const QString expected = QStringList{k < trains ? lists.Zugart[k] : "leer",
                                                 k < locomotives ? lists.Lok[k] : "leer",
                                                 k < locomotives ? lists.LokGeschw[k] : "0",
                                                 k < wagons ? lists.Wagen[k] : "leer"}
                                         .join(QLatin1Char('|'));
            QCOMPARE(lines[k], expected);
        }
        TemplateLists again;
        QVERIFY(again.load(db, nullptr));
        QCOMPARE(again.Zugart, lists.Zugart);
        QCOMPARE(again.Lok, lists.Lok);
        QCOMPARE(again.LokGeschw, lists.LokGeschw);
        QCOMPARE(again.Wagen, lists.Wagen);
    }

    void emptySpeedIsWrittenAsZero() {
        TemplateLists lists;
        lists.Lok = QStringList{"BR 01", "BR 03"};
        lists.LokGeschw = QStringList{"", "120"};
        LayoutDatabase db;
        QVERIFY(db.open(freshLayout()));
        QVERIFY(lists.writeTable(db, nullptr));
        QCOMPARE(tableLines(db), QStringList({"leer|BR 01|0|leer", "leer|BR 03|120|leer"}));
    }

    void refusedEntryLeavesTheTableAsItWas() {
        LayoutDatabase db;
        QVERIFY(db.open(freshLayout()));
        const QStringList before = tableLines(db);
        TemplateLists lists;
        lists.Zugart = QStringList{"Eilzug", QString(34, QLatin1Char('x'))};  // Text(33)
        RuntimeError error;
        QVERIFY(!lists.writeTable(db, &error));
        QCOMPARE(error.number, errors::kFieldTooSmall);
        QCOMPARE(tableLines(db), before);
    }
};

QTEST_GUILESS_MAIN(TestTemplateLists)
#include "test_templatelists.moc"
