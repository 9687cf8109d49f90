/*
 * Tests the two diagram editor windows. The Gleisbild window maps cell numbers to overlapping
 * 25-pixel squares, draws each cell's picture and tooltip, and turns mouse input into signals; the
 * Vorlagen palette's images choose the tile to place. File-local helpers give a cell's centre,
 * send raw mouse events with a chosen held-button state, and count pixels that differ from the
 * background. Several tests join window, editor and menu marks through connectEditorStrokes and
 * check that drags, right clicks and undo act only while the mnuEditEditor mark is checked. The
 * last test compares tile pixmaps at two screen scales.
 */
#include <QAction>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include "base/menumarks.h"
#include "diagram/diagrameditor.h"
#include "diagram/editorwiring.h"
#include "diagram/gleisbildwindow.h"
#include "diagram/grid.h"
#include "diagram/tilecatalogue.h"
#include "diagram/tilepainter.h"
#include "diagram/vorlagenwindow.h"

using namespace korvat;

namespace {

// The centre lies inside one cell only, unlike the edge pixels cells share.
QPoint centreOf(int index) {
    return GleisbildWindow::cellRect(index).center();
}

// button is the one that changed and buttons those held, so a move with the left button held can
// be told from a plain move.
void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
               const QPoint& pos) {
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// How many pixels of a cell differ from the empty diagram.
int drawnPixels(const QImage& image, int index) {
    // Only the interior counts: the outer ring of pixels is skipped, as edges are shared with
    // neighbours.
    const QRect rect = GleisbildWindow::cellRect(index);
    const QColor background = defaultTileColours().background;
    int count = 0;
    for (int y = rect.top() + 1; y < rect.bottom(); ++y)
        for (int x = rect.left() + 1; x < rect.right(); ++x)
            if (image.pixelColor(x, y) != background)
                ++count;
    return count;
}

}  // namespace

class TestDiagramWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Index is row times 100 plus column, rows 1 to 25 and columns 1 to 35, at 24-pixel steps with
    // 25-pixel squares, so neighbours overlap by one pixel. Example: 1218 is row 12, column 18, at
    // x 17 × 24 = 408, y 11 × 24 = 264.
    void gleisbildGeometry_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("top left") << 101 << QRect(0, 0, 25, 25);
        QTest::newRow("top right") << 135 << QRect(816, 0, 25, 25);
        QTest::newRow("bottom left") << 2501 << QRect(0, 576, 25, 25);
        QTest::newRow("bottom right") << 2535 << QRect(816, 576, 25, 25);
        QTest::newRow("middle") << 1218 << QRect(408, 264, 25, 25);
    }
    void gleisbildGeometry() {
        QFETCH(int, index);
        QFETCH(QRect, rect);
        QCOMPARE(GleisbildWindow::cellRect(index), rect);
        // cellAt must invert cellRect at the centre and just inside the top-left corner.
        QCOMPARE(GleisbildWindow::cellAt(rect.center()), index);
        QCOMPARE(GleisbildWindow::cellAt(rect.topLeft() + QPoint(1, 1)), index);
    }

    void gleisbildWindow() {
        Grid grid;
        GleisbildWindow window(grid);
        QCOMPARE(window.objectName(), QStringLiteral("Gleisbild"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Gleisbild - Editor"));
        // 12 615 x 9 015 twips at 15 twips per pixel
        QCOMPARE(window.sizeHint(), QSize(841, 601));
        // Points outside the grid, one past the right edge or left of zero, give 0, which is no
        // cell number.
        QCOMPARE(GleisbildWindow::cellAt(QPoint(841, 10)), 0);
        QCOMPARE(GleisbildWindow::cellAt(QPoint(-1, 10)), 0);
        // the shared pixel belongs to the cell drawn on top
        QCOMPARE(GleisbildWindow::cellAt(QPoint(24, 24)), 202);
        int cells = 0;
        // Every cell's centre must map back to itself, so the count equals kCellCount.
        grid.forEachRowMajor([&](int index, const Cell&) {
            cells += GleisbildWindow::cellAt(centreOf(index)) == index ? 1 : 0;
        });
        QCOMPARE(cells, kCellCount);
    }

    void gleisbildShowsPicturesAndLabels() {
        Grid grid;
        GleisbildWindow window(grid);
        // Sized to the hint so the grab covers every cell.
        window.resize(window.sizeHint());
        grid.setCell(505, Cell{17, QStringLiteral("Weiche Nr. 4"), {17, PictureKind::Base}});
        grid.setCell(506, Cell{5,
                               QStringLiteral("überwachtes Gleis Nr. 5; Güterzug 1"),
                               {5, PictureKind::BilderDown}});
        const QImage image = window.grab().toImage();
        QVERIFY(drawnPixels(image, 505) > 20);
        // 507 has no content, so no pixel differs from the background.
        QCOMPARE(drawnPixels(image, 507), 0);
        // The occupied cell shows the occupied colour, the idle turnout none of it.
        const QRect occupied = GleisbildWindow::cellRect(506);
        // A pixel 4 right and 10 down inside cell 506.
        QCOMPARE(image.pixelColor(occupied.left() + 4, occupied.top() + 10),
                 defaultTileColours().occupied);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A real tooltip event through the shown window; the checks after it call toolTipAt
        // directly, an empty cell and a point beyond the grid giving empty strings.
        QHelpEvent help(QEvent::ToolTip, centreOf(506), window.mapToGlobal(centreOf(506)));
        QApplication::sendEvent(&window, &help);
        QCOMPARE(QToolTip::text(), QStringLiteral("überwachtes Gleis Nr. 5; Güterzug 1"));
        QCOMPARE(window.toolTipAt(centreOf(505)), QStringLiteral("Weiche Nr. 4"));
        QCOMPARE(window.toolTipAt(centreOf(1010)), QString());
        QCOMPARE(window.toolTipAt(QPoint(900, 10)), QString());
    }

    void gleisbildMouseSignals() {
        Grid grid;
        GleisbildWindow window(grid);
        QSignalSpy started(&window, &GleisbildWindow::strokeStarted);
        QSignalSpy clicked(&window, &GleisbildWindow::cellClicked);
        QSignalSpy entered(&window, &GleisbildWindow::cellDragEntered);
        QSignalSpy ended(&window, &GleisbildWindow::strokeEnded);
        QSignalSpy right(&window, &GleisbildWindow::cellRightClicked);

        // A left press gives both strokeStarted and cellClicked with the cell under the pointer.
        sendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, centreOf(301));
        QCOMPARE(started.size(), 1);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.first().first().toInt(), 301);
        sendMouse(&window, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton,
                  centreOf(301) + QPoint(3, 0));  // still in the same cell
        QCOMPARE(entered.size(), 0);
        // A jump over two cells: the cells in between are reported too.
        sendMouse(&window, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, centreOf(304));
        QList<int> cells;
        for (const auto& args : entered) cells << args.first().toInt();
        // The start cell 301 is not repeated; each new cell comes once, in order.
        QCOMPARE(cells, (QList<int>{302, 303, 304}));
        sendMouse(&window, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, centreOf(304));
        QCOMPARE(ended.size(), 1);
        // Moving without a pressed button paints nothing.
        sendMouse(&window, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, centreOf(310));
        // Still 3 entries after the plain move.
        QCOMPARE(entered.size(), 3);

        sendMouse(&window, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton,
                  centreOf(1218));
        QCOMPARE(right.size(), 1);
        QCOMPARE(right.first().first().toInt(), 1218);
        // A right press gives only cellRightClicked; the clicked count stays 1.
        QCOMPARE(clicked.size(), 1);
    }

    void paletteLayout_data() {
        QTest::addColumn<int>("image");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QString>("toolTip");
        // columns 450 twips (30 px) apart, rows 480 twips (32 px) apart
        QTest::newRow("1") << 1 << QPoint(3, 3) << "Kurventeil 1";
        QTest::newRow("4") << 4 << QPoint(93, 3) << "Kurventeil 4";
        QTest::newRow("5") << 5 << QPoint(3, 35) << "Gerade 1";
        QTest::newRow("10") << 10 << QPoint(33, 67) << "Doppelte Keuzungsweiche 2";
        QTest::newRow("46") << 46 << QPoint(33, 355) << "Schaltelement 7";
        QTest::newRow("59") << 59 << QPoint(63, 451) << "Leerfeld";
        QTest::newRow("selection field") << 0 << QPoint(93, 451) << "";
    }
    void paletteLayout() {
        QFETCH(int, image);
        QFETCH(QPoint, pos);
        QFETCH(QString, toolTip);
        Grid grid;
        DiagramEditor editor(grid);
        VorlagenWindow palette(editor);
        QCOMPARE(palette.objectName(), QStringLiteral("Vorlagen"));
        PaletteImage* widget =
            palette.findChild<PaletteImage*>(QStringLiteral("Vorlage%1").arg(image));
        QVERIFY(widget);
        QCOMPARE(widget, palette.image(image));
        QCOMPARE(widget->pos(), pos);
        QCOMPARE(widget->size(), QSize(25, 25));
        QCOMPARE(widget->toolTip(), toolTip);
        // The selection field's picture follows the current choice, so only numbered images carry
        // a fixed picture.
        if (image > 0)
            QCOMPARE(widget->picture(), (CellPicture{image, PictureKind::Base}));
        // 59 images plus the selection field.
        QCOMPARE(palette.findChildren<PaletteImage*>().size(), 60);
        // all images inside the designed 1820 twips width
        QVERIFY(palette.sizeHint().width() <= 1820 / 15);
    }

    void paletteThenGridPlacesATile() {
        Grid grid;
        DiagramEditor editor(grid);
        MenuMarks marks;
        // With the mark checked, connectEditorStrokes lets drags and right clicks reach the
        // editor.
        marks.setChecked(QStringLiteral("mnuEditEditor"), true);
        VorlagenWindow palette(editor);
        GleisbildWindow window(grid);
        // The shell's dispatcher hands clicks to the editor in editor mode; stand in for it.
        QObject::connect(&window, &GleisbildWindow::cellClicked, &editor,
                         [&](int index) { editor.place(index); });
        connectEditorStrokes(window, editor, marks);

        // Choosing image 21 sets Vorlagewahl to 1 and copies its picture and tooltip into the
        // framed selection field.
        QTest::mouseClick(palette.image(21), Qt::LeftButton);
        QCOMPARE(editor.Vorlagewahl(), 1);
        PaletteImage* field = palette.image(0);
        QCOMPARE(field->toolTip(), QStringLiteral("Weiche"));
        QCOMPARE(field->picture(), (CellPicture{21, PictureKind::Base}));
        QVERIFY(field->isFramed());

        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centreOf(707));
        // The placed cell takes the tag, the field's tooltip as label and the picture.
        QCOMPARE(grid.cell(707).tag, 21);
        QCOMPARE(grid.cell(707).label, QStringLiteral("Weiche"));
        QCOMPARE(grid.cell(707).picture, (CellPicture{21, PictureKind::Base}));
        QVERIFY(drawnPixels(window.grab().toImage(), 707) > 20);

        // A drag paints a run in one undo step.
        QTest::mouseClick(palette.image(5), Qt::LeftButton);
        sendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton,
                  centreOf(1001));
        sendMouse(&window, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, centreOf(1005));
        sendMouse(&window, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton,
                  centreOf(1005));
        for (int cell = 1001; cell <= 1005; ++cell) QCOMPARE(grid.cell(cell).tag, 5);
        // One entry for the single placement, one for the whole drag; a single undo returns all
        // five cells to tag 59.
        QCOMPARE(editor.undoStack().count(), 2);
        editor.undo();
        for (int cell = 1001; cell <= 1005; ++cell) QCOMPARE(grid.cell(cell).tag, 59);

        // Right click empties a cell.
        sendMouse(&window, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton,
                  centreOf(707));
        QCOMPARE(grid.cell(707).tag, 59);
        // An emptied cell holds tag 59 with its number as label.
        QCOMPARE(grid.cell(707).label, QStringLiteral("59"));

        // The selection field clears the choice; then clicks place nothing.
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(editor.Vorlagewahl(), 0);
        QVERIFY(!field->isFramed());
        // With no choice the field shows the empty tile picture 59, unframed.
        QCOMPARE(field->picture(), (CellPicture{59, PictureKind::Base}));
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centreOf(808));
        QCOMPARE(grid.cell(808).tag, 59);
        // Nothing was placed, so the cell keeps tag 59 and a blank picture.
        QCOMPARE(grid.cell(808).picture.kind, PictureKind::Blank);
    }

    // Without the mnuEditEditor mark, neither the drag nor the right click changes the grid and no
    // undo step is pushed; cellClicked is left unconnected here.
    void strokesNeedTheEditorMark() {
        Grid grid;
        DiagramEditor editor(grid);
        MenuMarks marks;
        GleisbildWindow window(grid);
        connectEditorStrokes(window, editor, marks);
        editor.choosePaletteImage(5);
        grid.setCell(303, Cell{6, QStringLiteral("Gleis"), {6, PictureKind::Base}});
        sendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, centreOf(301));
        sendMouse(&window, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, centreOf(302));
        sendMouse(&window, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, centreOf(302));
        sendMouse(&window, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton,
                  centreOf(303));
        QCOMPARE(grid.cell(302).tag, 59);
        QCOMPARE(grid.cell(303).tag, 6);
        QCOMPARE(editor.undoStack().count(), 0);
    }

    void undoAndRedoActions() {
        Grid grid;
        DiagramEditor editor(grid);
        MenuMarks marks;
        marks.setChecked(QStringLiteral("mnuEditEditor"), true);
        GleisbildWindow window(grid);
        connectEditorStrokes(window, editor, marks);
        // Undo and redo are actions owned by the window, found by object name; undo uses the
        // platform's standard undo key.
        auto* undo = window.findChild<QAction*>(QStringLiteral("GleisbildUndo"));
        auto* redo = window.findChild<QAction*>(QStringLiteral("GleisbildRedo"));
        QVERIFY(undo && redo);
        QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
        QVERIFY(!undo->isEnabled());
        editor.choosePaletteImage(6);
        // After one placement undo is enabled; redo stays disabled until an undo is done.
        editor.place(404);
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        undo->trigger();
        QCOMPARE(grid.cell(404).tag, 59);
        QVERIFY(redo->isEnabled());
        redo->trigger();
        QCOMPARE(grid.cell(404).tag, 6);

        // Outside the editor the diagram shows operation: undo must not touch it.
        marks.setChecked(QStringLiteral("mnuEditEditor"), false);
        // Unchecking the mark disables undo, and triggering it leaves the cell at tag 6.
        QVERIFY(!undo->isEnabled());
        undo->trigger();
        QCOMPARE(grid.cell(404).tag, 6);
        marks.setChecked(QStringLiteral("mnuEditEditor"), true);
        editor.markSaved();
        // With the mark back on, markSaved still leaves undo disabled.
        QVERIFY(!undo->isEnabled());
    }

    void pixmapsFollowTheScreen() {
        // The same tile at device pixel ratio 1 and 2.
        const QPixmap one = tilePixmap({17, PictureKind::BilderDown}, kTilePixels, 1.0);
        const QPixmap two = tilePixmap({17, PictureKind::BilderDown}, kTilePixels, 2.0);
        QCOMPARE(one.size(), QSize(25, 25));
        QCOMPARE(two.size(), QSize(50, 50));
        QCOMPARE(two.devicePixelRatio(), 2.0);
        // The pixmap at ratio 2 is 50 by 50 and holds the same pixels as renderTile, compared in
        // the pixmap's format.
        QCOMPARE(two.toImage(), renderTile({17, PictureKind::BilderDown}, kTilePixels, 2.0)
                                    .convertToFormat(two.toImage().format()));
    }
};

// Makes the application and runs each private slot in turn.
QTEST_MAIN(TestDiagramWindows)
#include "test_diagram_windows.moc"
