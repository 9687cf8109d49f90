// The two occupancy editors as the user meets them: opened from the menu, a track picked on the
// diagram, a train chosen, lines deleted, and the editor ended or cancelled.
#include <QTemporaryDir>
#include <QtTest>

#include "app/program.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "diagram/tileloading.h"
#include "layoutfile/schema.h"
#include "layoutfile/templatebuilder.h"
#include "occupancy/trackoccupancy.h"
#include "support/fakeclock.h"
#include "support/recordingview.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"
#include "support/tablerows.h"

using namespace korvat;
using namespace korvat::test;

namespace {

const QString kGueterzug = QStringLiteral("Güterzug, BR 218, Kesselwagen");
const QString kNahverkehr = QStringLiteral("Nahverkehrszug, BR 218, Silberlinge");  // same loco
const QString kEilzug = QStringLiteral("Eilzug, BR 01, D-Wagen");
const QString kRangier = QStringLiteral("Rangierlok, Köf II, ohne Wagen");

// Cells of the little layout: a track of two cells, a single track, a siding, two turntable
// tracks and a signal.
constexpr int kGleis1a = 305;
constexpr int kGleis1b = 306;
constexpr int kGleis2 = 310;
constexpr int kAbstell = 405;
constexpr int kDreh1 = 510;
constexpr int kDreh2 = 512;
constexpr int kSignal = 320;

struct Tile {
    int cell;
    QString art;
    int artNr;
};

const QList<Tile> kTiles{
    {kGleis1a, QStringLiteral("Gleis"), 1},
    {kGleis1b, QStringLiteral("Gleis"), 1},
    {kGleis2, QStringLiteral("Gleis"), 2},
    {kAbstell, QStringLiteral("Abstellgleis"), 3},
    {kDreh1, QStringLiteral("Drehscheibengleis"), 0},
    {kDreh2, QStringLiteral("Drehscheibengleis"), 0},
    {kSignal, QStringLiteral("Hauptsignal"), 1},
};

struct Bench {
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    Program program{prompts, clock, settings};
    RecordingView view;
    QTemporaryDir dir;

    // `trains`: ZugArt and GleisNr of the rows of Zugdef; `occupied`: ZugBelegung by cell.
    explicit Bench(const QList<QPair<QString, QString>>& trains = defaultTrains(),
                   const QMap<int, QString>& occupied = {}) {
        program.attachView(&view);
        program.resetForStart();
        RuntimeError error;
        const QString path = dir.filePath(QStringLiteral("anlage.MDB"));
        if (!buildLayoutTemplate(path, &error) || !program.db.open(path))
            qFatal("layout file not made");
        showLayout(program.state);
        for (const Tile& tile : kTiles) {
            Row row = LayoutDatabase::newRow(tables::Gleisbild);
            row.set(u"xyIndex", tile.cell).set(u"Bildnr", 1).set(u"ArtNr", tile.artNr);
            row.set(u"Art", tile.art).set(u"SigBelegung", QStringLiteral(" "));
            row.set(u"ZugBelegung", occupied.value(tile.cell, QStringLiteral(" ")));
            if (!program.db.append(row))
                qFatal("tile not stored");
        }
        int lok = 0;
        for (const auto& [train, track] : trains) {
            Row row = LayoutDatabase::newRow(tables::Zugdef);
            row.set(u"ZugNr", QString::number(++lok)).set(u"ZugArt", train);
            row.set(u"GleisNr", track).set(u"LokNr", QStringLiteral("Lok %1").arg(lok));
            row.set(u"km_h", 80).set(u"Decod", lok).set(u"Fahrstufe", 28).set(u"Richtung", 0);
            row.set(u"Bild", QStringLiteral(" "));
            if (!program.db.append(row))
                qFatal("train not stored");
        }
        loadTiles(program.grid, program.db);
    }

    static QList<QPair<QString, QString>> defaultTrains() {
        return {{kGueterzug, QStringLiteral("Gleis Nr. 2")},
                {kNahverkehr, QStringLiteral(" ")},
                {kEilzug, QStringLiteral(" ")},
                {kRangier, QStringLiteral(" ")}};
    }

    OccupancyEditorForm& editor(const QString& window) {
        return window == StandardgleisbelForm::kWindowName
                   ? static_cast<OccupancyEditorForm&>(program.clickForms.standardgleisbel)
                   : program.clickForms.handGleisbel;
    }
    static QString itemOf(const QString& window) {
        return window == StandardgleisbelForm::kWindowName ? items::mnuEditStandardgleisbelegung
                                                           : items::mnuEditaktuelleGleisbelegung;
    }
    // Opens the editor from the menu and forgets what that showed.
    OccupancyEditorForm& open(const QString& window) {
        program.runMenuItem(itemOf(window));
        if (!program.openForm(window))
            qFatal("editor not opened");
        prompts.shown.clear();
        view.log.clear();
        return editor(window);
    }
    void pick(int cell) {
        program.state.marks.setChecked(items::mnuEditEditor, false);
        program.clicks.dispatch(program.state.marks, cell);
    }
    void choose(OccupancyEditorForm& form, const QString& train) {
        QVERIFY(form.set(QStringLiteral("Gesamtzug"), train));
        QVERIFY(form.press(QStringLiteral("Auswahl")));
    }

    QString label(int cell) const { return program.grid.cell(cell).label; }
    PictureKind picture(int cell) const { return program.grid.cell(cell).picture.kind; }
    QMap<int, QString> occupancy() {
        QMap<int, QString> byCell;
        for (const Row& row : tableRows(program.db, tables::Gleisbild))
            byCell.insert(row.integer(u"xyIndex"), row.text(u"ZugBelegung"));
        return byCell;
    }
    QStringList standardTracks() {
        QStringList tracks;
        for (const Row& row : tableRows(program.db, tables::Zugdef)) tracks << row.text(u"GleisNr");
        return tracks;
    }
};

QStringList linesOf(const Form& form) {
    return form.control(QStringLiteral("GleisListe")).items;
}

const QString kStandard = StandardgleisbelForm::kWindowName;
const QString kCurrent = HandGleisbelForm::kWindowName;

}  // namespace

class TestOccupancyEditors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What the user did, step by step ("pick <cell>", "train <text>", "press <button>"), and the
    // one message the last step gives; the lists and the tables stay as they were before it.
    void refusals_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("message");
        const QString pick1 = QStringLiteral("pick %1").arg(kGleis1a);
        const QString pickSiding = QStringLiteral("pick %1").arg(kAbstell);
        for (const QString& window : {kStandard, kCurrent}) {
            const QByteArray name = window.toLatin1();
            QTest::newRow(name + " train already on a track")
                << window
                << QStringList{pick1, "train " + kEilzug, "press neuesGleis", pickSiding,
                               "train " + kEilzug}
                << "Zug " + kEilzug + " existiert bereits, bitte erst löschen!";
            QTest::newRow(name + " track already has its train")
                << window << QStringList{pick1, "train " + kEilzug, "train " + kRangier}
                << OccupancyEditorForm::kTrainAlreadyChosen;
            QTest::newRow(name + " end before a train was chosen")
                << window << QStringList{pick1, "press Ende"}
                << OccupancyEditorForm::kTrackWithoutTrain;
            QTest::newRow(name + " new track before a train was chosen")
                << window << QStringList{pickSiding, "press neuesGleis"}
                << OccupancyEditorForm::kTrackWithoutTrain;
        }
        // Only the current occupancy knows where a locomotive is now.
        QTest::newRow("HandGleisbel loco already in a train on the layout")
            << kCurrent
            << QStringList{pick1, "train " + kGueterzug, "press neuesGleis", pickSiding,
                           "train " + kNahverkehr}
            << "Lok BR 218 existiert bereits, bitte erst löschen!";
        QTest::newRow("HandGleisbel track picked twice")
            << kCurrent
            << QStringList{QStringLiteral("pick %1").arg(kDreh1), "train " + kEilzug,
                           "press neuesGleis", QStringLiteral("pick %1").arg(kDreh2)}
            << "Drehscheibengleis existiert schon, bitte erst löschen!";
    }
    void refusals() {
        QFETCH(QString, window);
        QFETCH(QStringList, steps);
        QFETCH(QString, message);
        Bench bench;
        OccupancyEditorForm& form = bench.open(window);
        QStringList lines;
        QMap<int, QString> occupancy;
        QStringList standardTracks;
        for (int i = 0; i < steps.size(); ++i) {
            if (i == steps.size() - 1) {
                lines = linesOf(form);
                occupancy = bench.occupancy();
                standardTracks = bench.standardTracks();
                bench.prompts.shown.clear();
                bench.view.log.clear();
            }
            const QString& step = steps.at(i);
            const QString argument = step.section(QLatin1Char(' '), 1);
            if (step.startsWith(QLatin1String("pick ")))
                bench.pick(argument.toInt());
            else if (step.startsWith(QLatin1String("train ")))
                bench.choose(form, argument);
            else
                QVERIFY(form.press(argument));
        }
        QCOMPARE(bench.prompts.texts(), QStringList{message});
        QCOMPARE(linesOf(form), lines);
        QCOMPARE(bench.occupancy(), occupancy);
        QCOMPARE(bench.standardTracks(), standardTracks);
        QVERIFY(bench.program.openForm(window));
        QVERIFY(bench.program.state.marks.isChecked(Bench::itemOf(window)));
        QVERIFY(!bench.view.log.contains("close " + window));
    }

    // The standard occupancy leaves a locomotive free to head two trains.
    void standardEditorAllowsOneLocoInTwoTrains() {
        Bench bench;
        OccupancyEditorForm& form = bench.open(kStandard);
        bench.pick(kGleis1a);
        bench.choose(form, kNahverkehr);
        QVERIFY(bench.prompts.shown.isEmpty());
        QCOMPARE(linesOf(form),
                 (QStringList{"Gleis Nr. 2\t" + kGueterzug, "Gleis Nr. 1\t" + kNahverkehr}));
        QCOMPARE(bench.label(kGleis1b), "Gleis Nr. 1; " + kNahverkehr);
    }

    // A choice is written to the track's rows at once and shows on every cell of the track; a
    // turntable track takes the train only in the cell that was clicked.
    void currentEditorWritesChoiceAtOnce_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("occupiedCells");
        QTest::addColumn<QString>("label");
        QTest::newRow("track") << kGleis1b << "Gleis Nr. 1\t" + kEilzug
                               << QList<int>{kGleis1a, kGleis1b} << "Gleis Nr. 1";
        QTest::newRow("siding") << kAbstell << "Abstellgleis Nr. 3\t\t" + kEilzug
                                << QList<int>{kAbstell} << "Abstellgleis Nr. 3";
        QTest::newRow("turntable track") << kDreh2 << "Drehscheibengleis\t\t" + kEilzug
                                         << QList<int>{kDreh2} << "Drehscheibengleis";
    }
    void currentEditorWritesChoiceAtOnce() {
        QFETCH(int, cell);
        QFETCH(QString, line);
        QFETCH(QList<int>, occupiedCells);
        QFETCH(QString, label);
        Bench bench;
        OccupancyEditorForm& form = bench.open(kCurrent);
        bench.pick(cell);
        QCOMPARE(bench.view.log, QStringList{"show " + kCurrent});
        QCOMPARE(form.control(QStringLiteral("Aufford")).caption,
                 "Wählen Sie einen Zug für " + label + " aus!");
        bench.choose(form, kEilzug);
        QCOMPARE(bench.prompts.shown.size(), 0);
        QCOMPARE(linesOf(form), QStringList{line});
        const QMap<int, QString> occupancy = bench.occupancy();
        for (const Tile& tile : kTiles) {
            const bool occupied = occupiedCells.contains(tile.cell);
            QCOMPARE(occupancy.value(tile.cell), occupied ? kEilzug : QStringLiteral(" "));
            if (occupied) {
                QCOMPARE(bench.label(tile.cell), label + "; " + kEilzug);
                QCOMPARE(bench.picture(tile.cell), PictureKind::BilderDown);
            } else {
                QVERIFY(!bench.label(tile.cell).contains(';'));
            }
        }
    }

    // The editor lists the stored occupancy; deleting a line frees the track's rows and gives
    // the cells their plain labels back, also on a turntable track found by its train.
    void currentEditorDeletesLine_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("freedCell");
        QTest::addColumn<QString>("label");
        QTest::newRow("track") << kGleis2 << kGleis2 << "Gleis Nr. 2";
        QTest::newRow("turntable track") << kDreh1 << kDreh1 << "Drehscheibengleis";
    }
    void currentEditorDeletesLine() {
        QFETCH(int, cell);
        QFETCH(int, freedCell);
        QFETCH(QString, label);
        Bench bench(Bench::defaultTrains(), {{kGleis2, kGueterzug}, {kDreh1, kEilzug}});
        OccupancyEditorForm& form = bench.open(kCurrent);
        QCOMPARE(linesOf(form), (QStringList{"Gleis Nr. 2\t" + kGueterzug,
                                             "Drehscheibengleis Nr. 0\t" + kEilzug}));
        QCOMPARE(bench.label(kGleis2), "Gleis Nr. 2; " + kGueterzug);
        QCOMPARE(bench.label(kDreh1), "Drehscheibengleis; " + kEilzug);
        QCOMPARE(bench.label(kDreh2), QStringLiteral("Drehscheibengleis"));

        // Clicking the occupied track selects its line.
        bench.pick(cell);
        const QString train = bench.label(cell).section(QStringLiteral("; "), 1);
        QCOMPARE(form.control(QStringLiteral("GleisListe")).selection.size(), 1);
        QVERIFY(form.press(QStringLiteral("Löschen")));

        QCOMPARE(linesOf(form).size(), 1);
        QVERIFY(!linesOf(form).first().contains(train));
        QCOMPARE(bench.occupancy().value(freedCell), QStringLiteral(" "));
        QCOMPARE(bench.label(freedCell), label);
        QCOMPARE(bench.picture(freedCell), PictureKind::Base);
        // The other train stays where it is.
        const QMap<int, QString> occupancy = bench.occupancy();
        const int other = freedCell == kGleis2 ? kDreh1 : kGleis2;
        QVERIFY(!occupancy.value(other).trimmed().isEmpty());
        QVERIFY(bench.label(other).contains(';'));
    }

    // A line chosen in the list is the one deleted.
    void deletesChosenLine() {
        Bench bench(Bench::defaultTrains(), {{kGleis2, kGueterzug}, {kAbstell, kEilzug}});
        OccupancyEditorForm& form = bench.open(kCurrent);
        QVERIFY(form.set(QStringLiteral("GleisListe"), "Abstellgleis Nr. 3\t\t" + kEilzug));
        QVERIFY(form.press(QStringLiteral("Löschen")));
        QCOMPARE(linesOf(form), QStringList{"Gleis Nr. 2\t" + kGueterzug});
        QCOMPARE(bench.occupancy().value(kAbstell), QStringLiteral(" "));
        QCOMPARE(bench.occupancy().value(kGleis2), kGueterzug);
        QCOMPARE(bench.label(kAbstell), QStringLiteral("Abstellgleis Nr. 3"));
    }

    // A train text longer than the occupancy field is refused before anything is written.
    void currentEditorRefusesTooLongTrain() {
        const QString longTrain =
            QStringLiteral("Sonderzug, BR 18 201, ") + QString(75, QLatin1Char('W'));
        QVERIFY(longTrain.size() > kZugBelegungSize);
        QList<QPair<QString, QString>> trains = Bench::defaultTrains();
        trains << qMakePair(longTrain, QStringLiteral(" "));
        Bench bench(trains);
        OccupancyEditorForm& form = bench.open(kCurrent);
        bench.pick(kGleis1a);
        const QStringList lines = linesOf(form);
        bench.choose(form, longTrain);
        QCOMPARE(bench.prompts.texts(), QStringList{occupancyTooLongMessage("Gleis Nr. 1")});
        QCOMPARE(linesOf(form), lines);
        QCOMPARE(bench.occupancy().value(kGleis1a), QStringLiteral(" "));
        QCOMPARE(bench.label(kGleis1a), QStringLiteral("Gleis Nr. 1"));
    }

    // The standard occupancy is written only by "speichern und beenden": every train gets the
    // track of its line or none, and the diagram loses the trains of the editor.
    void standardEditorEndWritesTracks() {
        Bench bench;
        OccupancyEditorForm& form = bench.open(kStandard);
        QCOMPARE(bench.label(kGleis2), "Gleis Nr. 2; " + kGueterzug);
        bench.pick(kAbstell);
        bench.choose(form, kEilzug);
        QVERIFY(form.press(QStringLiteral("neuesGleis")));
        QCOMPARE(bench.view.log.last(), "close " + kStandard);
        QVERIFY(bench.program.openForm(kStandard));
        bench.pick(kGleis1a);
        bench.choose(form, kRangier);
        QCOMPARE(bench.standardTracks(), (QStringList{"Gleis Nr. 2", " ", " ", " "}));

        QVERIFY(form.press(QStringLiteral("Ende")));
        QCOMPARE(bench.standardTracks(),
                 (QStringList{"Gleis Nr. 2", " ", "Abstellgleis Nr. 3", "Gleis Nr. 1"}));
        for (const Tile& tile : kTiles) {
            QVERIFY(!bench.label(tile.cell).contains(';'));
            QCOMPARE(bench.picture(tile.cell), PictureKind::Base);
        }
        QVERIFY(!bench.program.openForm(kStandard));
        QVERIFY(!bench.program.state.marks.isChecked(items::mnuEditStandardgleisbelegung));
        QCOMPARE(bench.view.log.last(), "close " + kStandard);
        // The current occupancy is none of the standard editor's business.
        for (const QString& train : bench.occupancy()) QCOMPARE(train, QStringLiteral(" "));
    }

    // A deleted line frees the train's standard track when saved, and is forgotten when
    // cancelled.
    void standardEditorDeleteThenEndOrCancel_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("track");
        QTest::newRow("saved") << "Ende"
                               << " ";
        QTest::newRow("cancelled") << "Abbruch"
                                   << "Gleis Nr. 2";
    }
    void standardEditorDeleteThenEndOrCancel() {
        QFETCH(QString, button);
        QFETCH(QString, track);
        Bench bench;
        OccupancyEditorForm& form = bench.open(kStandard);
        QVERIFY(form.set(QStringLiteral("GleisListe"), "Gleis Nr. 2\t" + kGueterzug));
        QVERIFY(form.press(QStringLiteral("Löschen")));
        QVERIFY(linesOf(form).isEmpty());
        QCOMPARE(bench.label(kGleis2), QStringLiteral("Gleis Nr. 2"));
        QCOMPARE(bench.standardTracks().first(), QStringLiteral("Gleis Nr. 2"));
        QVERIFY(form.press(button));
        QCOMPARE(bench.standardTracks(), (QStringList{track, " ", " ", " "}));
        QVERIFY(!bench.program.openForm(kStandard));
        QVERIFY(!bench.program.state.marks.isChecked(items::mnuEditStandardgleisbelegung));
        QVERIFY(bench.prompts.shown.isEmpty());
    }

    void cancelStripsTrainsAndKeepsTable() {
        Bench bench;
        OccupancyEditorForm& form = bench.open(kStandard);
        bench.pick(kGleis1a);
        bench.choose(form, kEilzug);
        QVERIFY(form.press(QStringLiteral("Abbruch")));
        QCOMPARE(bench.standardTracks(), (QStringList{"Gleis Nr. 2", " ", " ", " "}));
        for (const int cell : {kGleis1a, kGleis1b, kGleis2})
            QVERIFY(!bench.label(cell).contains(';'));
    }

    // Without any train the editor cannot work: it says so and closes again, the mark cleared.
    void noTrainsClosesEditor_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::newRow("standard") << kStandard << "Standardgleisbelegung";
        QTest::newRow("current") << kCurrent << "Gleisbelegung";
    }
    void noTrainsClosesEditor() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        Bench bench(QList<QPair<QString, QString>>{});
        QVERIFY(bench.program.runMenuItem(Bench::itemOf(window)));
        QCOMPARE(bench.prompts.texts(),
                 QStringList{"Bitte erst Züge für Ihre Anlage definieren, dann '" + name +
                             "' neu starten!"});
        QVERIFY(!bench.program.openForm(window));
        QVERIFY(!bench.editor(window).keineZüge);
        QVERIFY(!bench.program.state.marks.isChecked(Bench::itemOf(window)));
        QVERIFY(!bench.view.log.contains("show " + window));
    }

    // The standard editor shows at once with its prompt; the current editor waits hidden for
    // the first track and says so.
    void openingFromMenu() {
        Bench bench;
        QVERIFY(bench.program.runMenuItem(items::mnuEditStandardgleisbelegung));
        QVERIFY(bench.view.log.contains("show " + kStandard));
        QCOMPARE(
            bench.program.clickForms.standardgleisbel.control(QStringLiteral("Aufford")).caption,
            StandardgleisbelForm::kPrompt);
        QVERIFY(bench.prompts.shown.isEmpty());

        Bench current;
        QVERIFY(current.program.runMenuItem(items::mnuEditaktuelleGleisbelegung));
        QCOMPARE(current.prompts.texts(),
                 QStringList{"Klicken Sie auf ein Gleis, das sie belegen bzw. verändern wollen!"});
        QVERIFY(!current.view.log.contains("show " + kCurrent));
        QVERIFY(current.program.openForm(kCurrent));
        // A click on something else than a track does nothing.
        current.pick(kSignal);
        QVERIFY(!current.view.log.contains("show " + kCurrent));
        current.pick(kGleis2);
        QVERIFY(current.view.log.contains("show " + kCurrent));

        // Choosing the item again leaves the mode and closes the window.
        QVERIFY(current.program.runMenuItem(items::mnuEditaktuelleGleisbelegung));
        QVERIFY(!current.program.openForm(kCurrent));
        QCOMPARE(current.view.log.last(), "close " + kCurrent);
    }

    // Ending the current editor refills the train key panel from the edited occupancy.
    void currentEditorEndRefillsPanel() {
        Bench bench;
        OccupancyEditorForm& form = bench.open(kCurrent);
        bench.pick(kGleis1a);
        bench.choose(form, kEilzug);
        QVERIFY(form.press(QStringLiteral("Ende")));
        QCOMPARE(bench.prompts.texts(), QStringList{HandGleisbelForm::kPlaceTrains});
        QCOMPARE(bench.prompts.shown.first().icon, MessageIcon::Warning);
        QVERIFY(!bench.program.openForm(kCurrent));
        QVERIFY(!bench.program.state.marks.isChecked(items::mnuEditaktuelleGleisbelegung));
        QVERIFY(bench.view.log.contains("close " + kCurrent));
        QCOMPARE(bench.program.trainKeys.slot(3).caption, QStringLiteral("Lok 3"));
        QVERIFY(bench.program.trainKeys.slot(3).onLayout);
        QVERIFY(!bench.program.trainKeys.slot(1).onLayout);
        // The table keeps the occupancy for the next start.
        QCOMPARE(bench.occupancy().value(kGleis1b), kEilzug);
    }

    // "neues Gleis" puts the window aside with everything it holds; the next track brings it
    // back.
    void newTrackHidesAndPickShows() {
        Bench bench;
        OccupancyEditorForm& form = bench.open(kCurrent);
        bench.pick(kGleis1a);
        bench.choose(form, kEilzug);
        bench.view.log.clear();
        bench.pick(kAbstell);  // one track at a time
        QVERIFY(bench.view.log.isEmpty());
        QVERIFY(form.press(QStringLiteral("neuesGleis")));
        QCOMPARE(bench.view.log, QStringList{"close " + kCurrent});
        QVERIFY(bench.program.openForm(kCurrent));
        QVERIFY(bench.program.state.marks.isChecked(items::mnuEditaktuelleGleisbelegung));
        bench.pick(kAbstell);
        QCOMPARE(bench.view.log, (QStringList{"close " + kCurrent, "show " + kCurrent}));
        QCOMPARE(linesOf(form), (QStringList{"Gleis Nr. 1\t" + kEilzug,
                                             QStringLiteral("Abstellgleis Nr. 3\t\t")}));
    }

    // Without an open layout file the editor refuses to open.
    void refusedWithoutLayout_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::newRow("standard") << kStandard << "Standardgleisbelegung";
        QTest::newRow("current") << kCurrent << "Gleisbelegung";
    }
    void refusedWithoutLayout() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        Bench bench;
        bench.program.state.Anlagendatei = QStringLiteral(" ");
        QVERIFY(bench.program.runMenuItem(Bench::itemOf(window)));
        QCOMPARE(bench.prompts.texts(), QStringList{"Bitte erst eine Anlagendatei laden, dann '" +
                                                    name + "' neu starten!"});
        QVERIFY(!bench.program.openForm(window));
        QVERIFY(!bench.program.state.marks.isChecked(Bench::itemOf(window)));
    }
};

QTEST_GUILESS_MAIN(TestOccupancyEditors)
#include "test_occupancyeditors.moc"
