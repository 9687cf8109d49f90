// The occupancy at the start of operation: the load question, the standard occupancy and the
// train key panel filled from the trains and the occupancy.
#include <QtTest>

#include "app/program.h"
#include "base/appstate.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "diagram/grid.h"
#include "diagram/layoutfixture.h"
#include "diagram/rendering.h"
#include "diagram/routeelement.h"
#include "diagram/tileloading.h"
#include "occupancy/loktastenfeld.h"
#include "occupancy/occupancyload.h"
#include "occupancy/trackoccupancy.h"
#include "routes/routerows.h"
#include "support/fakeclock.h"
#include "support/recordingview.h"
#include "support/savedstation.h"
#include "support/scriptedprompts.h"
#include "support/tablerows.h"
#include "trains/trainkeypanel.h"

using namespace korvat;
using namespace korvat::test;

Q_DECLARE_METATYPE(korvat::Answer)

namespace {

const QString kTrack1 = QStringLiteral("überwachtes Gleis Nr. 1");
const QString kSiding2 = QStringLiteral("Abstellgleis Nr. 2");
const QString kEilzug = QStringLiteral("Eilzug (E), BR 24, Eilzugwagen");
const QString kGueterzug = QStringLiteral("Güterzug (G), BR 50, Kesselwagen");
const QString kPersonenzug = QStringLiteral("Personenzug (P), BR 38, Donnerbüchse");
const QString kNoTrains = QStringLiteral("Sie haben noch keine Gleisbelegung definiert!");
const QString kPlaceTrains = QStringLiteral(
    "Bitte stellen Sie die Züge und Loks auf die Anlage und beachten Sie die Fahrtrichtung der "
    "Lok!");
const QString kNoneLoaded = QStringLiteral(
    "Bisher keine Gleisbelegung geladen, bitte jetzt durch Wahl des Menüpunktes "
    ">Bearbeiten___Gleisbelegung_erstellen/bearbeiten< eingeben!");
const QString kDeleteQuestion = QStringLiteral("Wollen Sie die aktuelle Gleisbelegung löschen?");

struct Train {
    QString zugArt;
    QString gleisNr;
    QString lokNr;
    int kmh;
    int decod;
    QString bild;
};

// Track 1 on cells 101 and 102, a turnout, siding 2 on cells 104 and 105, a buffer stop.
struct Layout {
    LayoutFixture file;
    LayoutDatabase& db = file.db;
    AppState state;
    Grid grid;
    TrainKeyPanel panel;
    ScriptedPrompts prompts;
    int paletteClosed = 0;
    OccupancyScene scene{state, db, grid, panel, prompts, [this] { ++paletteClosed; }};

    explicit Layout(const QString& onTrack1 = QStringLiteral(" "),
                    const QString& onSiding2 = QStringLiteral(" ")) {
        if (!file.isReady())
            qFatal("layout file not made");
        file.addTile(101, 5, QStringLiteral("überwachtes Gleis"), 1, onTrack1);
        file.addTile(102, 5, QStringLiteral("überwachtes Gleis"), 1, onTrack1);
        file.addTile(103, 17, QStringLiteral("Weiche"), 1);
        file.addTile(104, 5, QStringLiteral("Abstellgleis"), 2, onSiding2);
        file.addTile(105, 5, QStringLiteral("Abstellgleis"), 2, onSiding2);
        file.addTile(106, 41, QStringLiteral("Prellbock"), 0);
        state.Anlagendatei = db.path();
        state.diagramVisible = true;
        state.setCaptionSuffix(QStringLiteral(" - ") + db.path());
        loadTiles(grid, db);
    }
    void addTrain(const Train& t) {
        Row row = LayoutDatabase::newRow(tables::Zugdef);
        row.set(u"ZugNr", QStringLiteral("Zug 1")).set(u"ZugArt", t.zugArt);
        row.set(u"GleisNr", t.gleisNr).set(u"LokNr", t.lokNr).set(u"km_h", t.kmh);
        row.set(u"Decod", t.decod).set(u"Fahrstufe", 28).set(u"Richtung", 1);
        row.set(u"Bild", t.bild);
        if (!db.append(row))
            qFatal("train not stored");
    }
    // The usual trains: the Eilzug of "Lok 1" on track 1, the Güterzug of "Lok 3" without a
    // track; no "Lok 2".
    void addTrains() {
        addTrain({kEilzug, kTrack1, QStringLiteral("Lok 1"), 120, 24, "/bilder/br24.bmp"});
        addTrain(
            {kGueterzug, QStringLiteral(" "), QStringLiteral("Lok 3"), 80, 50, "/bilder/br50.bmp"});
    }
    QStringList zugBelegung() {
        QStringList texts;
        for (const Row& row : tableRows(db, tables::Gleisbild)) texts << row.text(u"ZugBelegung");
        return texts;
    }
    QStringList labels() {
        QStringList texts;
        for (int cell = 101; cell <= 106; ++cell) texts << grid.cell(cell).label;
        return texts;
    }
};

CellPicture occupied(int tile) {
    return {tile, PictureKind::BilderDown};
}
CellPicture idle(int tile) {
    return {tile, PictureKind::Base};
}

}  // namespace

class TestOccupancyLoad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Slot k holds "Lok k"; a train on the layout shows its locomotive and picture, one off the
    // layout says so; a missing number leaves its slot empty and the others in place.
    void panelIsFilledBySlotNumber() {
        Layout l(kEilzug);
        l.addTrains();
        l.panel.IstGeschw[0] = QStringLiteral("64");
        l.panel.Lichtanaus[0] = QStringLiteral("1");
        l.panel.editSlot(2).caption = QStringLiteral("Lok 2");
        QSignalSpy changed(&l.panel, &TrainKeyPanel::changed);

        QVERIFY(LoktastenfeldFüllen(l.db, l.panel, l.prompts, EmptyZugdefCheck::Warn));

        QVERIFY(l.prompts.shown.isEmpty());
        QVERIFY(l.panel.shown);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(l.panel.Zugart, QStringList{kEilzug});

        const TrainKeySlot& first = l.panel.slot(1);
        QCOMPARE(first.caption, QStringLiteral("Lok 1"));
        QCOMPARE(first.tag, kEilzug);
        QCOMPARE(first.toolTip, QStringLiteral("BR 24, Eilzugwagen"));
        QVERIFY(first.onLayout);
        QCOMPARE(first.iconToolTip, QStringLiteral("BR 24"));
        QCOMPARE(first.iconPicture, QStringLiteral("/bilder/br24.bmp"));

        QVERIFY(l.panel.slot(2).caption.isEmpty());
        QVERIFY(l.panel.slot(2).iconToolTip.isEmpty());

        const TrainKeySlot& third = l.panel.slot(3);
        QCOMPARE(third.caption, QStringLiteral("Lok 3"));
        QVERIFY(!third.onLayout);
        QCOMPARE(third.iconToolTip, QStringLiteral("BR 50 ist nicht auf der Anlage!"));
        QVERIFY(third.iconPicture.isEmpty());

        QCOMPARE(l.panel.Geschwindigkeit.mid(0, 4), (QStringList{"120", "", "80", ""}));
        QCOMPARE(l.panel.Decoder.mid(0, 4), (QStringList{"24", "", "50", ""}));
        QCOMPARE(l.panel.Fahrstufen.mid(0, 3), (QStringList{"28", "", "28"}));
        QCOMPARE(l.panel.RichtLR.mid(0, 3), (QStringList{"1", "", "1"}));
        QCOMPARE(l.panel.Bilder.mid(0, 3),
                 (QStringList{"/bilder/br24.bmp", "", "/bilder/br50.bmp"}));
        for (const QStringList* list : {&l.panel.Geschwindigkeit, &l.panel.Decoder,
                                        &l.panel.Fahrstufen, &l.panel.RichtLR, &l.panel.Bilder})
            QCOMPARE(list->size(), kTrainKeySlots);
        // Filling stops every train on the panel; light and functions stay with the locomotive.
        QCOMPARE(l.panel.IstGeschw, QStringList(kTrainKeySlots, QStringLiteral("0")));
        QCOMPARE(l.panel.Lichtanaus.first(), QStringLiteral("1"));
    }

    // A picture named relative to the layout lies beside the layout file, so the demo railway
    // shows its locomotives wherever it is copied; other names stay as stored.
    void picturesBesideTheLayout_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("fileBeside");
        QTest::addColumn<QString>("shown");  // BESIDE = the file beside the layout
        QTest::newRow("relative, beside the layout") << "bilder/lok.png" << true << "BESIDE";
        QTest::newRow("relative, missing") << "bilder/lok.png" << false << "bilder/lok.png";
        QTest::newRow("absolute") << "/bilder/br24.bmp" << false << "/bilder/br24.bmp";
        QTest::newRow("blank names no file") << " " << false << " ";
    }
    void picturesBesideTheLayout() {
        QFETCH(QString, stored);
        QFETCH(bool, fileBeside);
        QFETCH(QString, shown);
        Layout l(kEilzug);
        l.addTrain({kEilzug, kTrack1, QStringLiteral("Lok 1"), 120, 24, stored});
        const QString beside = QFileInfo(l.db.path()).absoluteDir().filePath(stored);
        if (fileBeside) {
            QDir().mkpath(QFileInfo(beside).path());
            QFile file(beside);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(LoktastenfeldFüllen(l.db, l.panel, l.prompts, EmptyZugdefCheck::Warn));
        QCOMPARE(l.panel.Bilder.first(), shown == QLatin1String("BESIDE") ? beside : shown);
    }

    void emptyTrainDefinition_data() {
        QTest::addColumn<bool>("warn");
        QTest::newRow("load of an occupancy") << true;
        QTest::newRow("occupancy editor") << false;
    }
    void emptyTrainDefinition() {
        QFETCH(bool, warn);
        Layout l(kEilzug);
        QVERIFY(LoktastenfeldFüllen(l.db, l.panel, l.prompts,
                                    warn ? EmptyZugdefCheck::Warn : EmptyZugdefCheck::Skip));
        QCOMPARE(l.prompts.messages(), warn ? QStringList{kNoTrains} : QStringList());
        for (int slot = 1; slot <= kTrainKeySlots; ++slot)
            QVERIFY(l.panel.slot(slot).caption.isEmpty());
        QVERIFY(l.panel.shown);
    }

    // The standard occupancy replaces the current one on the diagram and in the table; a train
    // without a track is not placed.
    void standardOccupancyReplacesTheCurrentOne() {
        Layout l(QStringLiteral(" "), kPersonenzug);
        l.addTrains();
        occupancyPass(l.grid, tableRows(l.db, tables::Gleisbild));
        QCOMPARE(l.grid.cell(104).label, kSiding2 + "; " + kPersonenzug);

        QVERIFY(Standardgleisbelegung(l.scene, OccupancyCaller::MainWindow));

        QVERIFY(l.prompts.shown.isEmpty());
        const QString shown = kTrack1 + "; " + kEilzug;
        QCOMPARE(l.labels(),
                 (QStringList{shown, shown, "Weiche Nr. 1", kSiding2, kSiding2, "Prellbock"}));
        QCOMPARE(l.grid.cell(101).picture, occupied(5));
        QCOMPARE(l.grid.cell(104).picture, idle(5));
        QCOMPARE(l.zugBelegung(), (QStringList{kEilzug, kEilzug, " ", " ", " ", " "}));

        LoktastenfeldFüllen(l.db, l.panel, l.prompts, EmptyZugdefCheck::Warn);
        QVERIFY(l.panel.slot(1).onLayout);
        QVERIFY(!l.panel.slot(3).onLayout);
    }

    // Two trains with the same standard track: the track carries both, so neither text names a
    // train of the definitions and both are off the layout on the panel.
    void twoTrainsOnOneTrack() {
        Layout l;
        l.addTrain({kEilzug, kTrack1, QStringLiteral("Lok 1"), 120, 24, "a.bmp"});
        l.addTrain({kGueterzug, kTrack1, QStringLiteral("Lok 2"), 80, 50, "b.bmp"});

        QVERIFY(Standardgleisbelegung(l.scene, OccupancyCaller::MainWindow));

        const QString trains = kEilzug + "; " + kGueterzug;
        QCOMPARE(l.grid.cell(101).label, kTrack1 + "; " + trains);
        QCOMPARE(l.grid.cell(102).label, kTrack1 + "; " + trains);
        QCOMPARE(l.zugBelegung(), (QStringList{trains, trains, " ", " ", " ", " "}));

        LoktastenfeldFüllen(l.db, l.panel, l.prompts, EmptyZugdefCheck::Warn);
        QCOMPARE(l.panel.Zugart, QStringList{trains});
        QVERIFY(!l.panel.slot(1).onLayout);
        QVERIFY(!l.panel.slot(2).onLayout);
        QCOMPARE(l.panel.slot(2).iconToolTip, QStringLiteral("BR 50 ist nicht auf der Anlage!"));
    }

    // Trains whose joined text does not fit `ZugBelegung` are refused before anything changes;
    // nothing is cut.
    void trainsTooLongForTheTrackAreRefused() {
        Layout l(QStringLiteral(" "), kPersonenzug);
        occupancyPass(l.grid, tableRows(l.db, tables::Gleisbild));
        const QString longTrain = QStringLiteral("Sonderzug (S), BR 01, ") + QString(30, u'x');
        l.addTrain({kEilzug, kSiding2, QStringLiteral("Lok 1"), 120, 24, "a.bmp"});
        l.addTrain({longTrain, kTrack1, QStringLiteral("Lok 2"), 80, 50, "b.bmp"});
        l.addTrain({longTrain + "y", kTrack1, QStringLiteral("Lok 3"), 80, 51, "c.bmp"});
        const QStringList tableBefore = l.zugBelegung();
        const QStringList labelsBefore = l.labels();
        l.state.marks.setChecked(items::mnuSteuernGleisbelegungsteuern, true);

        QVERIFY(!Standardgleisbelegung(l.scene, OccupancyCaller::MainWindow));

        QCOMPARE(l.prompts.messages(), QStringList{occupancyTooLongMessage(kTrack1)});
        QCOMPARE(l.zugBelegung(), tableBefore);
        QCOMPARE(l.labels(), labelsBefore);
        QVERIFY(!l.state.marks.isChecked(items::mnuSteuernGleisbelegungsteuern));
    }

    // Exactly the field size still fits.
    void trainsFillingTheFieldExactlyAreStored() {
        Layout l;
        const QString first = QStringLiteral("Zug A, ") + QString(38, u'a');   // 45
        const QString second = QStringLiteral("Zug B, ") + QString(36, u'b');  // 43, +2 = 90
        l.addTrain({first, kTrack1, QStringLiteral("Lok 1"), 1, 1, " "});
        l.addTrain({second, kTrack1, QStringLiteral("Lok 2"), 1, 2, " "});
        QVERIFY(Standardgleisbelegung(l.scene, OccupancyCaller::MainWindow));
        QCOMPARE(l.zugBelegung().first().size(), kZugBelegungSize);
    }

    void standardOccupancyNeedsASavedLayout_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("newCaption");
        QTest::newRow("nothing opened") << QString() << false;
        QTest::newRow("closed") << " " << false;
        QTest::newRow("saved once, caption still new") << "path" << true;
    }
    void standardOccupancyNeedsASavedLayout() {
        QFETCH(QString, file);
        QFETCH(bool, newCaption);
        Layout l(kEilzug);
        l.addTrains();
        l.state.Anlagendatei = file == "path" ? l.db.path() : file;
        if (newCaption)
            l.state.setCaptionSuffix(QStringLiteral(" - neue Datei"));
        l.state.marks.setChecked(items::mnuSteuernGleisbelegungsteuern, true);

        QVERIFY(!Standardgleisbelegung(l.scene, OccupancyCaller::MainWindow));

        QCOMPARE(l.prompts.messages(),
                 QStringList{"Bitte erst eine Anlagendatei laden, dann 'Standardgleisbelegung' "
                             "neu starten!"});
        QVERIFY(!l.state.marks.isChecked(items::mnuSteuernGleisbelegungsteuern));
        QCOMPARE(l.zugBelegung().first(), kEilzug);
    }

    // The three answers of the load question. The stored occupancy has the Güterzug on siding
    // 2, which the diagram does not show yet; the standard occupancy puts the Eilzug on track 1.
    void loadQuestion_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("deleteToo");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("track1");
        QTest::addColumn<QString>("siding2");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("refilled");

        const QString blank = QStringLiteral(" ");
        const QStringList stored{blank, blank, blank, kGueterzug, kGueterzug, blank};
        QTest::newRow("yes: the last occupancy")
            << Answer::Yes << false << stored << kTrack1 << kSiding2 + "; " + kGueterzug
            << QStringList{kPlaceTrains} << true;
        QTest::newRow("no: the standard occupancy")
            << Answer::No << false << QStringList{kEilzug, kEilzug, blank, blank, blank, blank}
            << kTrack1 + "; " + kEilzug << kSiding2 << QStringList{kPlaceTrains} << true;
        QTest::newRow("cancel, then delete")
            << Answer::Cancel << true << QStringList(6, blank) << kTrack1 << kSiding2
            << QStringList{kNoneLoaded, kPlaceTrains} << true;
        QTest::newRow("cancel, keep everything")
            << Answer::Cancel << false << stored << kTrack1 << kSiding2 << QStringList() << false;
    }
    void loadQuestion() {
        QFETCH(Answer, answer);
        QFETCH(bool, deleteToo);
        QFETCH(QStringList, table);
        QFETCH(QString, track1);
        QFETCH(QString, siding2);
        QFETCH(QStringList, messages);
        QFETCH(bool, refilled);
        Layout l(QStringLiteral(" "), kGueterzug);
        l.addTrain({kEilzug, kTrack1, QStringLiteral("Lok 1"), 120, 24, "a.bmp"});
        l.addTrain({kGueterzug, QStringLiteral(" "), QStringLiteral("Lok 2"), 80, 50, "b.bmp"});
        l.state.marks.setChecked(items::mnuEditEditor, true);
        l.prompts.yesNoCancelAnswers.enqueue(answer);
        if (answer == Answer::Cancel)
            l.prompts.yesNoAnswers.enqueue(deleteToo);

        GleisbelegungLaden(l.scene, OccupancyCaller::MainWindow);

        const ScriptedPrompts::Shown& question = l.prompts.shown.first();
        QCOMPARE(question.kind, QStringLiteral("yesnocancel"));
        QCOMPARE(question.title, QStringLiteral("Gleisbelegung laden"));
        QCOMPARE(question.text, occupancyLoadQuestion());
        if (answer == Answer::Cancel) {
            QCOMPARE(l.prompts.shown.at(1).text, kDeleteQuestion);
            QCOMPARE(l.prompts.shown.at(1).defaultAnswer, Answer::No);
        }
        QCOMPARE(l.prompts.messages(), messages);
        QCOMPARE(l.zugBelegung(), table);
        QCOMPARE(l.grid.cell(101).label, track1);
        QCOMPARE(l.grid.cell(101).picture, track1 == kTrack1 ? idle(5) : occupied(5));
        QCOMPARE(l.grid.cell(105).label, siding2);
        QCOMPARE(l.grid.cell(105).picture, siding2 == kSiding2 ? idle(5) : occupied(5));
        QCOMPARE(l.panel.shown, refilled);
        QCOMPARE(l.panel.slot(1).caption, refilled ? QStringLiteral("Lok 1") : QString());
        if (answer == Answer::Yes)
            QVERIFY(l.panel.slot(2).onLayout && !l.panel.slot(1).onLayout);
        // Loading leaves the editor and ends with its own mark cleared.
        QVERIFY(!l.state.marks.isChecked(items::mnuEditEditor));
        QCOMPARE(l.paletteClosed, 1);
        QVERIFY(!l.state.marks.isChecked(items::mnuSteuernGleisbelegungsteuern));
    }

    void loadQuestionText() {
        QCOMPARE(occupancyLoadQuestion(),
                 QStringLiteral("Drücken Sie 'Ja' wenn sie mit Ihrer letzten Gleisbelegung "
                                "weitermachen wollen;\r\rDrücken Sie 'Nein' wenn Sie die "
                                "Standardgleisbelegung laden wollen;\r\rDrücken Sie 'Abbrechen' "
                                "wenn Sie keine Gleisbelegung laden wollen"));
    }

    // Without a layout on screen the load only says so; nothing is asked or changed.
    void loadNeedsALayoutOnScreen_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("diagramVisible");
        QTest::newRow("nothing opened") << QString() << true;
        QTest::newRow("closed") << " " << true;
        QTest::newRow("diagram hidden") << "path" << false;
    }
    void loadNeedsALayoutOnScreen() {
        QFETCH(QString, file);
        QFETCH(bool, diagramVisible);
        Layout l(kEilzug);
        l.addTrains();
        l.state.Anlagendatei = file == "path" ? l.db.path() : file;
        l.state.diagramVisible = diagramVisible;
        l.state.marks.setChecked(items::mnuEditEditor, true);

        GleisbelegungLaden(l.scene, OccupancyCaller::MainWindow);

        QCOMPARE(l.prompts.texts(),
                 QStringList{"Bitte erst eine Anlagendatei laden, dann 'Gleisbelegung' neu "
                             "starten!"});
        QVERIFY(l.state.marks.isChecked(items::mnuEditEditor));
        QCOMPARE(l.paletteClosed, 0);
        QVERIFY(!l.panel.shown);
        QVERIFY(!l.state.marks.isChecked(items::mnuSteuernGleisbelegungsteuern));
    }

    // A layout saved once whose caption still says "neue Datei": the load runs, the standard
    // occupancy refuses, and the panel shows the unchanged current occupancy.
    void standardRefusedStillRefillsThePanel() {
        Layout l(kEilzug);
        l.addTrains();
        l.state.setCaptionSuffix(QStringLiteral(" - neue Datei"));
        l.prompts.yesNoCancelAnswers.enqueue(Answer::No);

        GleisbelegungLaden(l.scene, OccupancyCaller::StartDialog);

        QCOMPARE(l.prompts.messages(),
                 (QStringList{"Bitte erst eine Anlagendatei laden, dann 'Standardgleisbelegung' "
                              "neu starten!",
                              kPlaceTrains}));
        QCOMPARE(l.zugBelegung().first(), kEilzug);
        QVERIFY(l.panel.slot(1).onLayout);
    }

    // A click on a set mark takes it away and runs nothing.
    void clickOnTheSetMarkRunsNothing() {
        Layout l(kEilzug);
        l.state.marks.setChecked(items::mnuSteuernGleisbelegungsteuern, true);
        GleisbelegungLaden(l.scene, OccupancyCaller::MainWindow);
        QVERIFY(l.prompts.shown.isEmpty());
        QVERIFY(!l.state.marks.isChecked(items::mnuSteuernGleisbelegungsteuern));
    }

    // The program runs the load from the menu and after opening a layout for operation, and
    // emptying the panel window empties the panel's state too.
    void programLoadsTheOccupancy() {
        QTemporaryDir dir;
        const QString path = savedStation(dir.filePath(QStringLiteral("bahnhof.MDB")));
        {
            LayoutDatabase db;
            QVERIFY(db.open(path));
            Row row = LayoutDatabase::newRow(tables::Zugdef);
            row.set(u"ZugNr", QStringLiteral("Zug 1")).set(u"ZugArt", kEilzug);
            row.set(u"GleisNr", QStringLiteral(" ")).set(u"LokNr", QStringLiteral("Lok 1"));
            row.set(u"Bild", QStringLiteral(" "));
            QVERIFY(db.append(row));
        }
        ScriptedPrompts prompts;
        FakeClock clock;
        MemorySettingsStore settings;
        Program program(prompts, clock, settings);
        RecordingView view;
        program.attachView(&view);
        program.resetForStart();

        prompts.fileNames.enqueue(path);
        prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
        QCOMPARE(program.startChoice(StartChoice::OperateLayout), StartOutcome::Started);
        QVERIFY(prompts.texts().contains(occupancyLoadQuestion()));
        QVERIFY(program.trainKeys.shown);
        QCOMPARE(program.trainKeys.slot(1).caption, QStringLiteral("Lok 1"));

        prompts.shown.clear();
        prompts.yesNoCancelAnswers.enqueue(Answer::No);
        QVERIFY(program.runMenuItem(items::mnuSteuernGleisbelegungsteuern));
        QCOMPARE(prompts.texts(), (QStringList{occupancyLoadQuestion(), kPlaceTrains}));
        QVERIFY(!program.state.marks.isChecked(items::mnuSteuernGleisbelegungsteuern));

        program.files.close();
        QVERIFY(!program.trainKeys.shown);
        QVERIFY(program.trainKeys.slot(1).caption.isEmpty());
    }

    // Loading the occupancy again, whichever way the user answers, draws the diagram anew from
    // the tables; a route that is still set stays set and must still be shown as set.
    void reloadKeepsSetRoutesShown_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("last occupancy") << Answer::Yes;
        QTest::newRow("standard occupancy") << Answer::No;
        QTest::newRow("none, current one deleted") << Answer::Cancel;
    }
    void reloadKeepsSetRoutesShown() {
        QFETCH(Answer, answer);
        QTemporaryDir dir;
        const QString path = savedStation(dir.filePath(QStringLiteral("bahnhof.MDB")));
        ScriptedPrompts prompts;
        FakeClock clock;
        MemorySettingsStore settings;
        Program program(prompts, clock, settings);
        RecordingView view;
        program.attachView(&view);
        program.resetForStart();
        prompts.fileNames.enqueue(path);
        prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
        QCOMPARE(program.startChoice(StartChoice::OperateLayout), StartOutcome::Started);

        // The first route of the table, marked and registered as route setting leaves it.
        const QList<Row> fahrstr = tableRows(program.db, tables::Fahrstr);
        QVERIFY(!fahrstr.isEmpty());
        const QString kind = fahrstr.first().text(u"ZugFahrRaWeg");
        const QList<Row> route = routeRows(fahrstr, kind, fahrstr.first().integer(u"FahrstrNr"));
        QVERIFY(route.size() > 1);
        QList<int> cells;
        for (qsizetype i = 0; i < route.size(); ++i) {
            drawRouteElement(program.grid, route.at(i), kind, i == 0, i == route.size() - 1);
            cells << route.at(i).integer(u"xyneu");
        }
        program.lists.appendSetRoute(routeKey(kind, route.first().integer(u"FahrstrNr")), 0,
                                     cells.first());
        QList<CellPicture> shown;
        for (int cell : cells) shown << program.grid.cell(cell).picture;
        QVERIFY(std::any_of(shown.cbegin(), shown.cend(), [](const CellPicture& picture) {
            return picture.kind != PictureKind::Base;
        }));

        prompts.yesNoCancelAnswers.enqueue(answer);
        prompts.yesNoAnswers.enqueue(true);  // delete the current occupancy
        QVERIFY(program.runMenuItem(items::mnuSteuernGleisbelegungsteuern));

        QList<CellPicture> after;
        for (int cell : cells) after << program.grid.cell(cell).picture;
        QCOMPARE(after, shown);
        QCOMPARE(program.lists.eingFahrstrListe.size(), 1);
    }

    // A standing train deleted in the train definition and saved leaves the diagram at once,
    // not only the cells of the file; the other train stays.
    void savedDeletionTakesTheTrainOffTheDiagram() {
        QTemporaryDir dir;
        const QString path = savedStation(dir.filePath(QStringLiteral("bahnhof.MDB")));
        QString track;
        QList<int> cells;
        {
            LayoutDatabase db;
            QVERIFY(db.open(path));
            QList<Row> trains;
            for (const QString& train : {kEilzug, kGueterzug}) {
                Row row = LayoutDatabase::newRow(tables::Zugdef);
                row.set(u"ZugNr", QStringLiteral("Zug %1").arg(trains.size() + 1))
                    .set(u"ZugArt", train)
                    .set(u"GleisNr", QStringLiteral(" "))
                    .set(u"LokNr", QStringLiteral("Lok %1").arg(trains.size() + 1))
                    .set(u"Decod", trains.size() + 1)
                    .set(u"Bild", QStringLiteral(" "));
                trains << row;
            }
            QVERIFY(db.append(trains));
            // The first numbered track carries the Eilzug, every other cell stays free.
            for (Row row : tableRows(db, tables::Gleisbild)) {
                if (!row.text(u"Art").contains(u"Gleis") || row.integer(u"ArtNr") == 0)
                    continue;
                if (track.isEmpty())
                    track = trackOfRow(row);
                if (trackOfRow(row) != track)
                    continue;
                cells << row.integer(u"xyIndex");
                row.set(u"ZugBelegung", kEilzug);
                QVERIFY(db.update(row));
            }
        }
        QVERIFY(!cells.isEmpty());
        ScriptedPrompts prompts;
        FakeClock clock;
        MemorySettingsStore settings;
        Program program(prompts, clock, settings);
        RecordingView view;
        program.attachView(&view);
        program.resetForStart();
        prompts.fileNames.enqueue(path);
        prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
        QCOMPARE(program.startChoice(StartChoice::OperateLayout), StartOutcome::Started);
        QCOMPARE(program.grid.cell(cells.first()).label, track + QStringLiteral("; ") + kEilzug);

        QVERIFY(program.runMenuItem(items::mnuEditZugdefinitionbearbeiten));
        program.zugdefinition.selectTrain(0);
        prompts.yesNoAnswers.enqueue(true);
        QVERIFY(program.zugdefinition.press(QStringLiteral("Löschen")));
        QVERIFY(program.zugdefinition.press(QStringLiteral("Speichern")));
        for (int cell : cells) {
            QCOMPARE(program.grid.cell(cell).label, track);
            QCOMPARE(program.grid.cell(cell).picture.kind, PictureKind::Base);
        }
    }
};

QTEST_GUILESS_MAIN(TestOccupancyLoad)
#include "test_occupancyload.moc"
