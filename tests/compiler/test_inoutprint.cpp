// The wiring print of IN_OUT: the landscape map with the elements' letters, then the portrait
// table of outputs, 58 rows to a page.
#include <QtTest>

#include "base/pageprinter.h"
#include "compiler/inoutprint.h"
#include "compiler/printpages.h"
#include "layoutfile/layoutdatabase.h"
#include "support/pdfwords.h"
#include "support/recordingprinter.h"

using namespace korvat;
using namespace korvat::test;

namespace {

// The footer text joins the path and the date as dd.MM.yyyy ("07.03.2026"). List pages add a page
// number through kFooter.page, as checked below.
const PrintFooter kFooter{QStringLiteral("/anlagen/bahnhof.MDB"), QDate(2026, 3, 7)};

// MM_Ausgang is derived as ausgang + 100, so output 1 prints "101" in the list. Decoder 3, decoder
// output 2 and DecAusgStellung "1" are the same for every row.
Row output(int cell, const QString& label, int ausgang,
           const QString& stellung = QStringLiteral("Halt")) {
    Row row = LayoutDatabase::newRow(tables::IN_OUT);
    row.set(u"xyFeld", cell).set(u"ElementNr", label).set(u"Stellung", stellung);
    row.set(u"Ausgang", ausgang).set(u"MM_Ausgang", ausgang + 100).set(u"DecoderNr", 3);
    row.set(u"DecoderAusgang", 2).set(u"DecAusgStellung", QStringLiteral("1"));
    return row;
}

// count outputs of two rows per element.
QList<Row> outputs(int count) {
    QList<Row> rows;
    // An even index starts an element at cell 201 + i. The odd index after it is that element's
    // second output, with cell 0 and a blank label. Outputs are numbered 1 to count.
    for (int i = 0; i < count; ++i)
        rows << (i % 2 == 0 ? output(201 + i, QStringLiteral("Hauptsignal Nr. %1").arg(i), i + 1)
                            : output(0, QStringLiteral(" "), i + 1));
    return rows;
}

}  // namespace

class TestInOutPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mapPageIsTheGridOfTheDiagram() {
        RecordingPrinter printer;
        // With no rows at all the map page is still printed.
        printInOut(printer, {}, kFooter);
        QCOMPARE(printer.orientations.first(), PageOrientation::Landscape);
        QList<RecordingPrinter::Line> map;
        for (const auto& line : printer.lines) {
            if (line.page == 1)
                map << line;
        }
        // The lines of page 1 are 27 horizontal ones followed by 37 vertical ones.
        QCOMPARE(map.size(), 27 + 37);
        // Horizontal line k runs at y = 100 + 420k from x 100 to 15600; k = 26 gives y 11020.
        for (int k = 0; k <= 26; ++k) {
            const auto& line = map.at(k);
            QCOMPARE(QList<double>({line.x1, line.y1, line.x2, line.y2}),
                     QList<double>({100, 100.0 + 420 * k, 15600, 100.0 + 420 * k}));
            QCOMPARE(line.penWidth, 3);
        }
        // Vertical line i runs at x = 100 + 430i from y 100 to 11000; i = 36 gives x 15580.
        for (int i = 0; i <= 36; ++i) {
            const auto& line = map.at(27 + i);
            QCOMPARE(QList<double>({line.x1, line.y1, line.x2, line.y2}),
                     QList<double>({100.0 + 430 * i, 100, 100.0 + 430 * i, 11000}));
        }
        // Column numbers stand in the top row at y 310, for example column 35 at x 200 + 430·35 =
        // 15250. Row numbers stand at x 200, for example row 25 at y 420·25 + 310 = 10810.
        QVERIFY(printer.at(1, 200 + 430 * 35, 310).contains(QStringLiteral("35")));
        QVERIFY(printer.at(1, 200, 420 * 25 + 310).contains(QStringLiteral("25")));
        // The map footer carries only path and date, with no page number.
        QCOMPARE(printer.at(1, 300, 11100), QStringList{"/anlagen/bahnhof.MDB, 07.03.2026"});
    }

    void mapMarksTheSwitchableElements_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("ausgang");
        QTest::addColumn<QString>("mark");  // empty: none
        // The mark is a letter for the element kind followed by its number. Shunting signals get
        // no mark, and neither does an element whose output is 0.
        QTest::newRow("turnout") << "Weiche Nr. 7" << 1 << "W7";
        QTest::newRow("double crossing") << "Doppelte Kreuzungsweiche Nr. 4" << 1 << "D4";
        QTest::newRow("single crossing") << "Einfache Kreuzungsweiche Nr. 5" << 1 << "E5";
        QTest::newRow("main signal") << "Hauptsignal Nr. 12" << 9 << "H12";
        QTest::newRow("track") << "überwachtes Gleis Nr. 3" << 1 << "G3";
        QTest::newRow("siding") << "Abstellgleis Drehscheibe Nr. 3" << 1 << "R3";
        QTest::newRow("switchable element") << "Schaltelement Nr. 2" << 1 << "S2";
        QTest::newRow("shunting signal") << "Rangiersignal Nr. 1" << 1 << "";
        QTest::newRow("no output yet") << "Weiche Nr. 7" << 0 << "";
    }
    void mapMarksTheSwitchableElements() {
        QFETCH(QString, label);
        QFETCH(int, ausgang);
        QFETCH(QString, mark);
        // Row 12, column 5; and a cell of the rows 1 to 9.
        for (const int cell : {1205, 305}) {
            RecordingPrinter printer;
            printInOut(printer, {output(cell, label, ausgang)}, kFooter);
            // The row is cell / 100 and the column is cell % 100. For 1205 that is column 5, row
            // 12, so the mark is looked up at x = 5·430 + 160 = 2310 and y = 12·420 + 300 = 5340.
            const QStringList there =
                printer.at(1, (cell % 100) * 430 + 160, (cell / 100) * 420 + 300);
            // An empty mark expects nothing at all at that point, not an empty string.
            QCOMPARE(there, mark.isEmpty() ? QStringList() : QStringList{mark});
        }
    }

    void listRowsStandUnderTheHead() {
        RecordingPrinter printer;
        printInOut(
            printer,
            {output(1205, QStringLiteral("Weiche Nr. 1"), 1, QStringLiteral("gerader Strang")),
             output(0, QStringLiteral(" "), 2, QStringLiteral("abzweigender Strang")),
             output(305, QStringLiteral("Hauptsignal Nr. 2"), 3)},
            kFooter);
        // The three rows fit the map page plus one list page, which is portrait.
        QCOMPARE(printer.pages(), 2);
        QCOMPARE(printer.orientations.at(1), PageOrientation::Portrait);
        const QStringList heads{"Nummer",  "Koordinaten x y", "Bezeichnung", "Schalt-Stellung",
                                "Decoder", "Ausgang",         "DecAusgang",  "Stellung"};
        // The x positions of the heading texts, all at y 400.
        const QList<double> headX{100, 830, 2200, 4600, 7780, 8580, 9280, 10280};
        for (int i = 0; i < heads.size(); ++i)
            QCOMPARE(printer.at(2, headX[i], 400), QStringList{heads[i]});
        // Line 3 (y 940): the first row of the turnout, under a line across the table.
        const double y = 210 * 3 + 310;
        // The cell prints as row and column, two digits each, with two blanks between them (1205
        // gives "12  05"). MM_Ausgang 101 stands at x 8600.
        const QList<std::pair<double, QString>> first{{300, "1"},
                                                      {1100, "12  05"},
                                                      {2100, "Weiche Nr. 1"},
                                                      {4600, "gerader Strang"},
                                                      {7780, "3"},
                                                      {8600, "101"},
                                                      {9300, "2"},
                                                      {10400, "1"}};
        for (const auto& [x, text] : first) QCOMPARE(printer.at(2, x, y), QStringList{text});
        // Line 4: the turnout's second output names neither element nor cell.
        QCOMPARE(printer.at(2, 300, y + 210), QStringList{"2"});
        QCOMPARE(printer.at(2, 4600, y + 210), QStringList{"abzweigender Strang"});
        QVERIFY(printer.at(2, 1100, y + 210).isEmpty());
        QVERIFY(printer.at(2, 2100, y + 210).isEmpty());
        // Line 5: a cell of the rows 1 to 9 prints one digit, two blanks, two digits.
        QCOMPARE(printer.at(2, 1100, y + 420), QStringList{"3  05"});
        // The horizontal lines of page 2 other than the one at y 700, which lies under the
        // heading. A rule 10 above each row that starts an element is expected, and the
        // blank-labelled second output gets none.
        QList<double> rules;
        for (const auto& line : printer.lines) {
            if (line.page == 2 && line.y1 == line.y2 && line.y1 != 700)
                rules << line.y1;
        }
        QCOMPARE(rules, (QList<double>{y - 10, y + 420 - 10}));
        // The list numbers its pages from 1, although it begins on the second printed page.
        QCOMPARE(printer.at(2, 300, 15500),
                 QStringList{"/anlagen/bahnhof.MDB, 07.03.2026,           Seite 1"});
    }

    // The map page comes first; a page full to its line 60 is the last when no row follows.
    void listBreaksAfterLine60_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::newRow("empty table") << 0 << 2;
        QTest::newRow("one row") << 1 << 2;
        QTest::newRow("58 rows fill one page") << 58 << 2;
        QTest::newRow("the 59th row starts page 2") << 59 << 3;
        QTest::newRow("116 rows fill two pages") << 116 << 3;
    }
    void listBreaksAfterLine60() {
        QFETCH(int, rows);
        QFETCH(int, pages);
        RecordingPrinter printer;
        printInOut(printer, outputs(rows), kFooter);
        QCOMPARE(printer.pages(), pages);
        // List page p carries the footer kFooter.page(p - 1), because the map page is not
        // numbered.
        for (int page = 2; page <= pages; ++page) {
            QCOMPARE(printer.at(page, 300, 15500), QStringList{kFooter.page(page - 1)});
            QCOMPARE(printer.at(page, 100, 400), QStringList{"Nummer"});
        }
        if (rows > 58) {
            QCOMPARE(printer.at(2, 300, 210 * 60 + 310), QStringList{"58"});
            QCOMPARE(printer.at(3, 300, 210 * 3 + 310), QStringList{"59"});
        }
        QCOMPARE(printer.ends, 0);  // whoever runs the print ends it
    }

    void pdfHasTheMapAndTheList() {
        // This check needs the external pdftotext tool and is skipped without it.
        if (!PdfWords::available())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("inout.pdf"));
        QVERIFY(printToPdf(path, [](Printer& printer) {
            printInOut(printer, {output(1205, QStringLiteral("Weiche Nr. 7"), 1)}, kFooter);
        }));
        const PdfWords pdf = PdfWords::read(path);
        QCOMPARE(pdf.pages.size(), 2);
        QVERIFY(pdf.isLandscape(1));
        QVERIFY(!pdf.isLandscape(2));
        // The tolerance is 40 in x and 60 in y, in the units PdfWords::twips converts the word
        // positions to.
        const auto near = [](QPointF at, QPointF expected) {
            return qAbs(at.x() - expected.x()) < 40 && qAbs(at.y() - expected.y()) < 60;
        };
        const PdfWords::Word* mark = pdf.find(QStringLiteral("W7"), 1);
        QVERIFY(mark);
        // The same point as in the recording test: column 5, row 12.
        QVERIFY(near(PdfWords::twips(*mark), QPointF(5 * 430 + 160, 12 * 420 + 300)));
        const PdfWords::Word* name = pdf.find(QStringLiteral("Weiche"), 2);
        QVERIFY(name);
        QVERIFY(near(PdfWords::twips(*name), QPointF(2100, 210 * 3 + 310)));
        QCOMPARE(pdf.lineAt(1, 11100), QStringLiteral("/anlagen/bahnhof.MDB, 07.03.2026"));
        // The line read from the PDF has a single blank before "Seite", where the recorded text
        // had several.
        QCOMPARE(pdf.lineAt(2, 15500), QStringLiteral("/anlagen/bahnhof.MDB, 07.03.2026, Seite 1"));
    }
};

// Unlike the other tests, this one starts with QTEST_MAIN, which creates a GUI application object
// rather than a core one.
QTEST_MAIN(TestInOutPrint)
#include "test_inoutprint.moc"
