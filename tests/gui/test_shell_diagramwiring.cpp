#include <QtTest>

#include "base/menuitems.h"
#include "diagram/gleisbildwindow.h"
#include "diagram/vorlagenwindow.h"
#include "gui/support/shellfixture.h"

using namespace korvat;

using Fixture = korvat::test::ShellFixture;

class TestShellDiagramWiring : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editorWinsOverRouteMode() {
        Fixture f;
        f.window.showDiagram();
        f.program.editor.choosePaletteImage(17);  // a turnout
        f.program.state.marks.setChecked(items::mnuSteuernFahrstraßebilden, true);
        f.program.state.marks.setChecked(items::mnuEditEditor, true);
        f.clickCell(1205);
        QCOMPARE(f.program.grid.cell(1205).tag, 17);

        // Without the editor mark the route mode decides, and the editor places nothing.
        f.program.state.marks.setChecked(items::mnuEditEditor, false);
        f.clickCell(1206);
        QCOMPARE(f.program.grid.cell(1206).tag, 59);
    }

    void diagramVisibilityFollowsItsWindow() {
        Fixture f;
        QVERIFY(!f.program.state.diagramVisible);
        f.window.showDiagram();
        QVERIFY(f.program.state.diagramVisible);
        QCOMPARE(f.window.gleisbild()->parentWidget()->pos(), QPoint(0, 0));
        f.window.gleisbild()->parentWidget()->close();  // its own close box
        QVERIFY(!f.program.state.diagramVisible);
    }

    void paletteAtItsPlace() {
        Fixture f;
        f.window.showPalette();
        QWidget* frame = f.window.vorlagen()->parentWidget();
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->pos(), QPoint(842, 27));
        f.window.closePalette();
        QVERIFY(!frame->isVisible());
    }

    void undoAndRedoInTheEditMenu() {
        Fixture f;
        QStringList names;
        for (QAction* a : f.window.menu(QStringLiteral("mnuEdit"))->actions())
            names << a->objectName();
        QVERIFY(names.indexOf(QStringLiteral("GleisbildUndo")) >
                names.indexOf(items::mnuEditEditorbeenden));
        QVERIFY(names.indexOf(QStringLiteral("GleisbildRedo")) <
                names.indexOf(items::mnuEditINOUTDefinition));
    }

    void guardedCommandsFromTheMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("message");
        QTest::newRow("redraw")
            << items::mnuViewBildneu
            << "Bitte erst eine Anlagendatei laden, dann 'Bildneuaufbau' neu starten!";
        QTest::newRow("reset")
            << items::mnuViewBildzurück
            << "Bitte erst eine Anlagendatei laden, dann 'Bild zurücksetzen' neu starten!";
        QTest::newRow("route list")
            << items::mnuViewFahrstraßen
            << "Bitte erst eine Anlagendatei laden, dann 'Fahrstraßenanzeige' neu starten!";
        QTest::newRow("IN/OUT list")
            << items::mnuViewINOUTBelegung
            << "Bitte erst eine Anlagendatei laden, dann 'IN/OUT-Anzeige' neu starten!";
    }
    void guardedCommandsFromTheMenu() {
        QFETCH(QString, item);
        QFETCH(QString, message);
        Fixture f;
        f.program.state.Anlagendatei = QStringLiteral(" ");
        f.program.state.setCaptionSuffix(QStringLiteral(" - neue Datei"));
        f.window.showDiagram();
        f.window.action(item)->trigger();
        QCOMPARE(f.prompts.messages(), QStringList{message});
        QCOMPARE(f.window.windowMenuTitles().size(), 2);  // start dialog and diagram only
    }
};

QTEST_MAIN(TestShellDiagramWiring)
#include "test_shell_diagramwiring.moc"
