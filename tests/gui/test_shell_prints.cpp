// The prints through the main window: the items of Datei > Drucken, the page setup and the
// toolbar button "Drucken" are there to be chosen and reach the printer dialog.
#include <QtTest>

#include "base/menuitems.h"
#include "gui/support/shellfixture.h"
#include "support/recordingprinter.h"
#include "support/savedstation.h"

using namespace korvat;
using namespace korvat::test;

class TestShellPrints : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { qputenv("KORVAT4W_USER_DIR", m_dir.filePath("user").toLocal8Bit()); }

    void printItemsAndButtonCanBeChosen() {
        ShellFixture f;
        for (const QString& item :
             {items::mnuFilePageSetup, items::mnuFilePrintGleisbild, items::mnuFilePrintInOut,
              items::mnuFilePrintStandard, items::mnuFilePrintZüge, items::mnuFilePrintLok,
              items::mnuFilePreviewGleisbild, items::mnuFilePreviewInOut,
              items::mnuFilePreviewStandard, items::mnuFilePreviewZüge, items::mnuFilePreviewLok}) {
            QAction* action = f.window.action(item);
            QVERIFY2(action && action->isEnabled() && action->isVisible(), qPrintable(item));
        }
        auto* button = f.window.findChild<QAction*>(QStringLiteral("tbDrucken"));
        QVERIFY(button && button->isEnabled());
    }

    // Before a layout is open the button does nothing; with the diagram shown it prints it.
    void toolbarButtonPrintsTheDiagram() {
        const QString layout = savedStation(m_dir.filePath(QStringLiteral("bahnhof.MDB")));
        ShellFixture f;
        RecordingPrinter printer;
        f.prompts.printer = &printer;
        auto* button = f.window.findChild<QAction*>(QStringLiteral("tbDrucken"));
        button->trigger();
        QVERIFY(f.prompts.shown.isEmpty());

        f.prompts.fileNames.enqueue(layout);
        f.prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
        f.choose(5);
        QVERIFY(f.program.state.diagramVisible);
        f.prompts.shown.clear();
        f.prompts.printerAnswers.enqueue(true);
        button->trigger();
        QCOMPARE(f.prompts.shown.size(), 1);
        QCOMPARE(f.prompts.shown[0].kind, QStringLiteral("printer"));
        QCOMPARE(f.prompts.shown[0].title, QStringLiteral("Drucken"));
        QCOMPARE(printer.pages(), 1);
        QCOMPARE(printer.orientations.first(), PageOrientation::Landscape);
        QVERIFY(!printer.picture().isNull());
    }

    void pageSetupAsksForThePrinter() {
        ShellFixture f;
        f.trigger(items::mnuFilePageSetup);
        QCOMPARE(f.prompts.shown.size(), 1);
        QCOMPARE(f.prompts.shown[0].kind, QStringLiteral("pagesetup"));
        QCOMPARE(f.prompts.shown[0].title, QStringLiteral("Seite einrichten"));
    }
};

QTEST_MAIN(TestShellPrints)
#include "test_shell_prints.moc"
