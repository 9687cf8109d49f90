/*
 * Tests the route list and the output list at two levels: first the functions that turn a layout
 * database into text lines, then the two list windows that show those lines. Each test builds its
 * own LayoutFixture, adds routes or output cells to it, and for the windows marks the layout as
 * loaded in an AppState. Both windows are built and checked through the TableListWindow base, so
 * one test body serves both. The checks cover the window's title, heading and list content, the
 * placing of each value under its heading word, horizontal scrolling, closing, and the refusal
 * when no layout is loaded. Messages go to ScriptedPrompts, so no dialog appears and the tests can
 * read what was said.
 */
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "compiler/fahrstrlistewindow.h"
#include "compiler/inoutlist.h"
#include "compiler/inoutlistewindow.h"
#include "compiler/outputsfixture.h"
#include "compiler/outputtable.h"
#include "compiler/routelist.h"
#include "gui/support/listtexts.h"
#include "support/scriptedprompts.h"

using namespace korvat;
using korvat::test::itemTexts;
using korvat::test::LayoutFixture;

namespace {
// The expected lines show this 151-dash line after each route's group of cells, and the 199-dash
// line before each element's group of outputs.
const QString kRouteSeparator(151, QLatin1Char('-'));
const QString kOutputSeparator(199, QLatin1Char('-'));

// Adds two elements with index numbers 1203 and 305 and has IN_OUT_Erstell assign their outputs,
// answering any prompts from the script. The expected lines below give each element two outputs,
// so these two cells become outputs 1 to 4.
void addOutputs(LayoutFixture& layout) {
    layout.addCell(1203, 17, QStringLiteral("Weiche"), 1);
    layout.addCell(305, 25, QStringLiteral("Hauptsignal"), 1);
    test::ScriptedPrompts prompts;
    QVERIFY(IN_OUT_Erstell(layout.db, QStringLiteral("R"), prompts, nullptr));
}
}  // namespace

class TestListWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty layout yields success with no lines. Each route then gives one line per cell,
    // padded number first, with the first cell named AnfangsHauptsignal, the last EndHauptsignal
    // and middle cells a single space. For example, "Zugfahrstr 1: 101 102 103" gives three lines
    // and then the separator.
    void routeLines() {
        LayoutFixture layout;
        QStringList lines;
        QVERIFY(routeListLines(layout.db, &lines, nullptr));
        QVERIFY(lines.isEmpty());

        layout.addRoutes({"Zugfahrstr 1: 101 102 103", "Rangierweg 4: 201 202"});
        QVERIFY(routeListLines(layout.db, &lines, nullptr));
        QCOMPARE(lines,
                 QStringList({"    1\tZugfahrstr\t101\tAnfangsHauptsignal Nr. 1",
                              "    1\tZugfahrstr\t102\t ",
                              "    1\tZugfahrstr\t103\tEndHauptsignal Nr. 2", kRouteSeparator,
                              "    4\tRangierweg\t201\tAnfangsHauptsignal Nr. 1",
                              "    4\tRangierweg\t202\tEndHauptsignal Nr. 2", kRouteSeparator}));
    }

    // With no elements, the function still succeeds and yields nothing. The Weiche at 1203 takes
    // outputs 1 and 2 and the Hauptsignal at 305 takes 3 and 4. Only the first line of each pair
    // carries the index and the name. The second leaves the index column empty and names only the
    // other position.
    void inOutLines() {
        LayoutFixture layout;
        QStringList lines;
        QVERIFY(inOutListLines(layout.db, &lines, nullptr));
        QVERIFY(lines.isEmpty());

        addOutputs(layout);
        QVERIFY(inOutListLines(layout.db, &lines, nullptr));
        QCOMPARE(lines, QStringList({kOutputSeparator,
                                     "1\t1\t5\t\t1\t0\t1203\tWeiche Nr. 1, gerader Strang",
                                     "2\t1\t5\t\t1\t1\t\t\tabzweigender Strang", kOutputSeparator,
                                     "3\t1\t6\t\t2\t0\t305\tHauptsignal Nr. 1, Fahrt frei",
                                     "4\t1\t6\t\t2\t1\t\t\tHalt"}));
    }

    // Pairs each window's object name with the name of its list widget, the expected window title
    // and the heading label text.
    void windowsShowTheLines_data() {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heading");
        QTest::newRow("routes")
            << "FahrstrListe"
            << "Fahrstraßen"
            << "Anzeige der Fahrstraßen und Rangierwege für Ihre Modellbahn"
            << "Nummer   Art der Fahrstr       Index(x, y)   Name der Anfangs- und Endpunkte";
        QTest::newRow("outputs")
            << "IN_OUT_Liste"
            << "Ausgang"
            << "Belegung der Ausgänge Ihrer Schnittstellenkarte zum Anschluß der Weichen, "
               "Signale und Gleise"
            << "Nummer  Decoder   Ausgang   DecoderAusgang   Stellung    Index(x, y)   "
               "Bezeichnung des Elementes und zugehörige Schaltstellung";
    }
    // Because the state is marked loaded, the window fills itself while it is constructed, without
    // prompting. Its list must hold exactly what the line function yields for the same database.
    // The Schließen button must then hide it again.
    void windowsShowTheLines() {
        QFETCH(QString, windowName);
        QFETCH(QString, listName);
        LayoutFixture layout;
        layout.addRoutes({"Zugfahrstr 1: 101 102 103"});
        addOutputs(layout);
        AppState state;
        layout.markLoaded(state);
        test::ScriptedPrompts prompts;
        std::unique_ptr<TableListWindow> window;
        QStringList expected;
        // A u"" literal compares directly with a QString, so no QStringLiteral is needed here.
        if (windowName == u"FahrstrListe") {
            window = std::make_unique<FahrstrListeWindow>(state, layout.db, prompts);
            QVERIFY(routeListLines(layout.db, &expected, nullptr));
        } else {
            window = std::make_unique<InOutListeWindow>(state, layout.db, prompts);
            QVERIFY(inOutListLines(layout.db, &expected, nullptr));
        }
        QVERIFY(window->isLoaded());
        QVERIFY(prompts.shown.isEmpty());
        QCOMPARE(window->objectName(), windowName);
        QTEST(window->windowTitle(), "caption");
        auto* heading = window->findChild<QLabel*>(QStringLiteral("Überschrift"));
        QVERIFY(heading);
        QTEST(heading->text(), "heading");
        auto* list = window->findChild<QListWidget*>(listName);
        QVERIFY(list);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(itemTexts(list), expected);

        window->show();
        QVERIFY(window->isVisible());
        auto* close = window->findChild<QPushButton*>(QStringLiteral("Schließen"));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("Schließen"));
        close->click();
        QVERIFY(!window->isVisible());
    }

    // Each value is drawn where the word of its heading begins, whatever the font.
    void valuesStandUnderTheirHeadings_data() {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("headingWord");
        QTest::newRow("routes: number") << "FahrstrListe" << 0 << "Nummer";
        QTest::newRow("routes: kind") << "FahrstrListe" << 1 << "Art der Fahrstr";
        QTest::newRow("routes: cell") << "FahrstrListe" << 2 << "Index(x, y)";
        QTest::newRow("routes: name") << "FahrstrListe" << 3 << "Name der Anfangs-";
        QTest::newRow("outputs: number") << "IN_OUT_Liste" << 0 << "Nummer";
        QTest::newRow("outputs: decoder") << "IN_OUT_Liste" << 1 << "Decoder";
        QTest::newRow("outputs: output") << "IN_OUT_Liste" << 2 << "Ausgang";
        QTest::newRow("outputs: decoder output") << "IN_OUT_Liste" << 4 << "DecoderAusgang";
        QTest::newRow("outputs: position") << "IN_OUT_Liste" << 5 << "Stellung";
        QTest::newRow("outputs: cell") << "IN_OUT_Liste" << 6 << "Index(x, y)";
        QTest::newRow("outputs: name") << "IN_OUT_Liste" << 7 << "Bezeichnung";
    }
    // The expected left edge is computed in window coordinates: the left of the heading label's
    // contents plus the pixel width of the heading text before the word. fieldLeft must match it
    // exactly, so the check holds for whatever font the platform uses.
    void valuesStandUnderTheirHeadings() {
        QFETCH(QString, windowName);
        QFETCH(int, field);
        QFETCH(QString, headingWord);
        LayoutFixture layout;
        layout.addRoutes({"Zugfahrstr 1: 101 102 103"});
        addOutputs(layout);
        AppState state;
        layout.markLoaded(state);
        test::ScriptedPrompts prompts;
        std::unique_ptr<TableListWindow> window;
        if (windowName == u"FahrstrListe")
            window = std::make_unique<FahrstrListeWindow>(state, layout.db, prompts);
        else
            window = std::make_unique<InOutListeWindow>(state, layout.db, prompts);
        window->resize(1200, 400);
        window->show();
        // Processing events lets the layout give the label its final position before it is
        // measured.
        QApplication::processEvents();
        auto* heading = window->findChild<QLabel*>(QStringLiteral("Überschrift"));
        QVERIFY(heading);
        const int at = heading->text().indexOf(headingWord);
        QVERIFY(at >= 0);
        const int wordLeft = heading->mapTo(window.get(), heading->contentsRect().topLeft()).x() +
                             heading->fontMetrics().horizontalAdvance(heading->text().left(at));
        QCOMPARE(window->fieldLeft(field), wordLeft);
    }

    // A window narrower than its heading scrolls the heading along with the list, so the
    // values keep standing under their headings.
    void headingScrollsWithTheList() {
        LayoutFixture layout;
        layout.addRoutes({"Zugfahrstr 1: 101 102 103"});
        addOutputs(layout);
        AppState state;
        layout.markLoaded(state);
        test::ScriptedPrompts prompts;
        InOutListeWindow window(state, layout.db, prompts);
        window.resize(300, 300);
        window.show();
        QApplication::processEvents();
        auto* heading = window.findChild<QLabel*>(QStringLiteral("Überschrift"));
        auto* list = window.findChild<QListWidget*>(QStringLiteral("Ausgang"));
        QVERIFY(heading && list);
        QVERIFY(window.width() < heading->sizeHint().width());
        QScrollBar* bar = list->horizontalScrollBar();
        QVERIFY(bar->maximum() > 40);
        const int before = heading->mapTo(&window, QPoint(0, 0)).x();
        const int field = window.fieldLeft(7);
        bar->setValue(40);
        QApplication::processEvents();
        QCOMPARE(heading->mapTo(&window, QPoint(0, 0)).x(), before - 40);
        // Where a field stands is told for the list at its left end, scrolled or not.
        QCOMPARE(window.fieldLeft(7), field);
    }

    // Inside a QMdiArea the window lives in a QMdiSubWindow frame. The Schließen button must hide
    // that frame, not just the widget inside it.
    void closeButtonClosesTheDocumentFrame() {
        LayoutFixture layout;
        layout.addRoutes({"Zugfahrstr 1: 101 102 103"});
        AppState state;
        layout.markLoaded(state);
        test::ScriptedPrompts prompts;
        QMdiArea area;
        auto* window = new FahrstrListeWindow(state, layout.db, prompts);
        QMdiSubWindow* frame = area.addSubWindow(window);
        area.show();
        frame->show();
        QVERIFY(frame->isVisible());
        window->findChild<QPushButton*>(QStringLiteral("Schließen"))->click();
        QVERIFY(!frame->isVisible());
    }

    void guardRefusesWithoutALoadedLayout_data() {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("anlagendatei");
        QTest::addColumn<QString>("captionSuffix");
        QTest::addColumn<QString>("message");
        const QString routes = QStringLiteral(
            "Bitte erst eine Anlagendatei laden, dann 'Fahrstraßenanzeige' neu "
            "starten!");
        const QString outputs = QStringLiteral(
            "Bitte erst eine Anlagendatei laden, dann 'IN/OUT-Anzeige' neu starten!");
        QTest::newRow("routes, nothing opened") << "FahrstrListe"
                                                << ""
                                                << "" << routes;
        QTest::newRow("routes, new layout") << "FahrstrListe"
                                            << "<file>"
                                            << " - neue Datei" << routes;
        QTest::newRow("outputs, nothing opened") << "IN_OUT_Liste"
                                                 << ""
                                                 << "" << outputs;
        QTest::newRow("outputs, closed layout") << "IN_OUT_Liste"
                                                << " "
                                                << "" << outputs;
        QTest::newRow("outputs, new layout") << "IN_OUT_Liste"
                                             << "<file>"
                                             << " - neue Datei" << outputs;
    }
    // markLoaded is not called here, so although the database holds routes and outputs, the state
    // never counts as loaded. The window must refuse in its constructor: it must not be loaded,
    // must not show itself, must give exactly one message and must leave every list empty.
    void guardRefusesWithoutALoadedLayout() {
        QFETCH(QString, windowName);
        QFETCH(QString, anlagendatei);
        QFETCH(QString, captionSuffix);
        QFETCH(QString, message);
        LayoutFixture layout;
        layout.addRoutes({"Zugfahrstr 1: 101 102 103"});
        addOutputs(layout);
        AppState state;
        state.Anlagendatei = anlagendatei.replace(QStringLiteral("<file>"), layout.path());
        state.diagramVisible = true;
        state.setCaptionSuffix(captionSuffix);
        test::ScriptedPrompts prompts;
        std::unique_ptr<TableListWindow> window;
        if (windowName == u"FahrstrListe")
            window = std::make_unique<FahrstrListeWindow>(state, layout.db, prompts);
        else
            window = std::make_unique<InOutListeWindow>(state, layout.db, prompts);
        QVERIFY(!window->isLoaded());
        QVERIFY(!window->isVisible());
        QCOMPARE(prompts.texts(), QStringList{message});
        for (const QListWidget* list : window->findChildren<QListWidget*>())
            QCOMPARE(list->count(), 0);
    }
};

QTEST_MAIN(TestListWindows)
#include "test_listwindows.moc"
