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

    // The exclusions, at a save and from the menu, show how far they are on the bar `Leiste`,
    // which goes when they are done.
    void exclusionsShowTheirProgress() {
        Fixture f;
        auto* bar = f.window.findChild<QProgressBar*>(QStringLiteral("Leiste"));
        QVERIFY(bar);
        QList<int> values;
        QList<int> hiddenAt;  // values set while the bar was not shown
        connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
            values << value;
            if (!bar->isVisible() && value < 100)
                hiddenAt << value;
        });
        // Two main signals before a turnout, a signal on each track behind it.
        f.saveLayout(m_dir.filePath(QStringLiteral("fortschritt.MDB")), {{301, 29},
                                                                         {302, 5},
                                                                         {303, 19},
                                                                         {304, 5},
                                                                         {305, 29},
                                                                         {306, 5},
                                                                         {307, 20},
                                                                         {308, 5},
                                                                         {309, 41},
                                                                         {403, 2},
                                                                         {404, 5},
                                                                         {405, 29},
                                                                         {406, 5},
                                                                         {407, 1}});
        QVERIFY(f.program.state.marks.isChecked(items::mnuExtrasOtionenAusschlüsse));
        QVERIFY2(values.size() >= 3, qPrintable(QString::number(values.size())));
        QCOMPARE(values.last(), 100);
        QCOMPARE(hiddenAt, QList<int>());
        QVERIFY(!bar->isVisible());

        bar->reset();
        values.clear();
        hiddenAt.clear();
        f.prompts.yesNoAnswers.enqueue(true);
        f.trigger(items::mnuExtrasAusschlüsse);
        QVERIFY2(values.size() >= 3, qPrintable(f.prompts.texts().join('\n')));
        QCOMPARE(values.first(), 0);
        QCOMPARE(values.last(), 100);
        QCOMPARE(hiddenAt, QList<int>());
        QVERIFY(!bar->isVisible());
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
