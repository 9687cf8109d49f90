// The two occupancy list windows: what they show, their guards, and opening them from the menu.
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

#include "app/windowplacement.h"
#include "compiler/outputsfixture.h"
#include "gui/support/listtexts.h"
#include "gui/support/shellfixture.h"
#include "layoutfile/layoutdatabase.h"
#include "occupancy/occupancylistwindows.h"
#include "support/scriptedprompts.h"

using namespace korvat;
using korvat::test::itemTexts;
using korvat::test::LayoutFixture;

namespace {

const QString kEilzug = QStringLiteral("Eilzug (E), BR 24, Eilzugwagen");
const QString kGueterzug = QStringLiteral("Güterzug (G), BR 50, Kesselwagen");
const QString kNahverkehr = QStringLiteral("Nahverkehrszug (N), V 100, Silberlinge");

const QString kHeading = QStringLiteral(
    "belegtes Gleis vom Gleisbild     Charakterisierung des Zuges (Zugart, Lok, Wagen)");
const QString kStandardCaption =
    QStringLiteral("Anzeige der Standardbelegung für Züge auf den belegten Gleise vom Gleisbild ");
const QString kCurrentCaption =
    QStringLiteral("Anzeige der Züge auf den belegten Gleise vom Gleisbild ");

QString guardMessage(const QString& name) {
    return QStringLiteral("Bitte erst eine Anlagendatei laden, dann '%1' neu starten!").arg(name);
}

// Three trains, two of them with a standard track; on the layout now the goods train stands on
// both cells of a siding and the local train on an approach section.
bool addOccupancy(LayoutDatabase& db) {
    const QList<QPair<QString, QString>> trains = {{kEilzug, "überwachtes Gleis Nr. 1"},
                                                   {kGueterzug, "Abstellgleis Nr. 2"},
                                                   {kNahverkehr, " "}};
    QList<Row> rows;
    for (const auto& [train, track] : trains) {
        Row row = LayoutDatabase::newRow(tables::Zugdef);
        const QString n = QString::number(rows.size() + 1);
        row.set(u"ZugNr", "Zug " + n).set(u"ZugArt", train).set(u"GleisNr", track);
        row.set(u"LokNr", "Lok " + n).set(u"km_h", 100).set(u"Decod", 3).set(u"Fahrstufe", 28);
        row.set(u"Richtung", 0)
            .set(u"Bild", QStringLiteral("C:\\Programme\\Korvat4W\\KORVAT0.bmp"));
        rows << row;
    }
    if (!db.append(rows))
        return false;
    struct Cell {
        int xy;
        const char* art;
        int artNr;
        QString train;
    };
    const QList<Cell> cells = {{2001, "Abstellgleis", 2, kGueterzug},
                               {2002, "Abstellgleis", 2, kGueterzug},
                               {2003, "Prellbock", 0, " "},
                               {2101, "überwachtes Gleis", 3, kNahverkehr}};
    for (const Cell& cell : cells) {
        Row row = LayoutDatabase::newRow(tables::Gleisbild);
        row.set(u"xyIndex", cell.xy).set(u"Bildnr", 1).set(u"Art", QString::fromUtf8(cell.art));
        row.set(u"ArtNr", cell.artNr).set(u"SigBelegung", " ").set(u"ZugBelegung", cell.train);
        if (!db.append(row))
            return false;
    }
    return true;
}

const QStringList kStandardLines = {"überwachtes Gleis Nr. 1\t" + kEilzug,
                                    "Abstellgleis Nr. 2\t\t" + kGueterzug};
const QStringList kCurrentLines = {"Abstellgleis Nr. 2\t\t" + kGueterzug,
                                   "überwachtes Gleis Nr. 3\t" + kNahverkehr};

std::unique_ptr<TableListWindow> makeWindow(const QString& name, AppState& state,
                                            LayoutDatabase& db, UserPrompts& prompts) {
    if (name == u"GleisbelListe")
        return std::make_unique<GleisbelListeWindow>(state, db, prompts);
    return std::make_unique<AktGleisbelListeWindow>(state, db, prompts);
}

}  // namespace

class TestOccupancyListWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showTheOccupancy_data() {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("standard") << "GleisbelListe" << kStandardCaption << kStandardLines;
        QTest::newRow("current") << "aktGleisbelListe" << kCurrentCaption << kCurrentLines;
    }
    void showTheOccupancy() {
        QFETCH(QString, windowName);
        LayoutFixture layout;
        QVERIFY(addOccupancy(layout.db));
        AppState state;
        layout.markLoaded(state);
        test::ScriptedPrompts prompts;
        const auto window = makeWindow(windowName, state, layout.db, prompts);
        QVERIFY(window->isLoaded());
        QCOMPARE(prompts.texts(), QStringList());
        QCOMPARE(window->objectName(), windowName);
        QTEST(window->windowTitle(), "caption");
        auto* heading = window->findChild<QLabel*>(QStringLiteral("Überschrift2"));
        QVERIFY(heading);
        QCOMPARE(heading->text(), kHeading);
        auto* list = window->findChild<QListWidget*>(QStringLiteral("GleisListe"));
        QVERIFY(list);
        QTEST(itemTexts(list), "lines");

        // Every train stands under the heading of the trains, a siding's as well.
        window->resize(625, 267);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->fieldLeft(0), window->headingLeft(0));
        QCOMPARE(window->fieldLeft(1), window->headingLeft(1));
        QCOMPARE(window->fieldLeft(2), window->headingLeft(1));

        auto* close = window->findChild<QPushButton*>(QStringLiteral("Schließen"));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("Schließen"));
        close->click();
        QVERIFY(!window->isVisible());
    }

    // The windows' own load names both lists alike.
    void loadRefusesWithoutALoadedLayout_data() {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("anlagendatei");
        QTest::addColumn<QString>("captionSuffix");
        QTest::newRow("standard, nothing opened") << "GleisbelListe"
                                                  << ""
                                                  << "";
        QTest::newRow("standard, closed layout") << "GleisbelListe"
                                                 << " "
                                                 << "";
        QTest::newRow("current, nothing opened") << "aktGleisbelListe"
                                                 << ""
                                                 << "";
        QTest::newRow("current, new layout") << "aktGleisbelListe"
                                             << "<file>"
                                             << " - neue Datei";
    }
    void loadRefusesWithoutALoadedLayout() {
        QFETCH(QString, windowName);
        QFETCH(QString, anlagendatei);
        QFETCH(QString, captionSuffix);
        LayoutFixture layout;
        QVERIFY(addOccupancy(layout.db));
        AppState state;
        state.Anlagendatei = anlagendatei.replace(QStringLiteral("<file>"), layout.path());
        state.diagramVisible = true;
        state.setCaptionSuffix(captionSuffix);
        test::ScriptedPrompts prompts;
        const auto window = makeWindow(windowName, state, layout.db, prompts);
        QVERIFY(!window->isLoaded());
        QVERIFY(!window->isVisible());
        QCOMPARE(prompts.texts(), QStringList{guardMessage("Gleisbelegungsanzeige")});
        QCOMPARE(window->findChild<QListWidget*>(QStringLiteral("GleisListe"))->count(), 0);
    }

    // The menu items name the standard list apart and open no window.
    void menuRefusesWithoutALoadedLayout_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<bool>("newLayout");
        QTest::addColumn<QString>("message");
        QTest::newRow("standard, nothing opened")
            << items::mnuViewGleisbelegung << "GleisbelListe" << false
            << guardMessage("Standardgleisbelegungsanzeige");
        QTest::newRow("standard, new layout")
            << items::mnuViewGleisbelegung << "GleisbelListe" << true
            << guardMessage("Standardgleisbelegungsanzeige");
        QTest::newRow("current, nothing opened")
            << items::mnuViewaktGleisbelegung << "aktGleisbelListe" << false
            << guardMessage("Gleisbelegungsanzeige");
        QTest::newRow("current, new layout") << items::mnuViewaktGleisbelegung << "aktGleisbelListe"
                                             << true << guardMessage("Gleisbelegungsanzeige");
    }
    void menuRefusesWithoutALoadedLayout() {
        QFETCH(QString, item);
        QFETCH(QString, windowName);
        QFETCH(bool, newLayout);
        test::ShellFixture f;
        if (newLayout)
            f.choose(3);
        f.prompts.shown.clear();
        f.trigger(item);
        QFETCH(QString, message);
        QCOMPARE(f.prompts.texts(), QStringList{message});
        for (const QWidget* w : f.window.findChildren<QWidget*>(windowName))
            QVERIFY(!w->isVisible());
    }

    // The menu items open the windows in the main window's document area, one of each, at their
    // place and with a fixed border.
    void openFromTheMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("shot");
        QTest::newRow("standard") << items::mnuViewGleisbelegung << "GleisbelListe"
                                  << kStandardLines << "gleisbelliste.png";
        QTest::newRow("current") << items::mnuViewaktGleisbelegung << "aktGleisbelListe"
                                 << kCurrentLines << "aktgleisbelliste.png";
    }
    void openFromTheMenu() {
        QFETCH(QString, item);
        QFETCH(QString, windowName);
        QTemporaryDir dir;
        test::ShellFixture f;
        f.window.resize(1600, 1000);
        f.saveLayout(dir.filePath(QStringLiteral("belegung.MDB")), {{305, 17}, {306, 1}});
        QVERIFY(addOccupancy(f.program.db));
        f.prompts.shown.clear();
        f.trigger(item);
        f.trigger(item);  // a second time replaces the first window
        QCOMPARE(f.prompts.texts(), QStringList());
        QList<QWidget*> shown;
        for (QWidget* w : f.window.findChildren<QWidget*>(windowName)) {
            if (w->isVisible())
                shown << w;
        }
        QCOMPARE(shown.size(), 1);
        auto* frame = qobject_cast<QMdiSubWindow*>(shown.first()->parentWidget());
        QVERIFY(frame);
        QVERIFY(!(frame->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(frame->minimumSize(), frame->maximumSize());
        const QRect place = twipsToPixels(placements::GleisbelListe);
        QCOMPARE(frame->pos(), place.topLeft());
        auto* list = shown.first()->findChild<QListWidget*>(QStringLiteral("GleisListe"));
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

QTEST_MAIN(TestOccupancyListWindows)
#include "test_occupancylistwindows.moc"
