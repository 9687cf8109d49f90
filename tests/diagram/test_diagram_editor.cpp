/*
 * Drives DiagramEditor against a fresh Grid and checks cells, selection state and undo stack after
 * each action. A palette choice sets Vorlagewahl and the selection fields. place, paint and erase
 * then rewrite cells, and each change that alters a cell becomes one undo step; beginStroke and
 * endStroke fold a whole drag into a single step. markSaved makes the current grid the baseline:
 * it empties the undo stack and clears hasUnsavedPlacements. cellOf and compareCell build and
 * compare the expected tag, label and picture.
 */
#include <QSignalSpy>
#include <QtTest>

#include "diagram/diagrameditor.h"
#include "diagram/grid.h"

using namespace korvat;

namespace {

// Builds an expected cell whose picture number equals its tag, with the Base kind unless another
// is given, as a tile placed from the palette looks.
Cell cellOf(int tag, const QString& label, PictureKind kind = PictureKind::Base) {
    Cell cell;
    cell.tag = tag;
    cell.label = label;
    cell.picture = {tag, kind};
    return cell;
}

// Compares field by field so a failure names the differing field; a failing QCOMPARE returns from
// this helper only, and the calling test goes on.
void compareCell(const Cell& actual, const Cell& expected) {
    QCOMPARE(actual.tag, expected.tag);
    QCOMPARE(actual.label, expected.label);
    QCOMPARE(actual.picture, expected.picture);
}

}  // namespace

class TestDiagramEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paletteChoice_data() {
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("toolTip");
        // Palette image and tag coincide in every row; the blank tile 59 has no name, so its
        // tooltip is the number itself.
        QTest::newRow("curve") << 1 << 1 << "Gleis";
        QTest::newRow("bridge") << 8 << 8 << "Brücke";
        QTest::newRow("double crossing turnout") << 10 << 10 << "Doppelte Kreuzungsweiche";
        QTest::newRow("turnout") << 17 << 17 << "Weiche";
        QTest::newRow("shunting signal") << 40 << 40 << "Rangiersignal";
        QTest::newRow("platform") << 57 << 57 << "Bahnsteig";
        QTest::newRow("blank") << 59 << 59 << "59";
    }
    void paletteChoice() {
        QFETCH(int, image);
        QFETCH(int, tag);
        QFETCH(QString, toolTip);
        Grid grid;
        DiagramEditor editor(grid);
        // A fresh editor has no choice and an unframed selection.
        QCOMPARE(editor.Vorlagewahl(), 0);
        QVERIFY(!editor.selectionFramed());
        QSignalSpy changed(&editor, &DiagramEditor::selectionChanged);
        editor.choosePaletteImage(image);
        // Each choice emits selectionChanged exactly once.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(editor.Vorlagewahl(), 1);
        QCOMPARE(editor.selectionTag(), tag);
        QCOMPARE(editor.selectionToolTip(), toolTip);
        QCOMPARE(editor.selectionPicture(), (CellPicture{tag, PictureKind::Base}));
        QVERIFY(editor.selectionFramed());

        // The selection field itself clears the choice and shows the blank tile unframed.
        editor.choosePaletteImage(0);
        QCOMPARE(editor.Vorlagewahl(), 0);
        QCOMPARE(editor.selectionPicture(), (CellPicture{59, PictureKind::Base}));
        QVERIFY(!editor.selectionFramed());
        // With the choice cleared, place refuses, and cell 101 keeps the fresh grid's content: tag
        // 59 with the Blank kind, unlike a placed blank, which has Base.
        QVERIFY(!editor.place(101));
        QCOMPARE(grid.cell(101).tag, 59);
        QCOMPARE(grid.cell(101).picture.kind, PictureKind::Blank);
    }

    void invalidPaletteImagesAreIgnored() {
        Grid grid;
        DiagramEditor editor(grid);
        editor.choosePaletteImage(17);
        // -1, 60 and 100 are ignored without clearing the choice, so 17 stays, whereas 0 clears
        // it.
        for (const int image : {-1, 60, 100}) editor.choosePaletteImage(image);
        QCOMPARE(editor.Vorlagewahl(), 1);
        QCOMPARE(editor.selectionTag(), 17);
    }

    void placing_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("label");
        // Cells 101, 135, 1218, 2501 and 2535 are accepted here; 0 and 136 are refused below.
        QTest::newRow("turnout top left") << 17 << 101 << "Weiche";
        QTest::newRow("main signal bottom right") << 29 << 2535 << "Hauptsignal";
        QTest::newRow("crossing") << 11 << 135 << "Kreuzung";
        QTest::newRow("buffer stop") << 41 << 2501 << "Prellbock";
        QTest::newRow("element") << 46 << 1218 << "Schaltelement";
        QTest::newRow("blank") << 59 << 1218 << "59";
    }
    void placing() {
        QFETCH(int, tile);
        QFETCH(int, cell);
        QFETCH(QString, label);
        Grid grid;
        DiagramEditor editor(grid);
        // Before any choice, place returns false and leaves nothing unsaved.
        QVERIFY(!editor.place(cell));  // nothing chosen: nothing happens
        QVERIFY(!editor.hasUnsavedPlacements());
        editor.choosePaletteImage(tile);
        QVERIFY(editor.place(cell));
        compareCell(grid.cell(cell), cellOf(tile, label));
        QVERIFY(!editor.place(0));
        QVERIFY(!editor.place(136));
    }

    void placingReplacesAndBlankEmpties() {
        Grid grid;
        DiagramEditor editor(grid);
        // setCell writes the grid directly, bypassing the undo stack; markSaved then makes this
        // loaded content the baseline.
        grid.setCell(505, cellOf(17, QStringLiteral("Weiche Nr. 4")));  // as loaded from file
        editor.markSaved();
        editor.choosePaletteImage(5);
        QVERIFY(editor.place(505));
        compareCell(grid.cell(505), cellOf(5, QStringLiteral("Gleis")));
        editor.choosePaletteImage(59);
        QVERIFY(editor.place(505));
        compareCell(grid.cell(505), cellOf(59, QStringLiteral("59")));
        // Replacing with tile 5 and then with the blank are two steps; undoing both restores the
        // saved content and clears the unsaved flag.
        QCOMPARE(editor.undoStack().count(), 2);
        editor.undo();
        editor.undo();
        compareCell(grid.cell(505), cellOf(17, QStringLiteral("Weiche Nr. 4")));
        QVERIFY(!editor.hasUnsavedPlacements());
    }

    void placingTheSameTileTwiceIsOneStep() {
        Grid grid;
        DiagramEditor editor(grid);
        editor.choosePaletteImage(6);
        editor.place(707);
        editor.place(707);
        // The second place changes nothing, so it adds no step.
        QCOMPARE(editor.undoStack().count(), 1);
    }

    void strokeIsOneUndoStep() {
        Grid grid;
        DiagramEditor editor(grid);
        grid.setCell(103, cellOf(6, QStringLiteral("Gleis")));
        editor.choosePaletteImage(5);
        editor.beginStroke();
        QVERIFY(editor.inStroke());
        // The press that starts a drag is a place inside the stroke and joins the same step as the
        // paints; repainting 102 adds nothing.
        editor.place(101);  // the press
        editor.paint(102);
        editor.paint(103);
        editor.paint(102);  // back over a painted cell
        editor.endStroke();
        QVERIFY(!editor.inStroke());
        QCOMPARE(editor.undoStack().count(), 1);
        for (const int cell : {101, 102, 103}) compareCell(grid.cell(cell), cellOf(5, "Gleis"));

        editor.undo();
        // Undo restores each cell's own earlier content: 101 and 102 go back to the fresh blank
        // with kind Blank, 103 to tile 6.
        QCOMPARE(grid.cell(101).tag, 59);
        QCOMPARE(grid.cell(101).picture.kind, PictureKind::Blank);
        QCOMPARE(grid.cell(102).tag, 59);
        compareCell(grid.cell(103), cellOf(6, QStringLiteral("Gleis")));
        editor.redo();
        for (const int cell : {101, 102, 103}) compareCell(grid.cell(cell), cellOf(5, "Gleis"));

        // The next stroke is a step of its own, even with the same tile.
        editor.beginStroke();
        editor.paint(104);
        editor.endStroke();
        editor.place(105);  // a click outside a stroke
        // The first stroke, the stroke over 104 and the click on 105 make three steps.
        QCOMPARE(editor.undoStack().count(), 3);
    }

    void strokeWithoutChoicePaintsNothing() {
        Grid grid;
        DiagramEditor editor(grid);
        editor.beginStroke();
        editor.paint(101);
        editor.paint(102);
        editor.endStroke();
        // Without a choice, a stroke records no step and leaves cells blank.
        QCOMPARE(editor.undoStack().count(), 0);
        QCOMPARE(grid.cell(101).tag, 59);
    }

    void eraseEmptiesWhateverIsChosen() {
        Grid grid;
        DiagramEditor editor(grid);
        grid.setCell(909, cellOf(25, QStringLiteral("Hauptsignal Nr. 1")));
        // erase writes the placed blank, tile 59 with label "59" and Base kind, whatever is
        // chosen, and leaves Vorlagewahl at 0.
        editor.erase(909);  // works without a palette choice
        compareCell(grid.cell(909), cellOf(59, QStringLiteral("59")));
        editor.erase(909);  // already empty: no extra step
        editor.erase(910);  // never used: no step
        // Only the first erase changed a cell, so there is one step.
        QCOMPARE(editor.undoStack().count(), 1);
        editor.undo();
        compareCell(grid.cell(909), cellOf(25, QStringLiteral("Hauptsignal Nr. 1")));
        QCOMPARE(editor.Vorlagewahl(), 0);
    }

    void unsavedPlacements() {
        Grid grid;
        DiagramEditor editor(grid);
        // unsavedPlacementsChanged carries the new flag as its first argument.
        QSignalSpy unsaved(&editor, &DiagramEditor::unsavedPlacementsChanged);
        editor.choosePaletteImage(5);
        editor.place(101);
        QVERIFY(editor.hasUnsavedPlacements());
        // The signal fires once on the first change; undo and redo then turn the flag off and on
        // again.
        QCOMPARE(unsaved.size(), 1);
        QCOMPARE(unsaved.last().first().toBool(), true);
        editor.undo();
        QVERIFY(!editor.hasUnsavedPlacements());
        editor.redo();
        QVERIFY(editor.hasUnsavedPlacements());
        editor.markSaved();
        QVERIFY(!editor.hasUnsavedPlacements());
        // markSaved clears the undo history, so a saved placement can no longer be undone.
        QVERIFY(!editor.undoStack().canUndo());
        QCOMPARE(unsaved.last().first().toBool(), false);
        compareCell(grid.cell(101), cellOf(5, QStringLiteral("Gleis")));  // saving keeps the grid
    }

    void choiceSurvivesPlacing() {
        Grid grid;
        DiagramEditor editor(grid);
        editor.choosePaletteImage(21);
        editor.place(303);
        editor.place(304);
        // Placing does not use up the choice; the next click places the same tile.
        QCOMPARE(editor.Vorlagewahl(), 1);
        QCOMPARE(grid.cell(304).tag, 21);
    }
};

QTEST_GUILESS_MAIN(TestDiagramEditor)
#include "test_diagram_editor.moc"
