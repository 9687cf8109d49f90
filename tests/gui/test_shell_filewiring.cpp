#include <QtTest>

#include "app/anfangwindow.h"
#include "base/menuitems.h"
#include "diagram/gleisbildwindow.h"
#include "gui/support/shellfixture.h"
#include "layoutfile/layoutdatabase.h"

using namespace korvat;

using Fixture = korvat::test::ShellFixture;

// The whole evening of a new user, through the windows: a new layout, tiles placed, saved under a
// name, closed, opened again for editing.
class TestShellFileWiring : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { qputenv("KORVAT4W_USER_DIR", m_dir.filePath("user").toLocal8Bit()); }

    void drawSaveCloseAndReopen() {
        const QString path = m_dir.filePath(QStringLiteral("bahnhof.MDB"));
        {
            Fixture f;
            f.choose(3);
            QVERIFY(f.program.state.isNewLayout());
            QVERIFY(f.program.state.marks.isChecked(items::mnuEditEditor));
            QVERIFY(f.program.state.diagramVisible);
            QVERIFY(f.program.state.caption().endsWith(QStringLiteral(" - neue Datei")));

            f.program.editor.choosePaletteImage(17);
            f.clickCell(305);
            f.clickCell(102);
            f.program.editor.choosePaletteImage(29);
            f.clickCell(110);
            QCOMPARE(f.program.grid.cell(305).label, QStringLiteral("Weiche"));

            f.prompts.fileNames.enqueue(path);
            f.prompts.yesNoAnswers.enqueue(false);  // no train definition now
            f.trigger(items::mnuFileSave);          // a new layout saves as
            QVERIFY2(QFile::exists(path), qPrintable(f.prompts.texts().join('\n')));
            QVERIFY(
                f.prompts.messages().contains(QStringLiteral("Das Gleisbild wurde gespeichert")));
            QCOMPARE(f.program.state.Anlagendatei, path);
            QCOMPARE(f.program.grid.cell(102).label, QStringLiteral("Weiche Nr. 1"));
            QCOMPARE(f.program.grid.cell(305).label, QStringLiteral("Weiche Nr. 2"));
            QVERIFY(!f.program.editor.hasUnsavedPlacements());

            f.trigger(items::mnuFileClose);
            QVERIFY(!f.program.state.diagramVisible);
            QCOMPARE(f.program.grid.cell(305).tag, 59);
        }
        Fixture f;
        f.prompts.fileNames.enqueue(path);
        f.choose(4);
        QCOMPARE(f.program.state.Anlagendatei, path);
        QVERIFY(f.program.state.diagramVisible);
        QCOMPARE(f.program.grid.cell(305).tag, 17);
        QCOMPARE(f.program.grid.cell(305).label, QStringLiteral("Weiche Nr. 2"));
        QCOMPARE(f.program.grid.cell(110).label, QStringLiteral("Hauptsignal Nr. 1"));
    }

    void cancelledOpenLeavesTheStartDialog() {
        Fixture f;
        f.choose(5);  // no file name queued: the dialog is cancelled
        QVERIFY(!f.program.state.layoutLoaded());
        QVERIFY(f.window.startDialog()->isVisible());
    }

    void saveRightAfterStartSaysNoFileIsOpen() {
        Fixture f;
        f.program.state.Anlagendatei = QStringLiteral("x");
        f.trigger(items::mnuFileSave);
        QCOMPARE(
            f.prompts.messages(),
            QStringList{QStringLiteral("Speichern ist nicht möglich, es ist keine Datei offen!")});
    }
};

QTEST_MAIN(TestShellFileWiring)
#include "test_shell_filewiring.moc"
