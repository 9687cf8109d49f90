/*
 * Checks the diagram redraw against layout files built with LayoutFixture. routeElementMark
 * chooses picture kind and position for one element of a set route. Bildaufbau resets the grid
 * from the Gleisbild rows, marks occupied sections and draws every set route in DiagramLists from
 * its Fahrstr rows; Bildzurückssetzen only resets. runBildneuaufbau and runBildZurücksetzen first
 * check that a layout is loaded and the diagram shown. CountingView records how often the view is
 * hidden and closed, ScriptedPrompts which messages were shown.
 */
#include <QtTest>

#include "base/appstate.h"
#include "diagram/diagramlists.h"
#include "diagram/grid.h"
#include "diagram/rendering.h"
#include "diagram/routeelement.h"
#include "layoutfixture.h"
#include "support/countingredrawview.h"
#include "support/scriptedprompts.h"

using namespace korvat;

// Registers PictureKind so it can serve as a data column and as a QCOMPARE operand.
Q_DECLARE_METATYPE(korvat::PictureKind)

namespace {

using CountingView = test::CountingRedrawView;

// The two route kinds as stored in ZugFahrRaWeg; a set-route key is the kind, one blank and the
// number, as "Zugfahrstr 7".
const QString kTrain = QStringLiteral("Zugfahrstr");
const QString kShunt = QStringLiteral("Rangierweg");

// A small station throat drawn from the left:
//   302 main signal 1 -> 303 turnout 1 -> 304 track -> 305 single crossing turnout 2
//   -> 306 double crossing turnout 3 -> 307 flat crossing -> 308 element 1 -> 309 main signal 2
//   203 track above the turnout (its diverging way), 310 target element, 311 buffer stop.
void addStation(test::LayoutFixture& f) {
    // Each ArtNr becomes " Nr. n" in the label after a redraw, as "Weiche Nr. 1" for 303; the
    // crossing and the buffer stop have no number, and 203 has no kind, so its label stays empty.
    QVERIFY(f.addTile(302, 29, QStringLiteral("Hauptsignal"), 1));
    QVERIFY(f.addTile(303, 17, QStringLiteral("Weiche"), 1));
    QVERIFY(f.addTile(304, 5, QStringLiteral("überwachtes Gleis"), 5));
    QVERIFY(f.addTile(305, 13, QStringLiteral("Einfache Kreuzungsweiche"), 2));
    QVERIFY(f.addTile(306, 9, QStringLiteral("Doppelte Kreuzungsweiche"), 3));
    QVERIFY(f.addTile(307, 11, QStringLiteral("Kreuzung")));
    QVERIFY(f.addTile(308, 45, QStringLiteral("Schaltelement"), 1));
    QVERIFY(f.addTile(309, 29, QStringLiteral("Hauptsignal"), 2));
    QVERIFY(f.addTile(203, 4));
    QVERIFY(f.addTile(310, 5, QStringLiteral("Ziel")));
    QVERIFY(f.addTile(311, 41, QStringLiteral("Prellbock")));
}

// One expected result: the cell, the picture number drawn there and its kind.
struct Drawn {
    int cell;
    int tile;
    PictureKind kind;
};

}  // namespace

class TestDiagramRendering : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void routeElementRule_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("weichen");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("end");
        QTest::addColumn<PictureKind>("picture");
        QTest::addColumn<int>("position");

        // Short names keep each row on one line; the last column is the position that
        // routeElementMark returns alongside the kind.
        const auto P = PictureKind::BilderPicture;
        const auto D = PictureKind::BilderDown;
        const auto X = PictureKind::BilderDisabled;
        const auto K = PictureKind::DKWPicture;
        const QString none = QStringLiteral(" ");
        // 1: a signal passed inside the route, also the closing signal and in shunting routes
        QTest::newRow("1 main signal inside")
            << "Hauptsignal Nr. 3" << none << kTrain << false << false << D << 0;
        QTest::newRow("1 main signal closing")
            << "Hauptsignal Nr. 4" << none << kTrain << false << true << D << 0;
        QTest::newRow("1 before 7 in shunting")
            << "Hauptsignal Nr. 4" << none << kShunt << false << true << D << 0;
        QTest::newRow("1 shunting signal inside")
            << "Rangiersignal Nr. 2" << none << kShunt << false << false << D << 0;
        // 2: turnouts
        QTest::newRow("2 turnout lr") << "Weiche Nr. 1"
                                      << "lr" << kTrain << false << false << P << 1;
        // For turnouts, "lr" and "uo" keep the Picture at position 1, while "lo" and "ru" give
        // Down at position 2; a third letter is not read.
        QTest::newRow("2 turnout uo") << "Weiche Nr. 1"
                                      << "uo" << kTrain << false << false << P << 1;
        QTest::newRow("2 turnout lo") << "Weiche Nr. 1"
                                      << "lo" << kTrain << false << false << D << 2;
        QTest::newRow("2 turnout ru, third letter ignored")
            << "Weiche Nr. 1"
            << "rul" << kTrain << false << false << D << 2;
        // A label without a number, as the editor leaves it, still matches.
        QTest::newRow("2 fresh editor label") << "Weiche"
                                              << "ou" << kShunt << false << false << P << 1;
        // 3: single crossing turnouts
        QTest::newRow("3 ou") << "Einfache Kreuzungsweiche Nr. 2"
                              << "ou" << kTrain << false << false << P << 1;
        QTest::newRow("3 rl") << "Einfache Kreuzungsweiche Nr. 2"
                              << "rl" << kTrain << false << false << D << 2;
        // Single crossing turnouts add a third case, "ru", drawn Disabled at position 3.
        QTest::newRow("3 ru") << "Einfache Kreuzungsweiche Nr. 2"
                              << "ru" << kTrain << false << false << X << 3;
        // 4: double crossing turnouts
        QTest::newRow("4 uo") << "Doppelte Kreuzungsweiche Nr. 3"
                              << "uo" << kTrain << false << false << P << 1;
        QTest::newRow("4 lr") << "Doppelte Kreuzungsweiche Nr. 3"
                              << "lr" << kTrain << false << false << D << 2;
        QTest::newRow("4 ol") << "Doppelte Kreuzungsweiche Nr. 3"
                              << "ol" << kTrain << false << false << X << 3;
        QTest::newRow("4 ro") << "Doppelte Kreuzungsweiche Nr. 3"
                              << "ro" << kTrain << false << false << X << 3;
        // Double crossing turnouts have four positions, the fourth drawn with DKWPicture.
        QTest::newRow("4 ur") << "Doppelte Kreuzungsweiche Nr. 3"
                              << "ur" << kTrain << false << false << K << 4;
        QTest::newRow("4 lu") << "Doppelte Kreuzungsweiche Nr. 3"
                              << "lu" << kTrain << false << false << K << 4;
        // 5: a target element closing the route, but not one passed on the way
        QTest::newRow("5 target closing") << "Ziel" << none << kTrain << false << true << D << 0;
        QTest::newRow("5 target not closing")
            << "Ziel" << none << kTrain << false << false << P << 0;
        // switchable elements keep the Picture and use their first position
        QTest::newRow("element") << "Schaltelement Nr. 1" << none << kTrain << false << false << P
                                 << 1;
        // 6: the flat crossing
        QTest::newRow("6 crossing vertical") << "Kreuzung"
                                             << "ou" << kTrain << false << false << P << 0;
        // For the crossing a third letter does count: "lru" keeps the Picture, while "lr" alone
        // gives Down.
        QTest::newRow("6 crossing u third") << "Kreuzung"
                                            << "lru" << kTrain << false << false << P << 0;
        QTest::newRow("6 crossing horizontal") << "Kreuzung"
                                               << "lr" << kTrain << false << false << D << 0;
        // 7: a main signal starting a shunting route
        QTest::newRow("7 main signal starts shunting")
            << "Hauptsignal Nr. 1" << none << kShunt << true << false << X << 0;
        // 8: everything else
        QTest::newRow("8 main signal starts train route")
            << "Hauptsignal Nr. 1" << none << kTrain << true << false << P << 0;
        QTest::newRow("8 shunting signal starts")
            << "Rangiersignal Nr. 1" << none << kShunt << true << false << P << 0;
        QTest::newRow("8 section")
            << "überwachtes Gleis Nr. 5" << none << kTrain << false << false << P << 0;
        QTest::newRow("8 plain track") << "" << none << kTrain << false << false << P << 0;
        // A buffer stop closing a shunting route gets no mark of its own and keeps the Picture.
        QTest::newRow("8 buffer stop closing")
            << "Prellbock" << none << kShunt << false << true << P << 0;
        // Labels are matched case-sensitively, so an upper-case signal name falls through to the
        // last rule.
        QTest::newRow("8 case sensitive")
            << "HAUPTSIGNAL" << none << kTrain << false << false << P << 0;
    }
    void routeElementRule() {
        QFETCH(QString, label);
        QFETCH(QString, weichen);
        QFETCH(QString, kind);
        QFETCH(bool, start);
        QFETCH(bool, end);
        QFETCH(PictureKind, picture);
        QFETCH(int, position);
        // Each row feeds the label, the Weichen text, the route kind and both end flags; the
        // result holds a picture kind and a position.
        const RouteElementMark mark = routeElementMark(label, weichen, kind, start, end);
        QCOMPARE(mark.picture, picture);
        QCOMPARE(mark.position, position);
    }

    // A whole train route through every kind of element, drawn by the full redraw.
    void routePassDrawsEveryElement() {
        test::LayoutFixture f;
        QVERIFY(f.isReady());
        addStation(f);
        // Anfangs marks the route's first row and End its last; rows between them carry a single
        // blank in SigArt.
        QVERIFY(f.addRouteRow(kTrain, 7, 302, 29, QStringLiteral("Anfangs")));
        QVERIFY(f.addRouteRow(kTrain, 7, 303, 17, QStringLiteral(" "), QStringLiteral("lr")));
        QVERIFY(f.addRouteRow(kTrain, 7, 304, 5, QStringLiteral(" ")));
        QVERIFY(f.addRouteRow(kTrain, 7, 305, 13, QStringLiteral(" "), QStringLiteral("lr")));
        QVERIFY(f.addRouteRow(kTrain, 7, 306, 9, QStringLiteral(" "), QStringLiteral("lr")));
        QVERIFY(f.addRouteRow(kTrain, 7, 307, 11, QStringLiteral(" "), QStringLiteral("lr")));
        QVERIFY(f.addRouteRow(kTrain, 7, 308, 45, QStringLiteral(" ")));
        QVERIFY(f.addRouteRow(kTrain, 7, 309, 29, QStringLiteral("End")));

        Grid grid;
        DiagramLists lists;
        lists.appendSetRoute(QStringLiteral("Zugfahrstr 7"), 100, 302);
        // After the redraw Zwischenliste is empty and the set route sits in eingFahrstrListe.
        lists.Zwischenliste << QStringLiteral("303  1");
        CountingView view;
        QVERIFY(Bildaufbau(grid, f.db, lists, view));

        // Following the rule table: start signal 302 and turnout 303 with "lr" keep the Picture,
        // the crossing turnouts and the crossing with "lr" give Down, and so does the closing
        // signal 309; 203 and 310 lie outside the route and stay Base.
        const QList<Drawn> expected = {
            {302, 29, PictureKind::BilderPicture}, {303, 17, PictureKind::BilderPicture},
            {304, 5, PictureKind::BilderPicture},  {305, 13, PictureKind::BilderDown},
            {306, 9, PictureKind::BilderDown},     {307, 11, PictureKind::BilderDown},
            {308, 45, PictureKind::BilderPicture}, {309, 29, PictureKind::BilderDown},
            {203, 4, PictureKind::Base},           {310, 5, PictureKind::Base},
        };
        for (const Drawn& d : expected) {
            QCOMPARE(grid.cell(d.cell).picture, (CellPicture{d.tile, d.kind}));
        }
        // The route pass keeps the label and tag the reset built for the cell.
        QCOMPARE(grid.cell(303).label, QStringLiteral("Weiche Nr. 1"));
        QCOMPARE(grid.cell(303).tag, 17);
        QCOMPARE(view.hidden, 1 + 8);  // the reset, then once per drawn row
        QVERIFY(lists.Zwischenliste.isEmpty());
        QCOMPARE(lists.eingFahrstrListe, QStringList{QStringLiteral("Zugfahrstr 7")});
    }

    void routePassEdgeCases_data() {
        QTest::addColumn<QStringList>("setRoutes");
        QTest::addColumn<int>("cell");
        QTest::addColumn<PictureKind>("picture");
        // Route 1 passes turnout 303 straight, route 2 diverging: the later entry decides.
        QTest::newRow("later straight wins")
            << QStringList{"Zugfahrstr 2", "Zugfahrstr 1"} << 303 << PictureKind::BilderPicture;
        QTest::newRow("later diverging wins")
            << QStringList{"Zugfahrstr 1", "Zugfahrstr 2"} << 303 << PictureKind::BilderDown;
        // Route 3 lists the single crossing turnout twice: its last row counts.
        QTest::newRow("cell listed twice")
            << QStringList{"Zugfahrstr 3"} << 305 << PictureKind::BilderDown;
        // Route 3 ends at 309; a stray row of the same number after its end is not drawn.
        QTest::newRow("stops at End") << QStringList{"Zugfahrstr 3"} << 311 << PictureKind::Base;
        // Rangierweg 3 has the same number but is another route.
        QTest::newRow("kind must match") << QStringList{"Rangierweg 3"} << 305 << PictureKind::Base;
        QTest::newRow("main signal starts shunting")
            << QStringList{"Rangierweg 3"} << 302 << PictureKind::BilderDisabled;
        // Rangierweg 4 has no End: drawn to the end of the table.
        QTest::newRow("no End draws to the last row")
            << QStringList{"Rangierweg 4"} << 311 << PictureKind::BilderPicture;
        // An unknown route number leaves even the shared start signal undrawn.
        QTest::newRow("unknown route draws nothing")
            << QStringList{"Zugfahrstr 99"} << 302 << PictureKind::Base;
        // Without the blank between kind and number, the key matches no route.
        QTest::newRow("entry without blank")
            << QStringList{"Zugfahrstr3"} << 305 << PictureKind::Base;
    }
    void routePassEdgeCases() {
        QFETCH(QStringList, setRoutes);
        QFETCH(int, cell);
        QFETCH(PictureKind, picture);
        test::LayoutFixture f;
        QVERIFY(f.isReady());
        addStation(f);
        // Route 1 passes 303 with "lr"; route 2 passes it with "lo" and ends at 203.
        QVERIFY(f.addRouteRow(kTrain, 1, 302, 29, QStringLiteral("Anfangs")));
        QVERIFY(f.addRouteRow(kTrain, 1, 303, 17, QStringLiteral(" "), QStringLiteral("lr")));
        QVERIFY(f.addRouteRow(kTrain, 1, 309, 29, QStringLiteral("End")));
        QVERIFY(f.addRouteRow(kTrain, 2, 302, 29, QStringLiteral("Anfangs")));
        QVERIFY(f.addRouteRow(kTrain, 2, 303, 17, QStringLiteral(" "), QStringLiteral("lo")));
        QVERIFY(f.addRouteRow(kTrain, 2, 203, 4, QStringLiteral("End")));
        // Route 3 has two rows for 305 and one more after its End, at 311.
        QVERIFY(f.addRouteRow(kTrain, 3, 302, 29, QStringLiteral("Anfangs")));
        QVERIFY(f.addRouteRow(kTrain, 3, 305, 13, QStringLiteral(" "), QStringLiteral("ou")));
        QVERIFY(f.addRouteRow(kTrain, 3, 305, 13, QStringLiteral(" "), QStringLiteral("lr")));
        QVERIFY(f.addRouteRow(kTrain, 3, 309, 29, QStringLiteral("End")));
        QVERIFY(f.addRouteRow(kTrain, 3, 311, 41, QStringLiteral(" ")));
        // Rangierweg 3 starts at the same main signal 302, which rule 7 draws Disabled.
        QVERIFY(f.addRouteRow(kShunt, 3, 302, 29, QStringLiteral("Anfangs")));
        QVERIFY(f.addRouteRow(kShunt, 3, 304, 5, QStringLiteral("End")));
        // Rangierweg 4 has no End row; its row at 311 is the last row of the table.
        QVERIFY(f.addRouteRow(kShunt, 4, 310, 5, QStringLiteral("Anfangs")));
        QVERIFY(f.addRouteRow(kShunt, 4, 311, 41, QStringLiteral(" ")));

        Grid grid;
        DiagramLists lists;
        // Routes are drawn in list order, so a later route overwrites a cell it shares with an
        // earlier one.
        for (const QString& key : setRoutes) lists.appendSetRoute(key, 0, 0);
        CountingView view;
        QVERIFY(Bildaufbau(grid, f.db, lists, view));
        // Only the kind is compared; the cell and the expected kind come from the row.
        QCOMPARE(grid.cell(cell).picture.kind, picture);
    }

    void routeElementUsesTheRowsPicture() {
        // The picture number comes from the route row, not from the cell.
        test::LayoutFixture f;
        QVERIFY(f.isReady());
        QVERIFY(f.addTile(505, 5));
        QVERIFY(f.addRouteRow(kTrain, 1, 505, 6, QStringLiteral("Anfangs")));
        // Neither the off-grid cell nor the unknown tile makes the redraw fail.
        QVERIFY(f.addRouteRow(kTrain, 1, 2536, 6, QStringLiteral(" ")));    // off the grid
        QVERIFY(f.addRouteRow(kTrain, 1, 506, 60, QStringLiteral("End")));  // no such tile
        Grid grid;
        DiagramLists lists;
        lists.appendSetRoute(QStringLiteral("Zugfahrstr 1"), 0, 505);
        CountingView view;
        QVERIFY(Bildaufbau(grid, f.db, lists, view));
        // Picture 6 comes from the route row with the Picture kind, while tag 5 from the Gleisbild
        // row stays.
        QCOMPARE(grid.cell(505).picture, (CellPicture{6, PictureKind::BilderPicture}));
        QCOMPARE(grid.cell(505).tag, 5);
        // Cell 506 has no Gleisbild row and tile 60 draws nothing, so it keeps the fresh grid's
        // Blank kind.
        QCOMPARE(grid.cell(506).picture.kind, PictureKind::Blank);
    }

    void occupancyPass() {
        test::LayoutFixture f;
        QVERIFY(f.isReady());
        // The train text goes into ZugBelegung; a section holding one is drawn occupied.
        QVERIFY(f.addTile(404, 5, QStringLiteral("überwachtes Gleis"), 5,
                          QStringLiteral("Güterzug 1 mit Lok 2")));
        // The default train of addTile is a single blank, which counts as no train, so this siding
        // stays Base.
        QVERIFY(f.addTile(405, 6, QStringLiteral("Abstellgleis"), 2));
        QVERIFY(f.addTile(406, 1));
        // A Null train (a row written by hand) counts as empty, not as a train named "".
        Row damaged = LayoutDatabase::newRow(tables::Gleisbild);
        damaged.set(u"xyIndex", 407).set(u"Bildnr", 5).set(u"Art", QStringLiteral("Gleis"));
        damaged.set(u"ArtNr", 7);
        QVERIFY(f.db.append(damaged));

        Grid grid;
        DiagramLists lists;
        CountingView view;
        QVERIFY(Bildaufbau(grid, f.db, lists, view));
        // An occupied section gets the train text after "; " in its label and the Down kind.
        QCOMPARE(grid.cell(404).label,
                 QStringLiteral("überwachtes Gleis Nr. 5; Güterzug 1 mit Lok 2"));
        QCOMPARE(grid.cell(404).picture, (CellPicture{5, PictureKind::BilderDown}));
        QCOMPARE(grid.cell(405).label, QStringLiteral("Abstellgleis Nr. 2"));
        QCOMPARE(grid.cell(405).picture, (CellPicture{6, PictureKind::Base}));
        // A row without a kind gives an empty label.
        QCOMPARE(grid.cell(406).label, QString());
        QCOMPARE(grid.cell(407).label, QStringLiteral("Gleis Nr. 7"));
        QCOMPARE(grid.cell(407).picture.kind, PictureKind::Base);

        // A second redraw starts from clean labels: the train is not appended twice.
        QVERIFY(Bildaufbau(grid, f.db, lists, view));
        QCOMPARE(grid.cell(404).label,
                 QStringLiteral("überwachtes Gleis Nr. 5; Güterzug 1 mit Lok 2"));
    }

    void resetClearsLabelsAndMarks() {
        test::LayoutFixture f;
        QVERIFY(f.isReady());
        addStation(f);
        QVERIFY(f.addTile(404, 5, QStringLiteral("überwachtes Gleis"), 5,
                          QStringLiteral("Personenzug 3")));
        Grid grid;
        DiagramLists lists;
        CountingView view;
        QVERIFY(Bildaufbau(grid, f.db, lists, view));
        // Marks left on the grid by hand: a route picture on 303 and, at 1001, a tile with no
        // Gleisbild row.
        grid.setPicture(303, {17, PictureKind::BilderDown});
        grid.setLabel(1001, QStringLiteral("Weiche"));  // placed in the editor, not yet saved
        grid.setTag(1001, 17);
        grid.setPicture(1001, {17, PictureKind::Base});

        CountingView resetView;
        QVERIFY(Bildzurückssetzen(grid, f.db, resetView));
        // The reset hides the view only once, since it draws no rows.
        QCOMPARE(resetView.hidden, 1);
        // Labels are rebuilt from the rows without train text, and each picture shown goes back to
        // Base.
        QCOMPARE(grid.cell(404).label, QStringLiteral("überwachtes Gleis Nr. 5"));
        QCOMPARE(grid.cell(404).picture, (CellPicture{5, PictureKind::Base}));
        QCOMPARE(grid.cell(303).picture, (CellPicture{17, PictureKind::Base}));
        QCOMPARE(grid.cell(203).label, QString());  // plain track outside every section
        QCOMPARE(grid.cell(311).label, QStringLiteral("Prellbock"));
        QCOMPARE(grid.cell(307).label, QStringLiteral("Kreuzung"));
        // A cell without a row loses its label but keeps tag and picture.
        QCOMPARE(grid.cell(1001).label, QString());
        QCOMPARE(grid.cell(1001).tag, 17);
        QCOMPARE(grid.cell(1001).picture, (CellPicture{17, PictureKind::Base}));
    }

    void menuCommandsGuard_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("captionSuffix");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("runs");
        // Only the first row runs: it has a real path, its own caption suffix and a shown diagram.
        // Paths "" and " " count as no file, the caption " - neue Datei" blocks even with a path,
        // and a hidden diagram blocks too.
        QTest::newRow("loaded") << "/tmp/x.MDB"
                                << " - /tmp/x.MDB" << true << true;
        QTest::newRow("nothing open") << ""
                                      << "" << true << false;
        QTest::newRow("closed") << " "
                                << "" << true << false;
        QTest::newRow("new layout") << " "
                                    << " - neue Datei" << true << false;
        QTest::newRow("new layout saved path but caption new") << "/tmp/x.MDB"
                                                               << " - neue Datei" << true << false;
        QTest::newRow("diagram hidden") << "/tmp/x.MDB"
                                        << " - /tmp/x.MDB" << false << false;
    }
    void menuCommandsGuard() {
        QFETCH(QString, path);
        QFETCH(QString, captionSuffix);
        QFETCH(bool, visible);
        QFETCH(bool, runs);
        test::LayoutFixture f;
        QVERIFY(f.isReady());
        QVERIFY(f.addTile(404, 5, QStringLiteral("überwachtes Gleis"), 5,
                          QStringLiteral("Personenzug 3")));
        const QString occupancyMark = QStringLiteral("mnuSteuernGleisbelegungsteuern");

        // Both menu commands are tried on the same row, each with a fresh state, grid and view.
        for (const bool rebuild : {true, false}) {
            AppState state;
            state.Anlagendatei = path;
            state.setCaptionSuffix(captionSuffix);
            state.diagramVisible = visible;
            // The occupancy menu mark starts checked; a command that runs unchecks it, one that
            // refuses leaves it checked.
            state.marks.setChecked(occupancyMark, true);
            Grid grid;
            DiagramLists lists;
            test::ScriptedPrompts prompts;
            CountingView view;
            const bool ran = rebuild ? runBildneuaufbau(state, grid, f.db, lists, prompts, view)
                                     : runBildZurücksetzen(state, grid, f.db, prompts, view);
            QCOMPARE(ran, runs);
            // A command that runs closes the view once.
            QCOMPARE(view.closed, runs ? 1 : 0);
            QCOMPARE(state.marks.isChecked(occupancyMark), !runs);
            if (runs) {
                QVERIFY(prompts.shown.isEmpty());
                // The rebuild draws the occupied section Down; the reset only leaves it Base.
                QCOMPARE(grid.cell(404).picture.kind,
                         rebuild ? PictureKind::BilderDown : PictureKind::Base);
            } else {
                // A refusal shows one message naming the command to start again.
                QCOMPARE(prompts.messages(),
                         QStringList{rebuild ? QStringLiteral("Bitte erst eine Anlagendatei "
                                                              "laden, dann 'Bildneuaufbau' neu "
                                                              "starten!")
                                             : QStringLiteral("Bitte erst eine Anlagendatei "
                                                              "laden, dann 'Bild zurücksetzen' "
                                                              "neu starten!")});
                QCOMPARE(grid.cell(404).tag, 59);  // nothing drawn
            }
        }
    }

    void unreadableFileIsReported() {
        test::LayoutFixture f;
        QVERIFY(f.isReady());
        // The database is closed while the state still claims a loaded, shown layout, so the
        // command gets past the check and fails on the closed file.
        f.db.close();
        AppState state;
        state.Anlagendatei = QStringLiteral("/tmp/x.MDB");
        state.setCaptionSuffix(QStringLiteral(" - /tmp/x.MDB"));
        state.diagramVisible = true;
        Grid grid;
        DiagramLists lists;
        test::ScriptedPrompts prompts;
        CountingView view;
        // The failure returns false and shows one prompt titled "Laufzeitfehler".
        QVERIFY(!runBildneuaufbau(state, grid, f.db, lists, prompts, view));
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown.first().title, QStringLiteral("Laufzeitfehler"));
    }
};

QTEST_GUILESS_MAIN(TestDiagramRendering)
#include "test_diagram_rendering.moc"
