// The prints of the trains and of their locomotives: one line per row of Zugdef, 58 lines to a
// portrait page.
#include <QtTest>

#include "base/pageprinter.h"
#include "compiler/printpages.h"
#include "layoutfile/layoutdatabase.h"
#include "support/pdfwords.h"
#include "support/recordingprinter.h"
#include "trains/trainprints.h"

using namespace korvat;
using namespace korvat::test;

namespace {

const PrintFooter kFooter{QStringLiteral("/anlagen/bahnhof.MDB"), QDate(2026, 3, 7)};

Row train(int number, const QString& zugArt = QString()) {
    Row row = LayoutDatabase::newRow(tables::Zugdef);
    row.set(u"ZugNr", QString::number(number));
    row.set(u"ZugArt",
            zugArt.isEmpty() ? QStringLiteral("Güterzug, BR %1, Kesselwagen").arg(number) : zugArt);
    row.set(u"LokNr", QStringLiteral("Lok %1").arg(number));
    row.set(u"Decod", 10 + number).set(u"Fahrstufe", 28).set(u"GleisNr", QStringLiteral(" "));
    return row;
}

QList<Row> trains(int count) {
    QList<Row> rows;
    for (int i = 1; i <= count; ++i) rows << train(i);
    return rows;
}

double lineY(int line) {
    return 210.0 * line + 310;
}

}  // namespace

class TestTrainPrints : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pagesBreakAfterLine60_data() {
        QTest::addColumn<int>("print");  // 0 trains, 1 locomotives
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        for (const int print : {0, 1}) {
            const char* name = print == 0 ? "trains" : "locomotives";
            QTest::addRow("%s, empty table", name) << print << 0 << 1;
            QTest::addRow("%s, 58 rows fill one page", name) << print << 58 << 1;
            QTest::addRow("%s, the 59th row starts page 2", name) << print << 59 << 2;
        }
    }
    void pagesBreakAfterLine60() {
        QFETCH(int, print);
        QFETCH(int, rows);
        QFETCH(int, pages);
        RecordingPrinter printer;
        (print == 0 ? printTrains : printLocos)(printer, trains(rows), kFooter);
        QCOMPARE(printer.pages(), pages);
        for (int page = 1; page <= pages; ++page) {
            QCOMPARE(printer.orientations.at(page - 1), PageOrientation::Portrait);
            QCOMPARE(printer.at(page, 300, 15500), QStringList{kFooter.page(page)});
            QCOMPARE(printer.at(page, 200, 400), QStringList{print == 0 ? "Zug Nr." : "Lok Nr."});
            QCOMPARE(printer.at(page, 950, 400), QStringList{"Zugbezeichnung"});
        }
        QCOMPARE(printer.at(1, 300, 15500),
                 QStringList{"/anlagen/bahnhof.MDB, 07.03.2026,           Seite 1"});
        const QString first = print == 0 ? QStringLiteral("1") : QStringLiteral("Lok 1");
        if (rows > 0)
            QCOMPARE(printer.at(1, 300, lineY(3)), QStringList{first});
        if (rows >= 58)
            QCOMPARE(printer.at(1, 950, lineY(60)), QStringList{train(58).text(u"ZugArt")});
        if (rows == 59)
            QCOMPARE(printer.at(2, 950, lineY(3)), QStringList{train(59).text(u"ZugArt")});
        // Every line of text stays inside the frame, above the footer.
        for (const auto& text : printer.texts) {
            if (text.y != 15500)
                QVERIFY2(text.y < 15000, qPrintable(text.text));
        }
    }

    void trainPrintShowsEveryRow() {
        RecordingPrinter printer;
        printTrains(printer, {train(4, QStringLiteral("Personenzug, ohne Lok")), train(7)},
                    kFooter);
        QCOMPARE(printer.at(1, 300, lineY(3)), QStringList{"4"});
        QCOMPARE(printer.at(1, 950, lineY(3)), QStringList{"Personenzug, ohne Lok"});
        QCOMPARE(printer.at(1, 300, lineY(4)), QStringList{"7"});
        QCOMPARE(printer.lines.size(), 2);
        const auto& rule = printer.lines.at(0);
        QCOMPARE(QList<double>({rule.x1, rule.y1, rule.x2, rule.y2}),
                 QList<double>({100, 700, 11000, 700}));
        const auto& column = printer.lines.at(1);
        QCOMPARE(QList<double>({column.x1, column.y1, column.x2, column.y2}),
                 QList<double>({850, 100, 850, 15000}));
    }

    // A row that is no locomotive of its own keeps its line, empty.
    void locoPrintLeavesOtherRowsEmpty() {
        const QList<Row> rows{train(1), train(2, QStringLiteral("Güterzug, ohne Lok, Kesselwagen")),
                              train(1), train(3)};
        RecordingPrinter printer;
        printLocos(printer, rows, kFooter);
        const QList<std::pair<double, QString>> first{
            {300, "Lok 1"}, {950, rows[0].text(u"ZugArt")}, {8200, "11"}, {9200, "28"}};
        for (const auto& [x, text] : first) QCOMPARE(printer.at(1, x, lineY(3)), QStringList{text});
        for (const double x : {300, 950, 8200, 9200}) {
            QVERIFY(printer.at(1, x, lineY(4)).isEmpty());
            QVERIFY(printer.at(1, x, lineY(5)).isEmpty());  // the number did not go up
        }
        QCOMPARE(printer.at(1, 300, lineY(6)), QStringList{"Lok 3"});
        QCOMPARE(printer.at(1, 8200, 400), QStringList{"Decodernr."});
        QCOMPARE(printer.at(1, 9200, 400), QStringList{"Fahrstufen"});
    }

    void locoPrintColumnLinesPerPage() {
        RecordingPrinter printer;
        printLocos(printer, trains(59), kFooter);
        for (const int page : {1, 2}) {
            QList<double> columns;
            for (const auto& line : printer.lines) {
                if (line.page == page && line.x1 == line.x2) {
                    QCOMPARE(QList<double>({line.y1, line.y2}), QList<double>({100, 15000}));
                    columns << line.x1;
                }
            }
            QCOMPARE(columns, (QList<double>{page == 1 ? 850.0 : 820.0, 8100, 9100}));
        }
    }

    void pdfOfBothPrints_data() {
        QTest::addColumn<int>("print");
        QTest::addColumn<QString>("head");
        QTest::newRow("trains") << 0 << "Zug Nr. Zugbezeichnung";
        QTest::newRow("locomotives") << 1 << "Lok Nr. Zugbezeichnung Decodernr. Fahrstufen";
    }
    void pdfOfBothPrints() {
        QFETCH(int, print);
        QFETCH(QString, head);
        if (!PdfWords::available())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("liste.pdf"));
        QVERIFY(printToPdf(path, [print](Printer& printer) {
            (print == 0 ? printTrains : printLocos)(printer, trains(59), kFooter);
        }));
        const PdfWords pdf = PdfWords::read(path);
        QCOMPARE(pdf.pages.size(), 2);
        QVERIFY(!pdf.isLandscape(1) && !pdf.isLandscape(2));
        QCOMPARE(pdf.lineAt(1, 400), head);
        QVERIFY2(pdf.lineAt(1, lineY(60)).contains(QStringLiteral("BR 58,")),
                 qPrintable(pdf.lineAt(1, lineY(60))));
        QVERIFY(pdf.lineAt(2, lineY(3)).contains(QStringLiteral("BR 59,")));
        QCOMPARE(pdf.lineAt(1, 15500), QStringLiteral("/anlagen/bahnhof.MDB, 07.03.2026, Seite 1"));
        QCOMPARE(pdf.lineAt(2, 15500), QStringLiteral("/anlagen/bahnhof.MDB, 07.03.2026, Seite 2"));
    }
};

QTEST_MAIN(TestTrainPrints)
#include "test_trainprints.moc"
