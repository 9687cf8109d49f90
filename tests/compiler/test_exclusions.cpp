/*
 * Tests the exclusion computation in two forms: FahrstrAusschluß, which reads routes from a
 * LayoutFixture database and writes pairs to its exclusion table, and computeExclusions, which
 * works on rows directly. The data rows fix the rule for exclusions. Two routes exclude each other
 * both ways when they share a start, an end or a cell on the way, unless the only shared cell is a
 * bridge. A route that ends where another starts gives only the pair that begins with the ending
 * route. Further cases cover the output order, the store of seen pairs for many routes, the
 * diagram overriding stale tile values in route rows, appending to existing rows, progress
 * reporting and rollback after a refused insert.
 */
#include <QtTest>

#include "compiler/exclusions.h"
#include "diagram/diagramlists.h"
#include "outputsfixture.h"
#include "support/scriptedprompts.h"

using namespace korvat;
using korvat::test::LayoutFixture;

class TestExclusions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pairsFollowTheRule_data() {
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QList<int>>("bridgeCells");  // cells the diagram holds a bridge on
        QTest::addColumn<QStringList>("expected");

        // No pairs come from an empty layout or from a single route: a route is never paired with
        // itself.
        QTest::newRow("no routes") << QStringList() << QList<int>() << QStringList();
        QTest::newRow("one route alone")
            << QStringList{"Zugfahrstr 1: 101 102 103"} << QList<int>() << QStringList();
        QTest::newRow("same start signal")
            << QStringList{"Zugfahrstr 1: 101 102 103", "Zugfahrstr 2: 101 202 203"} << QList<int>()
            << QStringList{"Zugfahrstr 1,Zugfahrstr 2", "Zugfahrstr 2,Zugfahrstr 1"};
        QTest::newRow("same end signal")
            << QStringList{"Zugfahrstr 1: 101 102 103", "Zugfahrstr 2: 301 202 103"} << QList<int>()
            << QStringList{"Zugfahrstr 1,Zugfahrstr 2", "Zugfahrstr 2,Zugfahrstr 1"};
        // Cell 103 ends route 1 and starts route 2, which gives "1,2" but not "2,1".
        QTest::newRow("second starts where first ends: one direction only")
            << QStringList{"Zugfahrstr 1: 101 102 103", "Zugfahrstr 2: 103 104 105"} << QList<int>()
            << QStringList{"Zugfahrstr 1,Zugfahrstr 2"};
        QTest::newRow("first starts where second ends: one direction only")
            << QStringList{"Zugfahrstr 1: 103 104 105", "Zugfahrstr 2: 101 102 103"} << QList<int>()
            << QStringList{"Zugfahrstr 2,Zugfahrstr 1"};
        // The shared cell 102 adds the pair in the other direction, because a shared track
        // excludes both ways.
        QTest::newRow("start at the other's end plus a shared track: both")
            << QStringList{"Zugfahrstr 1: 101 102 103", "Zugfahrstr 2: 103 102 201"} << QList<int>()
            << QStringList{"Zugfahrstr 1,Zugfahrstr 2", "Zugfahrstr 2,Zugfahrstr 1"};
        QTest::newRow("shared turnout in the middle")
            << QStringList{"Zugfahrstr 1: 101 102 103", "Zugfahrstr 2: 201 102 303"} << QList<int>()
            << QStringList{"Zugfahrstr 1,Zugfahrstr 2", "Zugfahrstr 2,Zugfahrstr 1"};
        // Cell 202 is the only shared cell, and a bridge there lets both routes pass, so no pair
        // is made.
        QTest::newRow("crossing only on a bridge of the diagram")
            << QStringList{"Zugfahrstr 1: 101 202 303", "Zugfahrstr 2: 401 202 503"}
            << QList<int>{202} << QStringList();
        // Here the bridge comes from the "/8" suffix on the route rows while the diagram holds no
        // cell at 202, and the result is the same as with the diagram bridge.
        QTest::newRow("bridge known only from the route rows")
            << QStringList{"Zugfahrstr 1: 101 202/8 303", "Zugfahrstr 2: 401 202/8 503"}
            << QList<int>() << QStringList();
        // The bridge must stand on the shared cell itself: 303 belongs to route 1 only, so 202
        // still counts as a shared track.
        QTest::newRow("bridge elsewhere does not help a shared track")
            << QStringList{"Zugfahrstr 1: 101 202 303", "Zugfahrstr 2: 401 202 503"}
            << QList<int>{303}
            << QStringList{"Zugfahrstr 1,Zugfahrstr 2", "Zugfahrstr 2,Zugfahrstr 1"};
        // The same number under another route kind is a different route, so the two pair with each
        // other, each direction once.
        QTest::newRow("train route 2 and shunting route 2 on one track, once per direction")
            << QStringList{"Zugfahrstr 2: 101 102 103", "Rangierweg 2: 101 102 103"} << QList<int>()
            << QStringList{"Zugfahrstr 2,Rangierweg 2", "Rangierweg 2,Zugfahrstr 2"};
        // Pairs are grouped by the first route in the order of its table row, and within a group
        // by the second route's row. Numbers are not sorted: route 3 is the second row, so "1,3"
        // comes before "1,2".
        QTest::newRow("order: by R's row, then by S's row in table order")
            << QStringList{"Zugfahrstr 1: 101 102", "Zugfahrstr 3: 201 102",
                           "Zugfahrstr 2: 301 102"}
            << QList<int>()
            << QStringList{"Zugfahrstr 1,Zugfahrstr 3", "Zugfahrstr 1,Zugfahrstr 2",
                           "Zugfahrstr 3,Zugfahrstr 1", "Zugfahrstr 3,Zugfahrstr 2",
                           "Zugfahrstr 2,Zugfahrstr 1", "Zugfahrstr 2,Zugfahrstr 3"};
        // Route 1 shares 102 with route 2 and end 103 with route 3. Routes 2 and 3 share no cell,
        // so they are never paired, which leaves four pairs.
        QTest::newRow("order: first found pair keeps its place")
            << QStringList{"Zugfahrstr 1: 101 102 103", "Zugfahrstr 2: 201 102 203",
                           "Zugfahrstr 3: 301 302 103"}
            << QList<int>()
            << QStringList{"Zugfahrstr 1,Zugfahrstr 2", "Zugfahrstr 1,Zugfahrstr 3",
                           "Zugfahrstr 2,Zugfahrstr 1", "Zugfahrstr 3,Zugfahrstr 1"};
    }

    void pairsFollowTheRule() {
        QFETCH(QStringList, routes);
        QFETCH(QList<int>, bridgeCells);
        QFETCH(QStringList, expected);
        LayoutFixture layout;
        layout.addRoutes(routes);
        // Every listed cell gets diagram tile 7, the bridge tile named in the column comment
        // above.
        for (int cell : bridgeCells) layout.addCell(cell, 7);
        DiagramLists lists;
        test::ScriptedPrompts prompts;
        RuntimeError error;
        // An empty callback asks for no progress. On failure the error is filled and printed by
        // QVERIFY2.
        QVERIFY2(FahrstrAusschluß(layout.db, lists, prompts, {}, &error),
                 qPrintable(error.message()));
        QCOMPARE(layout.exclusionPairs(), expected);
        // The scratch list must end empty and no prompt may be shown, so the result lands only in
        // the table.
        QVERIFY(lists.Ausschlußliste.isEmpty());
        QVERIFY(prompts.shown.isEmpty());
    }

    // Layouts with more routes than the bit table covers keep the seen pairs in a hash; both
    // ways must give the same pairs in the same order.
    void manyRoutesGiveTheSamePairsAsFew_data() {
        QTest::addColumn<int>("routes");
        QTest::newRow("bit table") << 50;
        QTest::newRow("hashed") << 9000;
    }
    void manyRoutesGiveTheSamePairsAsFew() {
        QFETCH(int, routes);
        QList<Row> rows;
        for (int number = 1; number <= routes; ++number) {
            Row row = LayoutDatabase::newRow(tables::Fahrstr);
            // Routes 1 to 3 share cell 1205; every other route has a cell of its own.
            const int cell = number <= 3 ? 1205 : 100000 + number;
            row.set(u"xyneu", cell).set(u"Bilder", 1).set(u"SigArt", QStringLiteral(" "));
            row.set(u"FahrstrNr", number).set(u"ZugFahrRaWeg", QStringLiteral("Zugfahrstr"));
            rows.append(row);
        }
        QStringList pairs;
        // The pairs are joined as "from,to", the same text layout.exclusionPairs() gives, so all
        // tests compare one format.
        for (const RouteExclusion& pair : computeExclusions(rows, {}))
            pairs << pair.AusgangsFahrRa + QLatin1Char(',') + pair.ZielFahrRa;
        QCOMPARE(pairs, QStringList({"Zugfahrstr 1,Zugfahrstr 2", "Zugfahrstr 1,Zugfahrstr 3",
                                     "Zugfahrstr 2,Zugfahrstr 1", "Zugfahrstr 2,Zugfahrstr 3",
                                     "Zugfahrstr 3,Zugfahrstr 1", "Zugfahrstr 3,Zugfahrstr 2"}));
    }

    // The route rows still say 7 at cell 202, but the diagram's tile 1 wins. Cell 202 counts as a
    // shared track, and both pairs appear.
    void diagramTileDecidesOverStaleRouteRows() {
        LayoutFixture layout;
        layout.addRoutes({"Zugfahrstr 1: 101 202/7 303", "Zugfahrstr 2: 401 202/7 503"});
        layout.addCell(202, 1);  // the diagram holds plain track there now
        DiagramLists lists;
        test::ScriptedPrompts prompts;
        QVERIFY(FahrstrAusschluß(layout.db, lists, prompts, {}, nullptr));
        QCOMPARE(layout.exclusionPairs(),
                 QStringList({"Zugfahrstr 1,Zugfahrstr 2", "Zugfahrstr 2,Zugfahrstr 1"}));
    }

    void appendsWithoutDeletingAndLeavesTheScratchListEmpty() {
        LayoutFixture layout;
        Row old = LayoutDatabase::newRow(tables::Ausschlüsse);
        old.set(u"AusgangsFahrRa", QStringLiteral("Zugfahrstr 9"));
        old.set(u"ZielFahrRa", QStringLiteral("Zugfahrstr 8"));
        QVERIFY(layout.db.append(old));
        layout.addRoutes({"Zugfahrstr 1: 101 102", "Rangierweg 1: 101 202"});
        DiagramLists lists;
        // A leftover entry must be cleared, not carried into the result.
        lists.Ausschlußliste << QStringLiteral("left over");
        test::ScriptedPrompts prompts;
        QVERIFY(FahrstrAusschluß(layout.db, lists, prompts, {}, nullptr));
        // The old pair stays first and the new pairs follow it. FahrstrAusschluß only appends; the
        // command test shows the table being replaced only when the command runs it.
        QCOMPARE(layout.exclusionPairs(),
                 QStringList({"Zugfahrstr 9,Zugfahrstr 8", "Zugfahrstr 1,Rangierweg 1",
                              "Rangierweg 1,Zugfahrstr 1"}));
        QVERIFY(lists.Ausschlußliste.isEmpty());
    }

    void progressRunsFromZeroToHundred() {
        LayoutFixture layout;
        QStringList routes;
        // All 40 routes start at cell 101 and have distinct second cells. Every ordered pair of
        // distinct routes is an exclusion, which gives 40 × 39 = 1560 rows.
        for (int k = 1; k <= 40; ++k)
            routes << QStringLiteral("Zugfahrstr %1: 101 %2").arg(k).arg(200 + k);
        layout.addRoutes(routes);
        QList<int> values;
        DiagramLists lists;
        test::ScriptedPrompts prompts;
        QVERIFY(FahrstrAusschluß(
            layout.db, lists, prompts, [&](int value) { values << value; }, nullptr));
        // At least the 0 and the 100 must come. std::is_sorted also accepts repeated values.
        QVERIFY(values.size() >= 2);
        QCOMPARE(values.first(), 0);
        QCOMPARE(values.last(), 100);
        QVERIFY(std::is_sorted(values.begin(), values.end()));
        QCOMPARE(layout.exclusionPairs().size(), 40 * 39);
    }

    void refusedWriteReturnsTheErrorAndKeepsTheTable() {
        LayoutFixture layout;
        layout.addRoutes({"Zugfahrstr 1: 101 102", "Zugfahrstr 2: 101 202"});
        // The same refusal as in the command test: "1,2" is inserted, then "2,1" is refused.
        layout.refuseInserts(tables::Ausschlüsse,
                             QStringLiteral("NEW.ZielFahrRa = 'Zugfahrstr 1'"));
        DiagramLists lists;
        test::ScriptedPrompts prompts;
        RuntimeError error;
        // FahrstrAusschluß reports the refusal by returning false with the error set, and undoes
        // its own insert without the command around it.
        QVERIFY(!FahrstrAusschluß(layout.db, lists, prompts, {}, &error));
        QVERIFY(error.isSet());
        QVERIFY(layout.exclusionPairs().isEmpty());  // the first pair went back out with it
        QVERIFY(lists.Ausschlußliste.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestExclusions)
#include "test_exclusions.moc"
