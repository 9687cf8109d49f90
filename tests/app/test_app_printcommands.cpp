// The print commands of the file menu: when they stay silent, the printer dialog, and what an
// accepted print puts on the chosen printer.
#include <QtTest>

#include "app/program.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "diagram/gridgeometry.h"
#include "support/brokentable.h"
#include "support/fakeclock.h"
#include "support/recordingprinter.h"
#include "support/recordingview.h"
#include "support/savedstation.h"
#include "support/scriptedprompts.h"

using namespace korvat;
using namespace korvat::test;

namespace {

struct Fixture {
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    Program program{prompts, clock, settings};
    RecordingView view;
    RecordingPrinter printer;

    Fixture() {
        program.attachView(&view);
        program.resetForStart();
        prompts.printer = &printer;
    }
    void open(const QString& path) {
        prompts.fileNames.enqueue(path);
        prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
        if (program.startChoice(StartChoice::OperateLayout) != StartOutcome::Started)
            qFatal("layout not opened");
        prompts.shown.clear();
        view.log.clear();
    }
    bool printedNothing() const { return printer.texts.isEmpty() && printer.lines.isEmpty(); }
};

const QStringList kPrintItems{items::mnuFilePrintGleisbild, items::mnuFilePrintInOut,
                              items::mnuFilePrintStandard, items::mnuFilePrintZüge,
                              items::mnuFilePrintLok};
// The preview of each print, in the same order.
const QStringList kPreviewItems{items::mnuFilePreviewGleisbild, items::mnuFilePreviewInOut,
                                items::mnuFilePreviewStandard, items::mnuFilePreviewZüge,
                                items::mnuFilePreviewLok};

}  // namespace

class TestAppPrintCommands : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_station;

private Q_SLOTS:
    void initTestCase() { m_station = savedStation(m_dir.filePath(QStringLiteral("bahnhof.MDB"))); }

    void staysSilentWithoutAShownLayout_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("condition");
        for (const QString& item : kPrintItems + kPreviewItems) {
            for (const char* condition :
                 {"no layout", "new layout", "diagram hidden", "no active window"})
                QTest::addRow("%s, %s", qPrintable(item), condition) << item << condition;
        }
    }
    void staysSilentWithoutAShownLayout() {
        QFETCH(QString, item);
        QFETCH(QString, condition);
        Fixture f;
        if (condition != QLatin1String("no layout"))
            f.open(m_station);
        if (condition == QLatin1String("new layout"))
            f.program.state.Anlagendatei = QStringLiteral(" ");
        if (condition == QLatin1String("diagram hidden"))
            f.program.state.diagramVisible = false;
        if (condition == QLatin1String("no active window"))
            f.view.activeChildWindow = false;
        f.prompts.printerAnswers.enqueue(true);
        QVERIFY(f.program.runMenuItem(item));
        QVERIFY(f.prompts.shown.isEmpty());
        QVERIFY(f.view.log.isEmpty());
        QVERIFY(f.printedNothing());
    }

    void cancelledDialogPrintsNothing_data() {
        QTest::addColumn<QString>("item");
        for (const QString& item : kPrintItems) QTest::newRow(qPrintable(item)) << item;
    }
    void cancelledDialogPrintsNothing() {
        QFETCH(QString, item);
        Fixture f;
        f.open(m_station);
        f.prompts.printerAnswers.enqueue(false);
        QVERIFY(f.program.runMenuItem(item));
        QCOMPARE(f.prompts.shown.size(), 1);
        QCOMPARE(f.prompts.shown[0].kind, QStringLiteral("printer"));
        QCOMPARE(f.prompts.shown[0].title, QStringLiteral("Drucken"));
        QVERIFY(f.printedNothing());
    }

    // The open layout's tables, its path and the clock's day go onto the chosen printer.
    void acceptedPrintGoesOntoThePrinter_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("landscapeFirst");
        QTest::addColumn<QString>("mark");  // a text the print must hold
        QTest::newRow("wiring") << items::mnuFilePrintInOut << 2 << true << "W1";
        QTest::newRow("standard occupancy") << items::mnuFilePrintStandard << 2 << true << "G1";
        QTest::newRow("trains") << items::mnuFilePrintZüge << 1 << false << "Zug Nr.";
        QTest::newRow("locomotives") << items::mnuFilePrintLok << 1 << false << "Lok Nr.";
    }
    void acceptedPrintGoesOntoThePrinter() {
        QFETCH(QString, item);
        QFETCH(int, pages);
        QFETCH(bool, landscapeFirst);
        QFETCH(QString, mark);
        Fixture f;
        f.open(m_station);
        f.clock.date = QDate(2026, 11, 2);
        f.prompts.printerAnswers.enqueue(true);
        QVERIFY(f.program.runMenuItem(item));
        QCOMPARE(f.printer.pages(), pages);
        QCOMPARE(f.printer.orientations.first(),
                 landscapeFirst ? PageOrientation::Landscape : PageOrientation::Portrait);
        QVERIFY2(f.printer.find(mark, 1), qPrintable(f.printer.textsOf(1).join('|')));
        QVERIFY(f.printer.find(m_station + ", 02.11.2026,           Seite 1"));
    }

    // "Seitenansicht" shows the pages the printer would get, without the printer dialog.
    void previewShowsThePagesOfThePrint_data() {
        QTest::addColumn<int>("kind");
        for (int k = 0; k < kPrintItems.size(); ++k)
            QTest::newRow(qPrintable(kPreviewItems[k])) << k;
    }
    void previewShowsThePagesOfThePrint() {
        QFETCH(int, kind);
        Fixture printed;
        printed.open(m_station);
        printed.prompts.printerAnswers.enqueue(true);
        QVERIFY(printed.program.runMenuItem(kPrintItems[kind]));

        Fixture f;
        f.open(m_station);
        QVERIFY(f.program.runMenuItem(kPreviewItems[kind]));
        QCOMPARE(f.prompts.shown.size(), 1);
        QCOMPARE(f.prompts.shown[0].kind, QStringLiteral("preview"));
        QCOMPARE(f.prompts.shown[0].title, QStringLiteral("Seitenansicht"));
        QCOMPARE(f.printer.pages(), printed.printer.pages());
        QCOMPARE(f.printer.orientations, printed.printer.orientations);
        for (int page = 1; page <= f.printer.pages(); ++page)
            QCOMPARE(f.printer.textsOf(page), printed.printer.textsOf(page));
        QCOMPARE(f.printer.picture(), printed.printer.picture());
    }

    // A table that cannot be read is reported; nothing goes onto the printer, no dialog opens.
    void unreadableTableIsReportedAndNothingPrinted_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("table");
        QTest::newRow("wiring") << items::mnuFilePrintInOut << tables::IN_OUT;
        QTest::newRow("standard occupancy") << items::mnuFilePrintStandard << tables::Zugdef;
        QTest::newRow("trains") << items::mnuFilePrintZüge << tables::Zugdef;
        QTest::newRow("locomotives") << items::mnuFilePrintLok << tables::Zugdef;
    }
    void unreadableTableIsReportedAndNothingPrinted() {
        QFETCH(QString, item);
        QFETCH(QString, table);
        const QString path = m_dir.filePath(QStringLiteral("unlesbar.MDB"));
        QFile::remove(path);
        QVERIFY(QFile::copy(m_station, path));
        Fixture f;
        f.open(path);
        breakTable(path, table);
        QVERIFY(f.program.runMenuItem(item));
        QCOMPARE(f.prompts.shown.size(), 1);
        QCOMPARE(f.prompts.shown[0].title, QStringLiteral("Laufzeitfehler"));
        QVERIFY(f.printedNothing());
    }

    // What the diagram shows now, with a route set on it, is what is printed.
    void diagramPrintShowsTheDiagramAsItIsNow() {
        Fixture f;
        f.open(m_station);
        constexpr int kCell = 2010;
        f.program.grid.setTag(kCell, 5);
        f.program.grid.setPicture(kCell, {5, PictureKind::BilderPicture});
        f.prompts.printerAnswers.enqueue(true);
        QVERIFY(f.program.runMenuItem(items::mnuFilePrintGleisbild));
        QCOMPARE(f.prompts.shown.size(), 1);
        QCOMPARE(f.printer.pages(), 1);
        QCOMPARE(f.printer.orientations.first(), PageOrientation::Landscape);
        const QImage page = f.printer.picture();
        const QSize grid = gridPixelSize();
        const QSizeF twips = f.printer.pageSize();
        const double scale = qMin(twips.width() / grid.width(), twips.height() / grid.height()) /
                             RecordingPrinter::pixelTwips;
        const QRect cell = cellRect(kCell);
        const QColor route = defaultTileColours().route;
        int green = 0;
        for (int y = int(cell.top() * scale); y < int((cell.bottom() + 1) * scale); ++y)
            for (int x = int(cell.left() * scale); x < int((cell.right() + 1) * scale); ++x)
                green += page.pixelColor(x, y) == route ? 1 : 0;
        QVERIFY(green > 0);
    }

    // The page setup needs no layout.
    void pageSetupChoosesThePrinter() {
        Fixture f;
        QVERIFY(f.program.runMenuItem(items::mnuFilePageSetup));
        QCOMPARE(f.prompts.shown.size(), 1);
        QCOMPARE(f.prompts.shown[0].kind, QStringLiteral("pagesetup"));
        QCOMPARE(f.prompts.shown[0].title, QStringLiteral("Seite einrichten"));
        QVERIFY(f.printedNothing());
    }
};

QTEST_MAIN(TestAppPrintCommands)
#include "test_app_printcommands.moc"
