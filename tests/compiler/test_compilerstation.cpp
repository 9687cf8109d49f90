/*
 * Loads the station grid fixture, draws it into a CompilerFixture and compiles it. The test then
 * checks the results the compile leaves in the fixture: the train routes and shunting routes as
 * cell sequences, the end elements of two shunting routes, the section of selected cells, the
 * prompt messages with their counts and the labels written back into the grid. The steps depend on
 * each other, so each QVERIFY returns early and skips the checks that follow: there is no draw
 * without the opened file, and no compile without the draw.
 */
#include <QtTest>

#include "support/compilerfixture.h"

using namespace korvat;
using korvat::test::CompilerFixture;

// The small station of the grid fixtures, compiled as the save does: every route and section.
class TestCompilerStation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void compilesTheStation() {
        // KORVAT_TEST_FIXTURES must expand to a string literal, because it is joined with the path
        // literal at compile time.
        QFile file(QStringLiteral(KORVAT_TEST_FIXTURES "/grids/station.grid"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY(f.draw(QString::fromUtf8(file.readAll())));
        // On failure QVERIFY2 prints the compiler's last error message, so a failing run tells why
        // the compile stopped.
        QVERIFY2(f.compile(), qPrintable(f.lastError.message()));

        // Each entry reads "number: cells in travel order". Routes 4 and 5 start in the 3xx row
        // and join the cells of routes 1 and 2 at cells 211 and 205, with their own suffix on that
        // cell.
        QCOMPARE(
            f.routes(QStringLiteral("Zugfahrstr")),
            QStringList({"1: 207 208 209 210 211lr0 212 213", "2: 209 208 207 206 205rl0 204 203",
                         "3: 213 214 215", "4: 307 308 309 310 311 211ur0 212 213",
                         "5: 309 308 307 306 305 205ul0 204 203"}));
        // The shunting routes repeat every train route path, shifted by two numbers (train 1 is
        // shunting 3, train 5 is shunting 7), plus routes 1, 2 and 8 of their own.
        QCOMPARE(f.routes(QStringLiteral("Rangierweg")),
                 QStringList({"1: 202 201", "2: 203 202", "3: 207 208 209 210 211lr0 212 213",
                              "4: 209 208 207 206 205rl0 204 203", "5: 213 214 215",
                              "6: 307 308 309 310 311 211ur0 212 213",
                              "7: 309 308 307 306 305 205ul0 204 203", "8: 504 505 506"}));
        // routeEnds writes the start element and the end element of a route joined by ">". Only
        // the first and the last route are pinned down.
        QCOMPARE(f.routeEnds(QStringLiteral("Rangierweg")).first(),
                 QStringLiteral("1: AnfangsRangiersignal Nr. 1 > EndPrellbock"));
        QCOMPARE(f.routeEnds(QStringLiteral("Rangierweg")).last(),
                 QStringLiteral("8: AnfangsRangiersignal Nr. 2 > EndPrellbock"));

        // Cells 305/306 and 310/311 fall into one section each. Cells 208 and 214 expect "-" and 0
        // in place of a name and a number.
        const QStringList sections = {
            "204=überwachtes Gleis|1| 1 ",
            "206=überwachtes Gleis|2| 2 ",
            "210=überwachtes Gleis|3| 4 ",
            "212=überwachtes Gleis|4| 6 ",
            "305=überwachtes Gleis|5| 3 ",
            "306=überwachtes Gleis|5| 3 ",
            "310=überwachtes Gleis|6| 5 ",
            "311=überwachtes Gleis|6| 5 ",
            "208=-|0| ",
            "502=Abstellgleis Drehscheibe|1| 2 ",
            "503=Abstellgleis Drehscheibe|1| 2 ",
            "504=Rangiersignal Drehscheibe|2| ",
            "202=Rangiersignal|1| ",
            "214=-|0| ",
        };
        for (const QString& expected : sections) {
            // The text before the first '=' is turned back into the cell number, for example 204
            // from "204=überwachtes Gleis|1| 1 ". The key and the compared text therefore come
            // from one string.
            const int index = expected.section(QLatin1Char('='), 0, 0).toInt();
            QCOMPARE(QString::number(index) + QLatin1Char('=') + f.section(index), expected);
        }
        // The counts agree with the lists above: five train routes, eight shunting routes, and six
        // track sections numbered 1 to 6.
        QCOMPARE(f.prompts.messages(),
                 QStringList({"5 Zugfahrstraßen gefunden", "8 Rangierfahrstraßen gefunden",
                              "6 Gleisbelegungsabschnitte gefunden",
                              "1 Rangiergleisbelegungsabschnitte gefunden"}));
        // Compile writes numbered labels into the grid. Cell 504 gets "Nr. 2", matching its
        // section number 2 above, and cell 305 gets "Nr. 5", matching its section 5.
        QCOMPARE(f.grid.cell(504).label, QStringLiteral("Rangiersignal Drehscheibe Nr. 2"));
        QCOMPARE(f.grid.cell(305).label, QStringLiteral("überwachtes Gleis Nr. 5"));
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCompilerStation)
#include "test_compilerstation.moc"
