/*
 * Pins down the tile catalogue and the helpers built on it. One data-driven test fixes every one
 * of the 59 tiles' tooltip, kind and code, and the word that codeEntry joins in. A second test
 * walks each tile's per-edge pairs, read through pair, edgeFromLetter and sideLetter, and checks
 * that every way through a tile can also be driven in reverse. The remaining tests cover neighbour
 * at the grid borders, the labelling rule labelForRow applies to database rows, and loadTiles.
 * loadTiles must change only the cells that appear in the rows it is given.
 */
#include <QtTest>

#include "diagram/grid.h"
#include "diagram/tilecatalogue.h"
#include "diagram/tileloading.h"
#include "layoutfile/layoutdatabase.h"

using namespace korvat;

class TestTileCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Columns are the tile number, the tooltip, the kind (which the grid uses as a cell label),
    // the eight-character code, and the short word that codeEntry places between the code and the
    // number.
    void catalogueEntries_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("word");
        QTest::newRow("1") << 1 << QStringLiteral("Kurventeil 1") << QStringLiteral("Gleis")
                           << "l00000o0" << QStringLiteral("Gleis");
        QTest::newRow("2") << 2 << QStringLiteral("Kurventeil 2") << QStringLiteral("Gleis")
                           << "r0o00000" << QStringLiteral("Gleis");
        QTest::newRow("3") << 3 << QStringLiteral("Kurventeil 3") << QStringLiteral("Gleis")
                           << "0000l0u0" << QStringLiteral("Gleis");
        QTest::newRow("4") << 4 << QStringLiteral("Kurventeil 4") << QStringLiteral("Gleis")
                           << "00u0r000" << QStringLiteral("Gleis");
        QTest::newRow("5") << 5 << QStringLiteral("Gerade 1") << QStringLiteral("Gleis")
                           << "00l000r0" << QStringLiteral("Gleis");
        QTest::newRow("6") << 6 << QStringLiteral("Gerade 2") << QStringLiteral("Gleis")
                           << "u000o000" << QStringLiteral("Gleis");
        // Tiles 7 and 8 share one code and differ only in their tooltip, so they must be told
        // apart by number.
        QTest::newRow("7") << 7 << QStringLiteral("Brücke/Tunnel 1") << QStringLiteral("Brücke")
                           << "u0l0o0r0" << QStringLiteral("Brücke");
        QTest::newRow("8") << 8 << QStringLiteral("Brücke/Tunnel 2") << QStringLiteral("Brücke")
                           << "u0l0o0r0" << QStringLiteral("Brücke");
        QTest::newRow("9") << 9 << QStringLiteral("Doppelte Kreuzungsweiche 1")
                           << QStringLiteral("Doppelte Kreuzungsweiche") << "ululoror"
                           << QStringLiteral("DKW");
        // The tooltip is compared exactly as written, so it has to match the catalogue character
        // for character.
        QTest::newRow("10") << 10 << QStringLiteral("Doppelte Keuzungsweiche 2")
                            << QStringLiteral("Doppelte Kreuzungsweiche") << "urlolour"
                            << QStringLiteral("DKW");
        // The flat crossing has the same code as the bridge tiles but its own kind and word.
        QTest::newRow("11") << 11 << QStringLiteral("Kreuzung") << QStringLiteral("Kreuzung")
                            << "u0l0o0r0" << QStringLiteral("Kreuz");
        QTest::newRow("12") << 12 << QStringLiteral("Drehscheibe") << QStringLiteral("Drehscheibe")
                            << "00000000" << QStringLiteral("Dreh");
        QTest::newRow("13") << 13 << QStringLiteral("Einfache Kreuzungsweiche 1")
                            << QStringLiteral("Einfache Kreuzungsweiche") << "u0luorr0"
                            << QStringLiteral("EKW");
        QTest::newRow("14") << 14 << QStringLiteral("Einfache Kreuzungsweiche 2")
                            << QStringLiteral("Einfache Kreuzungsweiche") << "ull0o0ro"
                            << QStringLiteral("EKW");
        QTest::newRow("15") << 15 << QStringLiteral("Einfache Kreuzungsweiche 3")
                            << QStringLiteral("Einfache Kreuzungsweiche") << "urloo0r0"
                            << QStringLiteral("EKW");
        QTest::newRow("16") << 16 << QStringLiteral("Einfache Kreuzungsweiche 4")
                            << QStringLiteral("Einfache Kreuzungsweiche") << "u0l0olru"
                            << QStringLiteral("EKW");
        QTest::newRow("17") << 17 << QStringLiteral("Weiche links 1") << QStringLiteral("Weiche")
                            << "l0l000ro" << QStringLiteral("Weiche");
        QTest::newRow("18") << 18 << QStringLiteral("Weiche links 2") << QStringLiteral("Weiche")
                            << "r0lo00r0" << QStringLiteral("Weiche");
        QTest::newRow("19") << 19 << QStringLiteral("Weiche links 3") << QStringLiteral("Weiche")
                            << "00l0l0ru" << QStringLiteral("Weiche");
        QTest::newRow("20") << 20 << QStringLiteral("Weiche links 4") << QStringLiteral("Weiche")
                            << "00lur0r0" << QStringLiteral("Weiche");
        QTest::newRow("21") << 21 << QStringLiteral("Weiche rechts 1") << QStringLiteral("Weiche")
                            << "u000olu0" << QStringLiteral("Weiche");
        QTest::newRow("22") << 22 << QStringLiteral("Weiche rechts 2") << QStringLiteral("Weiche")
                            << "u0u0or00" << QStringLiteral("Weiche");
        QTest::newRow("23") << 23 << QStringLiteral("Weiche rechts 3") << QStringLiteral("Weiche")
                            << "uro0o000" << QStringLiteral("Weiche");
        QTest::newRow("24") << 24 << QStringLiteral("Weiche rechts 4") << QStringLiteral("Weiche")
                            << "ul00o0o0" << QStringLiteral("Weiche");
        // The eight main signals 25 to 32 have the same codes, in the same order, as the shunting
        // signals 33 to 40. Only the tooltip, kind and word separate the two groups.
        QTest::newRow("25") << 25 << QStringLiteral("Hauptsignal 1")
                            << QStringLiteral("Hauptsignal") << "lg0000of"
                            << QStringLiteral("Hptsig");
        QTest::newRow("26") << 26 << QStringLiteral("Hauptsignal 2")
                            << QStringLiteral("Hauptsignal") << "rfog0000"
                            << QStringLiteral("Hptsig");
        QTest::newRow("27") << 27 << QStringLiteral("Hauptsignal 3")
                            << QStringLiteral("Hauptsignal") << "0000lfug"
                            << QStringLiteral("Hptsig");
        QTest::newRow("28") << 28 << QStringLiteral("Hauptsignal 4")
                            << QStringLiteral("Hauptsignal") << "00ufrg00"
                            << QStringLiteral("Hptsig");
        QTest::newRow("29") << 29 << QStringLiteral("Hauptsignal 5")
                            << QStringLiteral("Hauptsignal") << "00lg00rf"
                            << QStringLiteral("Hptsig");
        QTest::newRow("30") << 30 << QStringLiteral("Hauptsignal 6")
                            << QStringLiteral("Hauptsignal") << "00lf00rg"
                            << QStringLiteral("Hptsig");
        QTest::newRow("31") << 31 << QStringLiteral("Hauptsignal 7")
                            << QStringLiteral("Hauptsignal") << "uf00og00"
                            << QStringLiteral("Hptsig");
        QTest::newRow("32") << 32 << QStringLiteral("Hauptsignal 8")
                            << QStringLiteral("Hauptsignal") << "ug00of00"
                            << QStringLiteral("Hptsig");
        QTest::newRow("33") << 33 << QStringLiteral("Rangiersignal 1")
                            << QStringLiteral("Rangiersignal") << "lg0000of"
                            << QStringLiteral("Rasig");
        QTest::newRow("34") << 34 << QStringLiteral("Rangiersignal 2")
                            << QStringLiteral("Rangiersignal") << "rfog0000"
                            << QStringLiteral("Rasig");
        QTest::newRow("35") << 35 << QStringLiteral("Rangiersignal 3")
                            << QStringLiteral("Rangiersignal") << "0000lfug"
                            << QStringLiteral("Rasig");
        QTest::newRow("36") << 36 << QStringLiteral("Rangiersignal 4")
                            << QStringLiteral("Rangiersignal") << "00ufrg00"
                            << QStringLiteral("Rasig");
        QTest::newRow("37") << 37 << QStringLiteral("Rangiersignal 5")
                            << QStringLiteral("Rangiersignal") << "00lg00rf"
                            << QStringLiteral("Rasig");
        QTest::newRow("38") << 38 << QStringLiteral("Rangiersignal 6")
                            << QStringLiteral("Rangiersignal") << "00lf00rg"
                            << QStringLiteral("Rasig");
        QTest::newRow("39") << 39 << QStringLiteral("Rangiersignal 7")
                            << QStringLiteral("Rangiersignal") << "uf00og00"
                            << QStringLiteral("Rasig");
        QTest::newRow("40") << 40 << QStringLiteral("Rangiersignal 8")
                            << QStringLiteral("Rangiersignal") << "ug00of00"
                            << QStringLiteral("Rasig");
        // Each buffer stop code contains the letter 'e'. everyWayCanBeDrivenBack skips pairs whose
        // second character is 'e'.
        QTest::newRow("41") << 41 << QStringLiteral("Prellbock 1") << QStringLiteral("Prellbock")
                            << "000000re" << QStringLiteral("Prell");
        QTest::newRow("42") << 42 << QStringLiteral("Prellbock 2") << QStringLiteral("Prellbock")
                            << "00le0000" << QStringLiteral("Prell");
        QTest::newRow("43") << 43 << QStringLiteral("Prellbock 3") << QStringLiteral("Prellbock")
                            << "0000oe00" << QStringLiteral("Prell");
        QTest::newRow("44") << 44 << QStringLiteral("Prellbock 4") << QStringLiteral("Prellbock")
                            << "ue000000" << QStringLiteral("Prell");
        // The switch elements reuse track codes: 45 and 46 share tile 5's code, 47 and 48 tile
        // 6's, 49 and 50 those of 1 and 2, and 51 and 52 those of 4 and 3. Their tooltip numbers
        // do not follow the tile numbers; for example tile 46 is "Schaltelement 7".
        QTest::newRow("45") << 45 << QStringLiteral("Schaltelement 1")
                            << QStringLiteral("Schaltelement") << "00l000r0"
                            << QStringLiteral("Elem");
        QTest::newRow("46") << 46 << QStringLiteral("Schaltelement 7")
                            << QStringLiteral("Schaltelement") << "00l000r0"
                            << QStringLiteral("Elem");
        QTest::newRow("47") << 47 << QStringLiteral("Schaltelement 2")
                            << QStringLiteral("Schaltelement") << "u000o000"
                            << QStringLiteral("Elem");
        QTest::newRow("48") << 48 << QStringLiteral("Schaltelement 8")
                            << QStringLiteral("Schaltelement") << "u000o000"
                            << QStringLiteral("Elem");
        QTest::newRow("49") << 49 << QStringLiteral("Schaltelement 3")
                            << QStringLiteral("Schaltelement") << "l00000o0"
                            << QStringLiteral("Elem");
        QTest::newRow("50") << 50 << QStringLiteral("Schaltelement 4")
                            << QStringLiteral("Schaltelement") << "r0o00000"
                            << QStringLiteral("Elem");
        QTest::newRow("51") << 51 << QStringLiteral("Schaltelement 5")
                            << QStringLiteral("Schaltelement") << "00u0r000"
                            << QStringLiteral("Elem");
        QTest::newRow("52") << 52 << QStringLiteral("Schaltelement 6")
                            << QStringLiteral("Schaltelement") << "0000l0u0"
                            << QStringLiteral("Elem");
        // The platforms, like the turntable and the blank, have an all-zero code. Their tooltip
        // numbering starts at tile 53 with "Bahnsteig 3".
        QTest::newRow("53") << 53 << QStringLiteral("Bahnsteig 3") << QStringLiteral("Bahnsteig")
                            << "00000000" << QStringLiteral("Bstg");
        QTest::newRow("54") << 54 << QStringLiteral("Bahnsteig 4") << QStringLiteral("Bahnsteig")
                            << "00000000" << QStringLiteral("Bstg");
        QTest::newRow("55") << 55 << QStringLiteral("Bahnsteig 5") << QStringLiteral("Bahnsteig")
                            << "00000000" << QStringLiteral("Bstg");
        QTest::newRow("56") << 56 << QStringLiteral("Bahnsteig 6") << QStringLiteral("Bahnsteig")
                            << "00000000" << QStringLiteral("Bstg");
        QTest::newRow("57") << 57 << QStringLiteral("Bahnsteig 1") << QStringLiteral("Bahnsteig")
                            << "00000000" << QStringLiteral("Bstg");
        QTest::newRow("58") << 58 << QStringLiteral("Bahnsteig 2") << QStringLiteral("Bahnsteig")
                            << "00000000" << QStringLiteral("Bstg");
        // The blank tile's kind is the text "59" rather than a word, and its word is "leer".
        QTest::newRow("59") << 59 << QStringLiteral("Leerfeld") << QStringLiteral("59")
                            << "00000000" << QStringLiteral("leer");
    }
    void catalogueEntries() {
        QFETCH(int, number);
        QFETCH(QString, toolTip);
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(QString, word);
        // tile is looked up by its 1-based number, and the entry must carry that same number back.
        const TileInfo& info = tile(number);
        QCOMPARE(info.number, number);
        QCOMPARE(info.toolTip, toolTip);
        QCOMPARE(info.kind, kind);
        QCOMPARE(info.code, code);
        // For tile 5 this expects "00l000r0 Gleis 5": code, word and number joined by single
        // spaces.
        QCOMPARE(info.codeEntry(), code + ' ' + word + ' ' + QString::number(number));
    }

    // Every way through a tile can be driven back: whoever leaves across side x after entering
    // across edge e can enter across x and leave across e (first or second way out). Buffer
    // stops are the exception: their track ends in the tile.
    void everyWayCanBeDrivenBack() {
        for (int n = 1; n <= kTileCount; ++n) {
            const TileInfo& info = tile(n);
            for (int e = 0; e < 4; ++e) {
                // pair returns the two characters for one edge. Both of them are treated as
                // possible ways out for a train entering across that edge.
                const QString pair = info.pair(static_cast<Edge>(e));
                // A pair ending in 'e' means the track ends inside the tile, so there is no way
                // back to check.
                if (pair[1] == QLatin1Char('e'))
                    continue;
                for (QChar way : {pair[0], pair[1]}) {
                    Edge exit;
                    // Characters that edgeFromLetter does not map to an edge, such as '0', stand
                    // for no way out and are skipped.
                    if (!edgeFromLetter(way, &exit))
                        continue;
                    const QString back = info.pair(exit);
                    // The pair for the exit edge must name entry edge e as one of its ways out.
                    // For example, entering left and leaving right requires the right edge's pair
                    // to lead back to the left edge.
                    QVERIFY2(back.contains(sideLetter(static_cast<Edge>(e))),
                             qPrintable(QString("tile %1 edge %2").arg(n).arg(e)));
                }
            }
        }
    }

    void neighboursStayOnTheGrid_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("expected");
        // The expected values follow the row times 100 plus column numbering. Right adds 1, Top
        // subtracts 100, Bottom adds 100, and a step off the 25 by 35 grid returns 0.
        QTest::newRow("top left up") << 101 << int(Edge::Top) << 0;
        QTest::newRow("top left left") << 101 << int(Edge::Left) << 0;
        QTest::newRow("top left right") << 101 << int(Edge::Right) << 102;
        QTest::newRow("top right right") << 135 << int(Edge::Right) << 0;
        QTest::newRow("bottom right down") << 2535 << int(Edge::Bottom) << 0;
        QTest::newRow("bottom right up") << 2535 << int(Edge::Top) << 2435;
        QTest::newRow("middle down") << 1217 << int(Edge::Bottom) << 1317;
    }
    void neighboursStayOnTheGrid() {
        QFETCH(int, cell);
        QFETCH(int, side);
        QFETCH(int, expected);
        QCOMPARE(neighbour(cell, static_cast<Edge>(side)), expected);
    }

    // Each row gives an Art value, an ArtNr, the label before the call, and the label labelForRow
    // must return. A positive ArtNr appends " Nr. " and the number to Art.
    void labelRule_data() {
        QTest::addColumn<QVariant>("art");
        QTest::addColumn<int>("artNr");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("label");
        QTest::newRow("numbered turnout") << QVariant("Weiche") << 4 << ""
                                          << "Weiche Nr. 4";
        QTest::newRow("signal") << QVariant("Hauptsignal") << 3 << "alt"
                                << "Hauptsignal Nr. 3";
        QTest::newRow("section") << QVariant(QString::fromUtf8("überwachtes Gleis")) << 5 << ""
                                 << QString::fromUtf8("überwachtes Gleis Nr. 5");
        // With ArtNr 0, only the listed kinds (buffer stop, turntable, turntable track and flat
        // crossing) get their bare Art as the label.
        QTest::newRow("buffer stop") << QVariant("Prellbock") << 0 << ""
                                     << "Prellbock";
        QTest::newRow("turntable") << QVariant("Drehscheibe") << 0 << ""
                                   << "Drehscheibe";
        QTest::newRow("turntable track") << QVariant("Drehscheibengleis") << 0 << ""
                                         << "Drehscheibengleis";
        QTest::newRow("flat crossing") << QVariant("Kreuzung") << 0 << ""
                                       << "Kreuzung";
        // Art must equal a listed kind exactly. "Einfache Kreuzungsweiche" begins with "Kreuz" yet
        // still keeps the previous label "x".
        QTest::newRow("crossing turnout is no crossing")
            << QVariant("Einfache Kreuzungsweiche") << 0 << "x"
            << "x";
        // A null Art with ArtNr 0 returns the previous label unchanged, whether it is empty or
        // not.
        QTest::newRow("plain track keeps label") << QVariant() << 0 << ""
                                                 << "";
        QTest::newRow("plain track keeps old label") << QVariant() << 0 << "Gleis"
                                                     << "Gleis";
        // The match is case-sensitive, so lower-case "prellbock" falls through and keeps the empty
        // previous label.
        QTest::newRow("lower case is no match") << QVariant("prellbock") << 0 << ""
                                                << "";
        QTest::newRow("turntable siding numbered")
            << QVariant("Abstellgleis Drehscheibe") << 2 << ""
            << "Abstellgleis Drehscheibe Nr. 2";
    }
    void labelRule() {
        QFETCH(QVariant, art);
        QFETCH(int, artNr);
        QFETCH(QString, before);
        QFETCH(QString, label);
        // newRow builds an empty row for the "Gleisbild" table. The chained set calls fill the
        // columns labelForRow reads, and xyIndex and Bildnr are fixed because the rule depends
        // only on Art and ArtNr.
        Row row = LayoutDatabase::newRow(QStringLiteral("Gleisbild"));
        row.set(u"xyIndex", 101).set(u"Bildnr", 5).set(u"Art", art).set(u"ArtNr", artNr);
        QCOMPARE(labelForRow(row, before), label);
    }

    void tileLoadingTouchesOnlyStoredCells() {
        Grid grid;
        // Cell 202 is given a label but appears in no row. After loading it must still show the
        // blank tile with that label.
        grid.setLabel(202, QStringLiteral("bleibt"));
        QList<Row> rows;
        rows << LayoutDatabase::newRow(QStringLiteral("Gleisbild"))
                    .set(u"xyIndex", 101)
                    .set(u"Bildnr", 17)
                    .set(u"Art", "Weiche")
                    .set(u"ArtNr", 1);
        // This row has no Art column, so cell 2535 gets tile 5 but its empty label stays empty.
        rows << LayoutDatabase::newRow(QStringLiteral("Gleisbild"))
                    .set(u"xyIndex", 2535)
                    .set(u"Bildnr", 5)
                    .set(u"ArtNr", 0);
        loadTiles(grid, rows);
        // A loaded cell takes Bildnr as its tag, and as the picture with kind Base. Art and ArtNr
        // give "Weiche Nr. 1" as the label.
        QCOMPARE(grid.cell(101).tag, 17);
        QCOMPARE(grid.cell(101).label, QStringLiteral("Weiche Nr. 1"));
        QCOMPARE(grid.cell(101).picture, (CellPicture{17, PictureKind::Base}));
        QCOMPARE(grid.cell(2535).tag, 5);
        QCOMPARE(grid.cell(2535).label, QString());
        QCOMPARE(grid.cell(202).tag, 59);
        QCOMPARE(grid.cell(202).label, QStringLiteral("bleibt"));
        // A cell not named in the rows keeps tag 59, the blank tile, and its picture kind stays
        // Blank.
        QCOMPARE(grid.cell(202).picture.kind, PictureKind::Blank);
    }
};

QTEST_GUILESS_MAIN(TestTileCatalogue)
#include "test_tilecatalogue.moc"
