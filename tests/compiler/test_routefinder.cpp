#include <QtTest>

#include "compiler/routefinder.h"
#include "support/compilerfixture.h"
#include "support/messagehookprompts.h"
#include "support/tablerows.h"

using namespace korvat;
using korvat::test::CompilerFixture;

namespace {
const QString kTrain = QStringLiteral("Zugfahrstr");
const QString kShunting = QStringLiteral("Rangierweg");

}  // namespace

class TestRouteFinder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void routes_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("train");
        QTest::addColumn<QStringList>("shunting");

        QTest::newRow("turnout with two ways to signals")
            << "29 5 19 5 29\n"
               "59 59 2 5 29"
            << QStringList{"1: 101 102 103lr0 104 105", "2: 101 102 103lu0 203 204 205"}
            << QStringList{"1: 101 102 103lr0 104 105", "2: 101 102 103lu0 203 204 205"};
        QTest::newRow("signal facing the other way is passed")
            << "29 5 30 5 29" << QStringList{"1: 101 102 103 104 105"}
            << QStringList{"1: 101 102 103 104 105"};
        QTest::newRow("shunting signal in travel direction")
            << "29 5 37 5 29" << QStringList{} << QStringList{"1: 101 102 103", "2: 103 104 105"};
        QTest::newRow("shunting signal facing the other way")
            << "29 5 38 5 29" << QStringList{} << QStringList{"1: 101 102 103 104 105"};
        QTest::newRow("buffer stop ends both kinds")
            << "29 5 5 41" << QStringList{"1: 101 102 103 104"}
            << QStringList{"1: 101 102 103 104"};
        QTest::newRow("turntable ends shunting routes only")
            << "29 5 12\n"
               "59\n"
               "37 5 12"
            << QStringList{} << QStringList{"1: 101 102 103", "2: 301 302 303"};
        QTest::newRow("flat crossing records its sides")
            << "59 6\n"
               "29 11 5 29\n"
               "59 6"
            << QStringList{"1: 201 202lr0 203 204"} << QStringList{"1: 201 202lr0 203 204"};
        QTest::newRow("bridge is plain")
            << "59 6\n"
               "29 7 5 29\n"
               "59 6"
            << QStringList{"1: 201 202 203 204"} << QStringList{"1: 201 202 203 204"};
        QTest::newRow("double crossing turnout, first exit first")
            << "59 43\n"
               "29 9 5 29"
            << QStringList{"1: 201 202lo0 102", "2: 201 202lr0 203 204"}
            << QStringList{"1: 201 202lo0 102", "2: 201 202lr0 203 204"};
        QTest::newRow("single crossing turnout without second way")
            << "29 13 5 29" << QStringList{"1: 101 102lr0 103 104"}
            << QStringList{"1: 101 102lr0 103 104"};
        QTest::newRow("upward turnout, straight way first")
            << "59 43\n"
               "42 21\n"
               "59 32"
            << QStringList{"1: 302 202uo0 102", "2: 302 202ul0 201"}
            << QStringList{"1: 302 202uo0 102", "2: 302 202ul0 201"};
        QTest::newRow("track off the grid ends the search, pending way included")
            << "59 6\n"
               "42 21\n"
               "59 32"
            << QStringList{} << QStringList{};
        QTest::newRow("only dead ends") << "29 5 53\n"
                                           "29 5 59 29"
                                        << QStringList{} << QStringList{};
        QTest::newRow("entry without connection is a dead end")
            << "29 5 6 5 29" << QStringList{} << QStringList{};
        QTest::newRow("ring back into the same cell is a dead end")
            << "29 19 20 5 3\n"
               "59 6 2 5 1\n"
               "59 2 5 29"
            << QStringList{"1: 101 102lu0 202 302 303 304"}
            << QStringList{"1: 101 102lu0 202 302 303 304"};
        QTest::newRow("ring without any end") << "29 5 20 5 3\n"
                                                 "59 59 2 5 1"
                                              << QStringList{} << QStringList{};
        QTest::newRow("start signals in row order")
            << "59 59 29 5 41\n"
               "29 5 41"
            << QStringList{"1: 103 104 105", "2: 201 202 203"}
            << QStringList{"1: 103 104 105", "2: 201 202 203"};
        QTest::newRow("empty diagram") << "" << QStringList{} << QStringList{};
    }

    void routes() {
        QFETCH(QString, grid);
        QFETCH(QStringList, train);
        QFETCH(QStringList, shunting);
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY2(f.draw(grid), qPrintable(f.lastError.message()));
        QVERIFY2(f.findRoutes(), qPrintable(f.lastError.message()));
        QCOMPARE(f.routes(kTrain), train);
        QCOMPARE(f.routes(kShunting), shunting);
        QCOMPARE(f.prompts.messages(),
                 QStringList({QString::number(train.size()) + " Zugfahrstraßen gefunden",
                              QString::number(shunting.size()) + " Rangierfahrstraßen gefunden"}));
        QVERIFY(f.lists.SeqListe.isEmpty());
    }

    void rowsAndTexts_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("train");
        QTest::addColumn<QStringList>("shunting");
        QTest::newRow("buffer stop")
            << "29 5 5 41" << QStringList{"1: AnfangsHauptsignal Nr. 1 > EndPrellbock"}
            << QStringList{"1: AnfangsHauptsignal Nr. 1 > EndPrellbock"};
        QTest::newRow("turntable") << "37 5 12" << QStringList{}
                                   << QStringList{"1: AnfangsRangiersignal Nr. 1 > EndDrehscheibe"};
        QTest::newRow("numbers count column by column, routes row by row")
            << "59 59 29 5 29\n"
               "29 5 37"
            << QStringList{"1: AnfangsHauptsignal Nr. 2 > EndHauptsignal Nr. 3"}
            << QStringList{"1: AnfangsHauptsignal Nr. 2 > EndHauptsignal Nr. 3",
                           "2: AnfangsHauptsignal Nr. 1 > EndRangiersignal Nr. 1"};
    }

    void rowsAndTexts() {
        QFETCH(QString, grid);
        QFETCH(QStringList, train);
        QFETCH(QStringList, shunting);
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY(f.draw(grid));
        QVERIFY(f.findRoutes());
        QCOMPARE(f.routeEnds(kTrain), train);
        QCOMPARE(f.routeEnds(kShunting), shunting);
    }

    // Every field of the rows of one route, train routes before shunting routes.
    void writesEveryField() {
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY(
            f.draw("29 19 41\n"
                   "59 2 42"));
        QVERIFY(f.findRoutes());
        QStringList rows;
        for (const Row& row : tableRows(f.db, tables::Fahrstr))
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(row.integer(u"xyneu"))
                        .arg(row.integer(u"Bilder"))
                        .arg(row.text(u"SigArt"), row.text(u"Weichen"))
                        .arg(row.integer(u"FahrstrNr"))
                        .arg(row.text(u"ZugFahrRaWeg"));
        const QStringList expected = {
            "101|29|AnfangsHauptsignal Nr. 1|000|1|Zugfahrstr",
            "102|19| |lr0|1|Zugfahrstr",
            "103|41|EndPrellbock|000|1|Zugfahrstr",
            "101|29|AnfangsHauptsignal Nr. 1|000|1|Rangierweg",
            "102|19| |lr0|1|Rangierweg",
            "103|41|EndPrellbock|000|1|Rangierweg",
        };
        // 202 is a curve from the top to the right: the diverging way meets the back of a
        // buffer stop facing left, which still ends the route.
        QCOMPARE(rows.size(), 14);
        QCOMPARE(rows.mid(0, 3), expected.mid(0, 3));
        QCOMPARE(rows.mid(7, 3), expected.mid(3, 3));
        QCOMPARE(f.routes(kTrain), QStringList({"1: 101 102lr0 103", "2: 101 102lu0 202 203"}));
    }

    // The start text is the label the cell shows when the route is written.
    void usesLabelsAtWritingTime() {
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY(f.draw("29 5 29"));
        f.grid.setLabel(101, QStringLiteral("Rangiersignal Drehscheibe Nr. 4"));
        QVERIFY(f.findRoutes());
        QCOMPARE(f.routeEnds(kTrain),
                 QStringList{"1: AnfangsRangiersignal Drehscheibe Nr. 4 > EndHauptsignal Nr. 2"});
    }

    void rebuildsTheTableEachTime() {
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY(
            f.draw("29 5 19 5 29\n"
                   "59 59 2 5 29"));
        QVERIFY(f.findRoutes());
        QVERIFY(f.draw("29 5 29"));
        QVERIFY(f.findRoutes());
        QCOMPARE(f.routes(kTrain), QStringList{"1: 101 102 103"});
        QCOMPARE(tableRowCount(f.db, tables::Fahrstr), 6);
    }

    void drawsThePassesAndRestoresTheBaseImages() {
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY(f.draw("29 5 37 5 29"));
        // What the diagram shows while each message box is open.
        QList<QHash<int, PictureKind>> snapshots;
        korvat::test::MessageHookPrompts prompts;
        prompts.onMessage = [&](const QString&) {
            QHash<int, PictureKind> shownNow;
            f.grid.forEachRowMajor(
                [&](int index, const Cell& cell) { shownNow.insert(index, cell.picture.kind); });
            snapshots.append(shownNow);
        };
        LayoutTransaction transaction(f.db);
        RuntimeError error;
        QVERIFY(Zugfahrstraßen(f.grid, f.db, f.lists, prompts, &error));
        QCOMPARE(snapshots.size(), 2);
        const auto& trainPass = snapshots[0];
        QCOMPARE(trainPass.value(102), PictureKind::BilderPicture);
        QCOMPARE(trainPass.value(103), PictureKind::BilderDown);  // shunting signal met
        QCOMPARE(trainPass.value(104), PictureKind::Base);        // never reached
        const auto& shuntingPass = snapshots[1];
        QCOMPARE(shuntingPass.value(103), PictureKind::BilderPicture);
        QCOMPARE(shuntingPass.value(104), PictureKind::BilderPicture);
        QCOMPARE(shuntingPass.value(105), PictureKind::BilderDisabled);  // main signal entered
        f.grid.forEachRowMajor([](int index, const Cell& cell) {
            if (cell.tag != 59)
                QVERIFY2(cell.picture == (CellPicture{cell.tag, PictureKind::Base}),
                         qPrintable(QString::number(index)));
        });
    }
};

QTEST_GUILESS_MAIN(TestRouteFinder)
#include "test_routefinder.moc"
