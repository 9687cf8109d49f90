// The print of the standard occupancy: the map of tracks and sidings, then every train with its
// standard track on portrait pages that end at the frame's bottom.
#include <QtTest>

#include "base/pageprinter.h"
#include "compiler/printpages.h"
#include "layoutfile/layoutdatabase.h"
#include "occupancy/standardoccupancyprint.h"
#include "support/pdfwords.h"
#include "support/recordingprinter.h"

using namespace korvat;
using namespace korvat::test;

namespace {

const PrintFooter kFooter{QStringLiteral("/anlagen/bahnhof.MDB"), QDate(2026, 3, 7)};

Row output(int cell, const QString& label, int ausgang = 1) {
    Row row = LayoutDatabase::newRow(tables::IN_OUT);
    row.set(u"xyFeld", cell).set(u"ElementNr", label).set(u"Ausgang", ausgang);
    return row;
}

Row train(int number, const QString& track) {
    Row row = LayoutDatabase::newRow(tables::Zugdef);
    row.set(u"ZugNr", QString::number(number));
    row.set(u"ZugArt", QStringLiteral("Güterzug, BR %1, Kesselwagen").arg(number));
    row.set(u"GleisNr", track);
    return row;
}

QList<Row> trains(int count, const QString& track = QStringLiteral("überwachtes Gleis Nr. 1")) {
    QList<Row> rows;
    for (int i = 1; i <= count; ++i) rows << train(i, track);
    return rows;
}

double lineY(int line) {
    return 310.0 * line + 310;
}

}  // namespace

class TestStandardOccupancyPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mapMarksTracksAndSidings_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("ausgang");
        QTest::addColumn<QString>("mark");
        QTest::newRow("track") << "überwachtes Gleis Nr. 3" << 1 << "G3";
        QTest::newRow("siding") << "Abstellgleis Drehscheibe Nr. 12" << 1 << "A12";
        QTest::newRow("turnout") << "Weiche Nr. 3" << 1 << "";
        QTest::newRow("main signal") << "Hauptsignal Nr. 3" << 1 << "";
        QTest::newRow("no output yet") << "überwachtes Gleis Nr. 3" << 0 << "";
    }
    void mapMarksTracksAndSidings() {
        QFETCH(QString, label);
        QFETCH(int, ausgang);
        QFETCH(QString, mark);
        RecordingPrinter printer;
        printStandardOccupancy(printer, {output(907, label, ausgang)}, {}, kFooter);
        QCOMPARE(printer.orientations.first(), PageOrientation::Landscape);
        QCOMPARE(printer.at(1, 7 * 430 + 160, 9 * 420 + 300),
                 mark.isEmpty() ? QStringList() : QStringList{mark});
        QCOMPARE(printer.at(1, 300, 11100), QStringList{"/anlagen/bahnhof.MDB, 07.03.2026"});
        QCOMPARE(printer.lines.first().penWidth, 3);
    }

    // A train without a standard track keeps its line, empty.
    void trainsWithoutTrackLeaveTheirLineEmpty() {
        RecordingPrinter printer;
        printStandardOccupancy(
            printer, {},
            {train(1, QStringLiteral("überwachtes Gleis Nr. 2")), train(2, QStringLiteral(" ")),
             train(3, QStringLiteral("Abstellgleis Nr. 1"))},
            kFooter);
        QCOMPARE(printer.pages(), 2);
        QCOMPARE(printer.orientations.at(1), PageOrientation::Portrait);
        QCOMPARE(printer.at(2, 400, 400), QStringList{"Gleisbezeichnung"});
        QCOMPARE(printer.at(2, 2200, 400), QStringList{"Zugbezeichnung"});
        QCOMPARE(printer.at(2, 200, lineY(3)), QStringList{"überwachtes Gleis Nr. 2"});
        QCOMPARE(printer.at(2, 2200, lineY(3)), QStringList{train(1, {}).text(u"ZugArt")});
        QVERIFY(printer.at(2, 200, lineY(4)).isEmpty());
        QVERIFY(printer.at(2, 2200, lineY(4)).isEmpty());
        QCOMPARE(printer.at(2, 200, lineY(5)), QStringList{"Abstellgleis Nr. 1"});
        QCOMPARE(printer.at(2, 300, 15500),
                 QStringList{"/anlagen/bahnhof.MDB, 07.03.2026,           Seite 1"});
    }

    // 45 lines (3 to 47) fit above the frame's bottom at 15000.
    void pagesEndAtTheFrame_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("track");
        QTest::addColumn<int>("pages");
        QTest::newRow("no train") << 0 << "überwachtes Gleis Nr. 1" << 2;
        QTest::newRow("no train has a standard track") << 3 << " " << 2;
        QTest::newRow("45 trains fill one page") << 45 << "überwachtes Gleis Nr. 1" << 2;
        QTest::newRow("the 46th starts page 2") << 46 << "überwachtes Gleis Nr. 1" << 3;
        QTest::newRow("many trains") << 100 << "überwachtes Gleis Nr. 1" << 4;
    }
    void pagesEndAtTheFrame() {
        QFETCH(int, rows);
        QFETCH(QString, track);
        QFETCH(int, pages);
        RecordingPrinter printer;
        printStandardOccupancy(printer, {}, trains(rows, track), kFooter);
        QCOMPARE(printer.pages(), pages);
        int printed = 0;
        for (const auto& text : printer.texts) {
            if (text.page < 2 || text.y == 15500 || text.y == 400)
                continue;
            QVERIFY2(text.y <= 15000, qPrintable(QString::number(text.y)));
            if (text.x == 2200)
                ++printed;
        }
        QCOMPARE(printed, track == " " ? 0 : rows);
        for (int page = 2; page <= pages; ++page) {
            QCOMPARE(printer.at(page, 300, 15500), QStringList{kFooter.page(page - 1)});
            const auto column = std::find_if(
                printer.lines.begin(), printer.lines.end(),
                [page](const auto& line) { return line.page == page && line.x1 == 2100; });
            QVERIFY(column != printer.lines.end());
            QCOMPARE(QList<double>({column->y1, column->y2}), QList<double>({100, 15000}));
        }
        if (rows == 46)
            QCOMPARE(printer.at(3, 2200, lineY(3)), QStringList{train(46, {}).text(u"ZugArt")});
    }

    void pdfHasTheMapAndTheList() {
        if (!PdfWords::available())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("belegung.pdf"));
        QVERIFY(printToPdf(path, [](Printer& printer) {
            printStandardOccupancy(printer, {output(1205, QStringLiteral("Abstellgleis Nr. 4"))},
                                   trains(46), kFooter);
        }));
        const PdfWords pdf = PdfWords::read(path);
        QCOMPARE(pdf.pages.size(), 3);
        QVERIFY(pdf.isLandscape(1));
        QVERIFY(!pdf.isLandscape(2) && !pdf.isLandscape(3));
        const PdfWords::Word* mark = pdf.find(QStringLiteral("A4"), 1);
        QVERIFY(mark);
        const QPointF at = PdfWords::twips(*mark);
        QVERIFY(qAbs(at.x() - (5 * 430 + 160)) < 40 && qAbs(at.y() - (12 * 420 + 300)) < 60);
        QCOMPARE(pdf.lineAt(2, 400), QStringLiteral("Gleisbezeichnung Zugbezeichnung"));
        QCOMPARE(pdf.lineAt(2, lineY(47)),
                 QStringLiteral("überwachtes Gleis Nr. 1 Güterzug, BR 45, Kesselwagen"));
        QCOMPARE(pdf.lineAt(3, lineY(3)),
                 QStringLiteral("überwachtes Gleis Nr. 1 Güterzug, BR 46, Kesselwagen"));
        QCOMPARE(pdf.lineAt(3, 15500), QStringLiteral("/anlagen/bahnhof.MDB, 07.03.2026, Seite 2"));
    }
};

QTEST_MAIN(TestStandardOccupancyPrint)
#include "test_standardoccupancyprint.moc"
