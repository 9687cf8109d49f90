/*
 * Checks the plain-text grid format. parseGridText reads whitespace-separated tile numbers row by
 * row into a GridText, and readGridTextFile does the same for a file on disk. placeGridText puts a
 * parsed grid into the editor's Grid, and gridToText writes it back as text. Exact mode requires
 * every row and column, while Partial mode pads missing cells with the blank tile 59. Failures
 * return false with a German message that names the 1-based line and column, and they leave the
 * target GridText unchanged.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "diagram/grid.h"
#include "diagram/gridtext.h"

using namespace korvat;

namespace {

// A full grid of blanks with a few tiles set, as text; rows are 1-based.
QString gridLines(const QHash<int, int>& tiles = {}, int rows = kGridRows,
                  int columns = kGridColumns) {
    QString text;
    for (int row = 1; row <= rows; ++row) {
        QStringList numbers;
        for (int column = 1; column <= columns; ++column)
            numbers << QString::number(tiles.value(cellIndex(row, column), 59));
        text += numbers.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text;
}

}  // namespace

class TestGridText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTilesRowByRow() {
        // The comment line and the blank line before the rows are accepted. Cells 101, 135, 2501
        // and 2535 are the four corners, so they fix row and column order, and cell 1318 stays
        // blank.
        const QString text = QStringLiteral("# Bahnhof Nord\n\n") +
                             gridLines({{101, 5}, {135, 17}, {2501, 25}, {2535, 41}});
        GridText grid;
        QString error;
        QVERIFY2(parseGridText(text, GridTextMode::Exact, &grid, &error), qPrintable(error));
        QCOMPARE(grid.tiles.size(), kCellCount);
        QCOMPARE(grid.tileAt(101), 5);
        QCOMPARE(grid.tileAt(135), 17);
        QCOMPARE(grid.tileAt(2501), 25);
        QCOMPARE(grid.tileAt(2535), 41);
        QCOMPARE(grid.tileAt(1318), 59);
    }

    void acceptsTabsAndCarriageReturns() {
        QString text = gridLines({{203, 6}});
        // Every separator becomes a tab and every line end becomes CR LF, so the parser has to
        // split on any whitespace.
        text.replace(QLatin1Char(' '), QLatin1Char('\t')).replace(QLatin1Char('\n'), "\r\n");
        GridText grid;
        QVERIFY(parseGridText(text, GridTextMode::Exact, &grid, nullptr));
        QCOMPARE(grid.tileAt(203), 6);
    }

    void refusesBadText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        const QString good = gridLines();
        // The trailing newline makes lines hold 26 entries, the last one empty. Indexes are
        // 0-based but the messages count from 1, so index 2 is reported as Zeile 3.
        QStringList lines = good.split(QLatin1Char('\n'));
        auto withLine = [&](int index, const QString& line) {
            QStringList copy = lines;
            copy[index] = line;
            return copy.join(QLatin1Char('\n'));
        };
        const QString thirtyFour = QStringList(34, QStringLiteral("59")).join(QLatin1Char(' '));
        const QString thirtySix = QStringList(36, QStringLiteral("59")).join(QLatin1Char(' '));
        QTest::newRow("34 numbers") << withLine(2, thirtyFour) << "Zeile 3: 34 Zahlen statt 35.";
        QTest::newRow("36 numbers") << withLine(0, thirtySix) << "Zeile 1: 36 Zahlen statt 35.";
        // thirtyFour.mid(2) drops the first "59" and leaves 33 numbers. Adding the leading "0" and
        // the trailing " 59" gives 35 numbers, with only column 1 out of range.
        QTest::newRow("tile 0") << withLine(4, "0" + thirtyFour.mid(2) + " 59")
                                << "Zeile 5, Spalte 1: \"0\" ist keine Bildnummer von 1 bis 59.";
        // Index 24 is the last grid row. Appending " 60" to 34 numbers puts it in column 35.
        QTest::newRow("tile 60") << withLine(24, thirtyFour + " 60")
                                 << "Zeile 25, Spalte 35: \"60\" ist keine Bildnummer von 1 bis "
                                    "59.";
        QTest::newRow("not a number")
            << withLine(9, "x" + thirtyFour.mid(2) + " 59")
            << "Zeile 10, Spalte 1: \"x\" ist keine Bildnummer von 1 bis 59.";
        QTest::newRow("24 rows") << gridLines({}, 24) << "Zeile 25: 24 Rasterzeilen statt 25.";
        QTest::newRow("26 rows") << gridLines({}, 26) << "Zeile 26: mehr als 25 Rasterzeilen.";
        QTest::newRow("empty") << QString() << "Zeile 1: 0 Rasterzeilen statt 25.";
    }
    void refusesBadText() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        GridText grid;
        // The target is seeded with three values so that any write by a failed parse would show
        // up.
        grid.tiles = {1, 2, 3};
        QString message;
        QVERIFY(!parseGridText(text, GridTextMode::Exact, &grid, &message));
        QCOMPARE(message, error);
        QCOMPARE(grid.tiles, QList<int>({1, 2, 3}));  // untouched on failure
    }

    void partialTextFillsTheRestWithBlanks() {
        GridText grid;
        QVERIFY(
            parseGridText(QStringLiteral("5 5 17\n6\n"), GridTextMode::Partial, &grid, nullptr));
        QCOMPARE(grid.tileAt(101), 5);
        QCOMPARE(grid.tileAt(103), 17);
        QCOMPARE(grid.tileAt(104), 59);
        QCOMPARE(grid.tileAt(201), 6);
        QCOMPARE(grid.tileAt(2535), 59);
        QVERIFY(!parseGridText(gridLines({}, 26), GridTextMode::Partial, &grid, nullptr));
    }

    void unreadableFileNamesTheFile() {
        QTemporaryDir dir;
        // The temporary directory starts empty, so this file does not exist and reading it must
        // fail.
        const QString path = dir.filePath(QStringLiteral("fehlt.grid"));
        QString error;
        QVERIFY(!readGridTextFile(path, GridTextMode::Exact, nullptr, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
    }

    void placesTilesAsTheEditorAndWritesThemBack() {
        const QString text = gridLines({{101, 5}, {102, 17}, {1210, 25}, {2535, 12}});
        GridText parsed;
        QVERIFY(parseGridText(text, GridTextMode::Exact, &parsed, nullptr));
        Grid grid;
        placeGridText(grid, parsed);
        // Labels follow each tile's catalogue kind: 5 is Gleis, 17 is Weiche, 25 is Hauptsignal
        // and 12 is Drehscheibe.
        QCOMPARE(grid.cell(101).label, QStringLiteral("Gleis"));
        QCOMPARE(grid.cell(102).label, QStringLiteral("Weiche"));
        QCOMPARE(grid.cell(1210).label, QStringLiteral("Hauptsignal"));
        QCOMPARE(grid.cell(2535).label, QStringLiteral("Drehscheibe"));
        QCOMPARE(grid.cell(102).picture, (CellPicture{17, PictureKind::Base}));
        QCOMPARE(grid.cell(103).tag, 59);
        QCOMPARE(grid.cell(103).label, QString());
        // The round trip must rebuild the input exactly, including single spaces and the final
        // newline.
        QCOMPARE(gridToText(grid), text);
    }
};

QTEST_GUILESS_MAIN(TestGridText)
#include "test_gridtext.moc"
