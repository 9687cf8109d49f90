#include <QtTest>

#include "compiler/sectionanalysis.h"
#include "support/compilerfixture.h"
#include "support/messagehookprompts.h"
#include "support/tablerows.h"

using namespace korvat;
using korvat::test::CompilerFixture;

namespace {
const char* const kApproach = " Gleisbelegungsabschnitte gefunden";
const char* const kSidings = " Rangiergleisbelegungsabschnitte gefunden";

QStringList messages(int approach, int sidings) {
    return {QString::number(approach) + QString::fromUtf8(kApproach),
            QString::number(sidings) + QString::fromUtf8(kSidings)};
}
}  // namespace

class TestSectionAnalysis : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // cells: "index=Art|ArtNr|SigBelegung" with "-" for a Null kind.
    void sections_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("track between two signals belongs to the one approached")
            << "29 5 5 29"
            << QStringList{"102=überwachtes Gleis|1| 2 ", "103=überwachtes Gleis|1| 2 "}
            << messages(1, 0);
        QTest::newRow("signals back to back: both numbers, the later section")
            << "30 5 5 29"
            << QStringList{"102=überwachtes Gleis|1| 1 2 ", "103=überwachtes Gleis|1| 1 2 "}
            << messages(1, 0);
        QTest::newRow("signal next to a turnout uses a number; the gap is closed")
            << "5 19 29 5 29" << QStringList{"101=-|0| ", "104=überwachtes Gleis|1| 2 "}
            << messages(1, 0);
        QTest::newRow("switchable elements keep their numbers in use")
            << "5 19 29 5 29\n"
               "59\n"
               "45"
            << QStringList{"104=überwachtes Gleis|2| 2 ", "301=Schaltelement|1| "}
            << messages(2, 0);
        QTest::newRow("section ends at a buffer stop, across bridge and element")
            << "42 5 7 45 5 29"
            << QStringList{"102=überwachtes Gleis|1| 1 ", "103=-|0| ", "104=Schaltelement|1| ",
                           "105=überwachtes Gleis|1| 1 "}
            << messages(1, 0);
        QTest::newRow("approach into a platform: no section")
            << "53 5 29" << QStringList{"102=-|0| "} << messages(0, 0);
        QTest::newRow("approach into a blank cell: no section")
            << "59 5 29" << QStringList{"102=-|0| "} << messages(0, 0);
        QTest::newRow("approach into the turntable: no section")
            << "12 5 29" << QStringList{"102=-|0| "} << messages(0, 0);
        QTest::newRow("approach to the grid edge: no section")
            << "5 5 29" << QStringList{"101=-|0| ", "102=-|0| "} << messages(0, 0);
        QTest::newRow("approach into a track without connection: no section")
            << "29 5 6 5 29" << QStringList{"104=-|0| "} << messages(0, 0);
        QTest::newRow("siding through turnouts on their straight ways")
            << "42 5 20 5 37\n"
               "59 59 6\n"
               "59 59 44"
            << QStringList{"102=Abstellgleis|1| 1 ", "104=Abstellgleis|1| 1 ", "203=-|0| ",
                           "103=Weiche|1| "}
            << messages(0, 1);
        QTest::newRow("siding up to a shunting signal facing either way")
            << "38 5 38" << QStringList{"102=Abstellgleis|1| 1 "} << messages(0, 1);
        QTest::newRow("siding found from both of its shunting signals")
            << "38 5 37" << QStringList{"102=Abstellgleis|2| 1 2 "} << messages(0, 2);
        QTest::newRow("siding at the turntable")
            << "12 5 5 37"
            << QStringList{"102=Abstellgleis Drehscheibe|1| 1 ",
                           "104=Rangiersignal Drehscheibe|1| ", "101=Drehscheibe|0| "}
            << messages(0, 1);
        QTest::newRow("siding into a main signal: no siding")
            << "29 5 37" << QStringList{"102=-|0| "} << messages(0, 0);
        QTest::newRow("siding round a balloon loop passes a cell twice")
            << "59 4 3\n"
               "59 2 18 5 37"
            << QStringList{"204=Abstellgleis|1| 1 1 ", "202=Abstellgleis|1| 1 ",
                           "102=Abstellgleis|1| 1 ", "103=Abstellgleis|1| 1 "}
            << messages(0, 1);
        QTest::newRow("siding round a ring that never ends: no siding")
            << "38 5 20 5 3\n"
               "59 59 2 5 1"
            << QStringList{"102=-|0| ", "104=-|0| "} << messages(0, 0);
        QTest::newRow("approach and siding numbered separately")
            << "42 5 37 5 5 29"
            << QStringList{"102=Abstellgleis|1| 1 ", "104=überwachtes Gleis|1| 1 ",
                           "105=überwachtes Gleis|1| 1 "}
            << messages(1, 1);
        QTest::newRow("no signals") << "5 5" << QStringList{"101=-|0| "} << messages(0, 0);
        QTest::newRow("empty diagram") << "" << QStringList{} << messages(0, 0);
    }

    void sections() {
        QFETCH(QString, grid);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, shown);
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY2(f.draw(grid), qPrintable(f.lastError.message()));
        QVERIFY2(f.analyseSections(), qPrintable(f.lastError.message()));
        for (const QString& expected : cells) {
            const int index = expected.section(QLatin1Char('='), 0, 0).toInt();
            QCOMPARE(QString::number(index) + QLatin1Char('=') + f.section(index), expected);
        }
        QCOMPARE(f.prompts.messages(), shown);
        QVERIFY(f.lists.SeqListe.isEmpty());
    }

    void labels_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("sections, siding, turntable signal")
            << "42 5 37 5 5 29\n"
               "12 5 5 37"
            << QStringList{"102=Abstellgleis Nr. 1",
                           "104=überwachtes Gleis Nr. 1",
                           "202=Abstellgleis Drehscheibe Nr. 2",
                           "204=Rangiersignal Drehscheibe Nr. 2",
                           "103=Rangiersignal Nr. 1",
                           "101=Prellbock",
                           "201=Drehscheibe",
                           "106=Hauptsignal Nr. 1"};
        QTest::newRow("crossing and plain track outside sections")
            << "59 6\n"
               "5 11 5"
            << QStringList{"202=Kreuzung", "201=Gleis", "102=Gleis"};
    }

    void labels() {
        QFETCH(QString, grid);
        QFETCH(QStringList, labels);
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY(f.draw(grid));
        QVERIFY(f.analyseSections());
        for (const QString& expected : labels) {
            const int index = expected.section(QLatin1Char('='), 0, 0).toInt();
            QCOMPARE(QString::number(index) + QLatin1Char('=') + f.grid.cell(index).label,
                     expected);
            QCOMPARE(f.grid.cell(index).picture.kind, PictureKind::Base);
        }
    }

    // A number that would make the list longer than twelve characters is left out.
    void signalListKeepsTwelveCharacters() {
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY(f.draw("30 5 5 29"));
        for (Row row : tableRows(f.db, tables::Gleisbild)) {
            if (row.integer(u"xyIndex") == 102)
                row.set(u"SigBelegung", QStringLiteral(" 11 12 130 "));  // eleven characters
            if (row.integer(u"xyIndex") == 103)
                row.set(u"SigBelegung", QStringLiteral(" 1 12 13 "));  // nine characters
            QVERIFY(f.db.update(row));
        }
        QVERIFY(f.analyseSections());
        QCOMPARE(f.section(102), QStringLiteral("überwachtes Gleis|1| 11 12 130 "));
        QCOMPARE(f.section(103), QStringLiteral("überwachtes Gleis|1| 1 12 13 1 "));
    }

    // Only the first turntable siding names its signal, by the first number in its list.
    void turntableSignalFromFirstSiding() {
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY(
            f.draw("12 5 37\n"
                   "59 59 59 59\n"
                   "38 5 12"));
        QVERIFY(f.analyseSections());
        // Column order: the signal in column 1 is Rangiersignal Nr. 1, the one in column 3 Nr. 2.
        QCOMPARE(f.section(102), QStringLiteral("Abstellgleis Drehscheibe|1| 2 "));
        QCOMPARE(f.section(302), QStringLiteral("Abstellgleis Drehscheibe|2| 1 "));
        // Table order is column by column: cell 102 (siding of signal 2) comes first.
        QCOMPARE(f.section(103), QStringLiteral("Rangiersignal Drehscheibe|2| "));
        QCOMPARE(f.section(301), QStringLiteral("Rangiersignal|1| "));
    }

    void showsTheSectionsWhileTheMessageIsOpen() {
        CompilerFixture f;
        QVERIFY(f.isReady());
        QVERIFY(f.draw("42 5 37 5 5 29"));
        using K = PictureKind;
        QList<QList<K>> seen;
        korvat::test::MessageHookPrompts prompts;
        prompts.onMessage = [&](const QString&) {
            seen.append({f.grid.cell(102).picture.kind, f.grid.cell(104).picture.kind,
                         f.grid.cell(106).picture.kind});
        };
        LayoutTransaction transaction(f.db);
        RuntimeError error;
        QVERIFY(GleisbildBelegung(f.grid, f.db, f.lists, prompts, &error));
        QCOMPARE(seen, (QList<QList<K>>{{K::Base, K::BilderDown, K::Base},
                                        {K::BilderDown, K::Base, K::Base}}));
    }
};

QTEST_GUILESS_MAIN(TestSectionAnalysis)
#include "test_sectionanalysis.moc"
