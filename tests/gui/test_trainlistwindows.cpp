#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

#include "compiler/outputsfixture.h"
#include "gui/support/listtexts.h"
#include "gui/support/shellfixture.h"
#include "layoutfile/layoutdatabase.h"
#include "support/scriptedprompts.h"
#include "trains/trainlistwindows.h"

using namespace korvat;
using korvat::test::itemTexts;
using korvat::test::LayoutFixture;

namespace {

const QString kNoTrains = QStringLiteral("Sie haben noch keine Züge und Loks definiert!");

// Four trains as the definition window writes them; the third has no locomotive of its own.
bool addTrains(LayoutDatabase& db) {
    const QStringList trains = {
        QStringLiteral("Intercity (IC), BR 103, IC-Wagen"),
        QStringLiteral("Eilzug (E), BR 24, Eilzugwagen"),
        QStringLiteral("Güterzug (G), ohne Lok, Kesselwagen"),
        QStringLiteral("Nahverkehrszug (N), V 100, Silberlinge"),
    };
    const QList<int> steps = {28, 14, 28, 128};
    for (int i = 0; i < trains.size(); ++i) {
        Row row = LayoutDatabase::newRow(tables::Zugdef);
        row.set(u"ZugNr", QStringLiteral("Zug %1").arg(i + 1)).set(u"ZugArt", trains.at(i));
        row.set(u"GleisNr", QStringLiteral(" ")).set(u"LokNr", QStringLiteral("Lok %1").arg(i + 1));
        row.set(u"km_h", 120).set(u"Decod", 3 + i).set(u"Fahrstufe", steps.at(i));
        row.set(u"Richtung", 0)
            .set(u"Bild", QStringLiteral("C:\\Programme\\Korvat4W\\KORVAT0.bmp"));
        if (!db.append(row))
            return false;
    }
    return true;
}

const QStringList kTrainLines = {
    "       Zug 1\tIntercity (IC), BR 103, IC-Wagen",
    "       Zug 2\tEilzug (E), BR 24, Eilzugwagen",
    "       Zug 3\tGüterzug (G), ohne Lok, Kesselwagen",
    "       Zug 4\tNahverkehrszug (N), V 100, Silberlinge",
};
const QStringList kLocoLines = {
    "       Lok 1\t3\t28\tBR 103",
    "       Lok 2\t4\t14\tBR 24",
    "       Lok 4\t6\t128\tV 100",
};

std::unique_ptr<TableListWindow> makeWindow(const QString& name, AppState& state,
                                            LayoutDatabase& db, UserPrompts& prompts) {
    if (name == u"Zugliste")
        return std::make_unique<ZuglisteWindow>(state, db, prompts);
    return std::make_unique<LoklisteWindow>(state, db, prompts);
}

}  // namespace

class TestTrainListWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showTheTrains_data() {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("trains")
            << "Zugliste"
            << "List1"
            << "Anzeige der definierten Züge für Ihre Modelleisenbahn"
            << "Zug-Nummer          Charakterisierung des Zuges (Zugart, Lok, Wagen)"
            << kTrainLines;
        QTest::newRow("locomotives")
            << "Lokliste"
            << "Loks"
            << "Lokliste"
            << "Lok-Nummer    Decodernr.   Fahrstufen                  Lokname" << kLocoLines;
    }
    void showTheTrains() {
        QFETCH(QString, windowName);
        QFETCH(QString, listName);
        LayoutFixture layout;
        QVERIFY(addTrains(layout.db));
        AppState state;
        layout.markLoaded(state);
        test::ScriptedPrompts prompts;
        const auto window = makeWindow(windowName, state, layout.db, prompts);
        QVERIFY(window->isLoaded());
        QCOMPARE(prompts.texts(), QStringList());
        QCOMPARE(window->objectName(), windowName);
        QTEST(window->windowTitle(), "caption");
        auto* heading = window->findChild<QLabel*>(QStringLiteral("Überschrift"));
        QVERIFY(heading);
        QTEST(heading->text(), "heading");
        auto* list = window->findChild<QListWidget*>(listName);
        QVERIFY(list);
        QTEST(itemTexts(list), "lines");

        window->show();
        auto* close = window->findChild<QPushButton*>(QStringLiteral("Schließen"));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("Schließen"));
        close->click();
        QVERIFY(!window->isVisible());
    }

    // Only the locomotive list tells the user that there is nothing to list; both still open.
    void emptyTable_data() {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("trains") << "Zugliste" << QStringList();
        QTest::newRow("locomotives") << "Lokliste" << QStringList{kNoTrains};
    }
    void emptyTable() {
        QFETCH(QString, windowName);
        LayoutFixture layout;
        AppState state;
        layout.markLoaded(state);
        test::ScriptedPrompts prompts;
        const auto window = makeWindow(windowName, state, layout.db, prompts);
        QVERIFY(window->isLoaded());
        QTEST(prompts.texts(), "messages");
        for (const QListWidget* list : window->findChildren<QListWidget*>())
            QCOMPARE(list->count(), 0);
    }

    void guardRefusesWithoutALoadedLayout_data() {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("anlagendatei");
        QTest::addColumn<QString>("captionSuffix");
        QTest::addColumn<QString>("message");
        const QString trains = QStringLiteral(
            "Bitte erst eine Anlagendatei laden, dann 'Zuglistenanzeige' neu starten!");
        const QString locos = QStringLiteral(
            "Bitte erst eine Anlagendatei laden, dann 'Loklistenanzeige' neu starten!");
        QTest::newRow("trains, nothing opened") << "Zugliste"
                                                << ""
                                                << "" << trains;
        QTest::newRow("trains, new layout") << "Zugliste"
                                            << "<file>"
                                            << " - neue Datei" << trains;
        QTest::newRow("locomotives, nothing opened") << "Lokliste"
                                                     << ""
                                                     << "" << locos;
        QTest::newRow("locomotives, closed layout") << "Lokliste"
                                                    << " "
                                                    << "" << locos;
        QTest::newRow("locomotives, new layout") << "Lokliste"
                                                 << "<file>"
                                                 << " - neue Datei" << locos;
    }
    void guardRefusesWithoutALoadedLayout() {
        QFETCH(QString, windowName);
        QFETCH(QString, anlagendatei);
        QFETCH(QString, captionSuffix);
        LayoutFixture layout;
        QVERIFY(addTrains(layout.db));
        AppState state;
        state.Anlagendatei = anlagendatei.replace(QStringLiteral("<file>"), layout.path());
        state.diagramVisible = true;
        state.setCaptionSuffix(captionSuffix);
        test::ScriptedPrompts prompts;
        const auto window = makeWindow(windowName, state, layout.db, prompts);
        QVERIFY(!window->isLoaded());
        QVERIFY(!window->isVisible());
        QFETCH(QString, message);
        QCOMPARE(prompts.texts(), QStringList{message});
        for (const QListWidget* list : window->findChildren<QListWidget*>())
            QCOMPARE(list->count(), 0);
    }

    // The menu items open the windows in the main window's document area, one of each.
    void openFromTheMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("shot");
        QTest::newRow("trains") << items::mnuViewZugdefinition << "Zugliste"
                                << "List1" << kTrainLines << "zugliste.png";
        QTest::newRow("locomotives") << items::mnuViewLokdefinition << "Lokliste"
                                     << "Loks" << kLocoLines << "lokliste.png";
    }
    void openFromTheMenu() {
        QFETCH(QString, item);
        QFETCH(QString, windowName);
        QFETCH(QString, listName);
        QTemporaryDir dir;
        test::ShellFixture f;
        f.window.resize(1600, 1000);
        f.saveLayout(dir.filePath(QStringLiteral("zuege.MDB")), {{305, 17}, {306, 1}});
        QVERIFY(addTrains(f.program.db));
        f.prompts.shown.clear();
        f.trigger(item);
        f.trigger(item);  // a second time replaces the first window
        QCOMPARE(f.prompts.texts(), QStringList());
        const QList<QWidget*> windows =
            f.window.findChildren<QWidget*>(windowName, Qt::FindChildrenRecursively);
        QList<QWidget*> shown;
        for (QWidget* w : windows) {
            if (w->isVisible())
                shown << w;
        }
        QCOMPARE(shown.size(), 1);
        QVERIFY(qobject_cast<QMdiSubWindow*>(shown.first()->parentWidget()));
        auto* list = shown.first()->findChild<QListWidget*>(listName);
        QVERIFY(list);
        QTEST(itemTexts(list), "lines");

        const QString shots = qEnvironmentVariable("KORVAT_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            QFETCH(QString, shot);
            QVERIFY(QTest::qWaitForWindowExposed(&f.window));
            QVERIFY(f.window.grab().save(shots + QLatin1Char('/') + shot));
        }
    }
};

QTEST_MAIN(TestTrainListWindows)
#include "test_trainlistwindows.moc"
