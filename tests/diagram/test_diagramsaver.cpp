#include <QTemporaryDir>
#include <QtTest>

#include "diagram/diagramlists.h"
#include "diagram/diagramsaver.h"
#include "diagram/grid.h"
#include "diagram/gridtext.h"
#include "diagram/rendering.h"
#include "diagram/tilecatalogue.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/templatebuilder.h"
#include "support/countingredrawview.h"
#include "support/scriptedprompts.h"
#include "support/tablerows.h"

using namespace korvat;

namespace {

// "503=17 203=17" -> cells placed as the editor places them.
void place(Grid& grid, const QString& cells) {
    for (const QString& entry : cells.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int index = entry.section(QLatin1Char('='), 0, 0).toInt();
        const int number = entry.section(QLatin1Char('='), 1, 1).toInt();
        grid.setCell(index,
                     Cell{number, tile(number).kind, CellPicture{number, PictureKind::Base}});
    }
}

// The rows of Gleisbild as "xyIndex Bildnr Art ArtNr", Null as \N.
QStringList stored(LayoutDatabase& db) {
    QStringList result;
    for (const Row& row : tableRows(db, tables::Gleisbild)) {
        result << QStringLiteral("%1 %2 %3 %4 [%5|%6]")
                      .arg(row.integer(u"xyIndex"))
                      .arg(row.integer(u"Bildnr"))
                      .arg(row.isNull(u"Art") ? QStringLiteral("\\N") : row.text(u"Art"))
                      .arg(row.integer(u"ArtNr"))
                      .arg(row.text(u"SigBelegung"), row.text(u"ZugBelegung"));
    }
    return result;
}

}  // namespace

class TestDiagramSaver : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    QString freshLayout() {
        const QString path = m_dir.filePath(QStringLiteral("saver%1.MDB").arg(++m_files));
        RuntimeError error;
        if (!buildLayoutTemplate(path, &error))
            qFatal("template: %s", qPrintable(error.message()));
        return path;
    }

private Q_SLOTS:
    void numbersColumnByColumn_data() {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("labels");  // "cell=label" after saving

        QTest::newRow("turnouts: column 1 first, then column 3 from the top")
            << "503=17 203=21 2001=18"
            << QStringList{"2001 18 Weiche 1 [ | ]", "203 21 Weiche 2 [ | ]",
                           "503 17 Weiche 3 [ | ]"}
            << QStringList{"2001=Weiche Nr. 1", "203=Weiche Nr. 2", "503=Weiche Nr. 3"};
        QTest::newRow("turnout and crossing turnouts share one range")
            << "105=13 101=17 110=9"
            << QStringList{"101 17 Weiche 1 [ | ]", "105 13 Einfache Kreuzungsweiche 2 [ | ]",
                           "110 9 Doppelte Kreuzungsweiche 3 [ | ]"}
            << QStringList{"105=Einfache Kreuzungsweiche Nr. 2",
                           "110=Doppelte Kreuzungsweiche Nr. 3"};
        QTest::newRow("each signal kind and the elements count on their own")
            << "101=25 102=33 103=45 104=26 105=17 201=47"
            << QStringList{"101 25 Hauptsignal 1 [ | ]",   "201 47 Schaltelement 1 [ | ]",
                           "102 33 Rangiersignal 1 [ | ]", "103 45 Schaltelement 2 [ | ]",
                           "104 26 Hauptsignal 2 [ | ]",   "105 17 Weiche 1 [ | ]"}
            << QStringList{"101=Hauptsignal Nr. 1", "102=Rangiersignal Nr. 1",
                           "201=Schaltelement Nr. 1"};
        QTest::newRow("kinds kept without number, track without kind")
            << "101=11 102=41 103=12 104=5 105=7 106=53"
            << QStringList{"101 11 Kreuzung 0 [ | ]",    "102 41 Prellbock 0 [ | ]",
                           "103 12 Drehscheibe 0 [ | ]", "104 5 \\N 0 [ | ]",
                           "105 7 \\N 0 [ | ]",          "106 53 \\N 0 [ | ]"}
            << QStringList{"101=Kreuzung", "102=Prellbock", "104=Gleis", "105=Brücke",
                           "106=Bahnsteig"};
        QTest::newRow("a placed blank has no row")
            << "101=59 102=5 2535=59" << QStringList{"102 5 \\N 0 [ | ]"} << QStringList{"101=59"};
        QTest::newRow("empty diagram") << "" << QStringList{} << QStringList{};
    }
    void numbersColumnByColumn() {
        QFETCH(QString, cells);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, labels);
        LayoutDatabase db;
        QVERIFY(db.open(freshLayout()));
        Grid grid;
        place(grid, cells);
        test::ScriptedPrompts prompts;
        RuntimeError error;
        QVERIFY2(GleisbildSpeichen(grid, db, prompts, &error), qPrintable(error.message()));
        QCOMPARE(stored(db), rows);
        for (const QString& expected : labels) {
            const int index = expected.section(QLatin1Char('='), 0, 0).toInt();
            QCOMPARE(grid.cell(index).label, expected.section(QLatin1Char('='), 1));
        }
        QCOMPARE(prompts.messages(), QStringList{"Das Gleisbild wurde gespeichert"});
    }

    void savedKindFromLabel_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("art");  // "\N" = not written
        QTest::newRow("relabelled main signal") << "Hauptsignal Nr. 7" << 1 << "Hauptsignal";
        QTest::newRow("two-digit number") << "Weiche Nr. 12" << 0 << "Weiche";
        QTest::newRow("crossing turnout")
            << "Einfache Kreuzungsweiche Nr. 3" << 0 << "Einfache Kreuzungsweiche";
        QTest::newRow("turntable shunting signal")
            << "Rangiersignal Drehscheibe Nr. 2" << 2 << "Rangiersignal Drehscheibe";
        QTest::newRow("element") << "Schaltelement" << 3 << "Schaltelement";
        QTest::newRow("turntable track kept whole")
            << "Drehscheibengleis" << -1 << "Drehscheibengleis";
        QTest::newRow("siding at the turntable kept whole")
            << "Abstellgleis Drehscheibe Nr. 4" << -1 << "Abstellgleis Drehscheibe Nr. 4";
        QTest::newRow("siding at the turntable too long with its number")
            << "Abstellgleis Drehscheibe Nr. 10" << -1 << "Abstellgleis Drehscheibe";
        QTest::newRow("start and target marks") << "Start" << -1 << "Start";
        QTest::newRow("section loses its kind")
            << QString::fromUtf8("überwachtes Gleis Nr. 2") << -1 << "\\N";
        QTest::newRow("empty label") << "" << -1 << "\\N";
        QTest::newRow("platform") << "Bahnsteig" << -1 << "\\N";
    }
    void savedKindFromLabel() {
        QFETCH(QString, label);
        QFETCH(int, counter);
        QFETCH(QString, art);
        const SavedKind kind = savedKindForLabel(label);
        QCOMPARE(static_cast<int>(kind.counter), counter);
        QCOMPARE(kind.hasArt ? kind.art : QStringLiteral("\\N"), art);
    }

    void renumbersEverySaveAndSavingTwiceIsIdentical() {
        LayoutDatabase db;
        QVERIFY(db.open(freshLayout()));
        Grid grid;
        place(grid, "310=25 305=17 1203=17 101=5 102=41 2535=33 2534=13");
        grid.setLabel(310, QStringLiteral("Hauptsignal Nr. 7"));
        test::ScriptedPrompts prompts;
        QVERIFY(GleisbildSpeichen(grid, db, prompts, nullptr));
        const QStringList first = stored(db);
        QVERIFY(first.contains("310 25 Hauptsignal 1 [ | ]"));
        QCOMPARE(grid.cell(310).label, QStringLiteral("Hauptsignal Nr. 1"));
        QVERIFY(db.clear(tables::Gleisbild));
        QVERIFY(GleisbildSpeichen(grid, db, prompts, nullptr));
        QCOMPARE(stored(db), first);
    }

    // Redrawing the picture empties the labels, also of tiles placed since the last save; the
    // next save must still store what they are.
    void placementsKeepTheirKindThroughARedraw_data() {
        QTest::addColumn<bool>("fullRedraw");
        QTest::newRow("Bild zurücksetzen") << false;
        QTest::newRow("Bildneuaufbau") << true;
    }
    void placementsKeepTheirKindThroughARedraw() {
        QFETCH(bool, fullRedraw);
        LayoutDatabase db;
        QVERIFY(db.open(freshLayout()));
        Grid grid;
        test::ScriptedPrompts prompts;
        place(grid, "303=17 301=5");
        QVERIFY(GleisbildSpeichen(grid, db, prompts, nullptr));

        // Placed after that save: a main signal, a turnout, a shunting signal, an element, a
        // buffer stop, a crossing and plain track.
        place(grid, "101=25 102=21 103=33 104=47 105=41 106=11 107=5");
        DiagramLists lists;
        test::CountingRedrawView windows;
        QVERIFY(fullRedraw ? Bildaufbau(grid, db, lists, windows)
                           : Bildzurückssetzen(grid, db, windows));
        QVERIFY(grid.cell(101).label.isEmpty());
        QCOMPARE(grid.cell(303).label, QStringLiteral("Weiche Nr. 1"));

        QVERIFY(db.clear(tables::Gleisbild));
        QVERIFY(GleisbildSpeichen(grid, db, prompts, nullptr));
        QCOMPARE(stored(db), QStringList({"101 25 Hauptsignal 1 [ | ]", "301 5 \\N 0 [ | ]",
                                          "102 21 Weiche 1 [ | ]", "103 33 Rangiersignal 1 [ | ]",
                                          "303 17 Weiche 2 [ | ]", "104 47 Schaltelement 1 [ | ]",
                                          "105 41 Prellbock 0 [ | ]", "106 11 Kreuzung 0 [ | ]",
                                          "107 5 \\N 0 [ | ]"}));
        QCOMPARE(grid.cell(101).label, QStringLiteral("Hauptsignal Nr. 1"));
    }

    void refusedLabelFailsWithTheDatabaseError() {
        LayoutDatabase db;
        QVERIFY(db.open(freshLayout()));
        Grid grid;
        place(grid, "101=12");
        // 31 characters and no number to leave out
        grid.setLabel(101, QStringLiteral("Drehscheibe am Lokschuppen Ost 1"));
        test::ScriptedPrompts prompts;
        RuntimeError error;
        QVERIFY(!GleisbildSpeichen(grid, db, prompts, &error));
        QCOMPARE(error.number, errors::kFieldTooSmall);
        QVERIFY(prompts.messages().isEmpty());
        QCOMPARE(tableRowCount(db, tables::Gleisbild), 0);
    }
};

QTEST_GUILESS_MAIN(TestDiagramSaver)
#include "test_diagramsaver.moc"
