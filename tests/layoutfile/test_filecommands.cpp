#include <QDir>
#include <QSqlQuery>
#include <QtTest>

#include "app/filecommands.h"
#include "app/program.h"
#include "app/savepipeline.h"
#include "base/appstate.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "diagram/diagramlists.h"
#include "layoutfile/installeddata.h"
#include "layoutfile/pipelinefixture.h"
#include "layoutfile/standardtemplates.h"
#include "support/fakeclock.h"
#include "support/recordingview.h"
#include "support/scriptedprompts.h"
#include "support/tablerows.h"
#include "trains/templatelists.h"

using namespace korvat;
using namespace korvat::test;

namespace {

const QString kTrainsQuestion =
    QStringLiteral("Wollen Sie Modellzüge für Ihre Modellbahn definieren bzw. bearbeiten?");
const QString kSaveFinished = QStringLiteral(
    "Das Abspeichern ist beendet! Bitte überprüfen Sie die serielle Schnittstelle und verändern "
    "Sie sie mit >Extras - Optionen - serielle Schnittstelle!");
const QString kEditor = items::mnuEditEditor;

// The program around the file commands, its windows a recording view.
struct Fixture {
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    korvat::Program program{prompts, clock, settings};
    RecordingView view;
    AppState& state = program.state;
    LayoutDatabase& db = program.db;
    Grid& grid = program.grid;
    DiagramLists& lists = program.lists;
    TemplateLists& templates = program.templates;
    FileCommands& commands = program.files;
    QStringList& log = view.log;

    Fixture() {
        program.attachView(&view);
        state.marks.setChecked(items::mnuExtrasOtionenAusschlüsse, true);
    }

    // An opened layout file, as after "Datei öffnen".
    void openFile(const QString& path) {
        prompts.fileNames.enqueue(path);
        commands.open();
        if (state.Anlagendatei != path)
            qFatal("could not open %s", qPrintable(path));
        prompts.shown.clear();
        log.clear();
    }

    // A tile placed with the editor, as the user places it: not saved yet.
    void placeWithEditor(int cell, int tile) {
        program.editor.choosePaletteImage(tile);
        program.editor.place(cell);
    }
    bool unsaved() const { return program.editor.hasUnsavedPlacements(); }
};

QStringList filesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

class TestFileCommands : public QObject {
    Q_OBJECT

    QTemporaryDir m_userDir;
    QTemporaryDir m_dir;
    int m_files = 0;
    QString fresh() { return freshLayout(m_dir, QStringLiteral("file%1.MDB").arg(++m_files)); }

    // A layout file saved once with the station diagram.
    QString savedStation() {
        const QString path = fresh();
        Fixture p;
        p.openFile(path);
        placeText(p.grid, kStationGrid);
        p.prompts.yesNoAnswers << true << false;
        p.commands.save();
        return path;
    }

private Q_SLOTS:
    void initTestCase() {
        qputenv("KORVAT4W_USER_DIR", m_userDir.path().toUtf8());
        QVERIFY2(QFileInfo::exists(installed::templatePath()),
                 "KORVAT4W_DATA_DIR must name the built data");
    }

    void saveRightAfterStartTellsThatNoFileIsOpen() {
        Fixture p;
        p.commands.save();
        QCOMPARE(p.prompts.texts(),
                 QStringList{"Speichern ist nicht möglich, es ist keine Datei offen!"});
        p.prompts.shown.clear();
        p.commands.saveAs();
        QCOMPARE(p.prompts.texts(), QStringList{"Es ist keine Datei offen!"});
        QVERIFY(p.log.isEmpty());
    }

    void startDialogNewLayoutWorksInAFreshWorkingCopy() {
        Fixture p;
        // Whatever the last new layout left in the working copy is gone.
        QFile::remove(installed::workingCopyPath());
        QFile::copy(savedStation(), installed::workingCopyPath());
        QVERIFY(p.commands.startNewLayout());
        QVERIFY(p.state.marks.isChecked(kEditor));
        QVERIFY(p.state.diagramVisible);
        QCOMPARE(p.state.Anlagendatei, QStringLiteral(" "));
        QCOMPARE(p.state.caption(), AppState::kTitle + " - neue Datei");
        QCOMPARE(QFileInfo(p.db.path()).canonicalFilePath(),
                 QFileInfo(installed::workingCopyPath()).canonicalFilePath());
        QCOMPARE(tableRowCount(p.db, tables::Gleisbild), 0);
        QCOMPARE(p.state.interface.Formatfeld, QStringLiteral("D"));
        QCOMPARE(p.state.interface.Ratenfeld, QStringLiteral("19200, N, 8, 1"));
        QCOMPARE(p.state.interface.Warte, QStringLiteral("105"));
        QCOMPARE(p.templates.Zugart, standardTrainTypes());
        QCOMPARE(p.log, QStringList({"showDiagram", "showPalette", "emptyPanel", "startDialogFront",
                                     "serial 8800"}));
        QVERIFY(p.prompts.shown.isEmpty());
    }

    void newFileStartsOverWithDefaults() {
        Fixture p;
        p.openFile(savedStation());
        p.lists.appendSetRoute(QStringLiteral("Zugfahrstr 1"), 5, 101);
        p.state.interface.Warte = QStringLiteral("300");
        p.state.interface.Formatfeld = QStringLiteral("M");
        p.commands.newFile();
        QCOMPARE(p.log, QStringList({"hideDiagram", "closePalette", "showDiagram", "showPalette",
                                     "emptyPanel", "serial 7500"}));
        QVERIFY(p.lists.eingFahrstrListe.isEmpty() && p.lists.FahrstrZeit.isEmpty() &&
                p.lists.Koordinaten.isEmpty());
        QCOMPARE(p.grid.cell(103).tag, 59);
        QCOMPARE(p.state.Anlagendatei, QStringLiteral(" "));
        QCOMPARE(p.state.caption(), AppState::kTitle + " - neue Datei");
        QCOMPARE(p.state.interface.Formatfeld, QStringLiteral("D"));
        QCOMPARE(p.state.interface.comfeld, QStringLiteral("1"));
        QCOMPARE(p.state.interface.Warte, QStringLiteral("300"));  // kept
        QCOMPARE(tableRowCount(p.db, tables::Gleisbild), 0);
    }

    void saveOnANewLayoutIsSaveAs() {
        Fixture p;
        QVERIFY(p.commands.startNewLayout());
        placeText(p.grid, kStationGrid);
        p.placeWithEditor(2535, 41);
        p.prompts.shown.clear();
        p.log.clear();
        const QString target = m_dir.filePath(QStringLiteral("neu-gespeichert.MDB"));
        p.prompts.fileNames.enqueue(target);
        p.templates.Lok = QStringList{"BR 01", "V 200"};
        p.templates.LokGeschw = QStringList{"130", "140"};
        p.prompts.yesNoAnswers.enqueue(false);  // no trains now
        p.commands.save();

        QCOMPARE(p.prompts.shown.first().kind, QStringLiteral("save"));
        QCOMPARE(p.prompts.shown.first().title, QStringLiteral("Speichern unter"));
        QCOMPARE(p.prompts.shown.first().text, QStringLiteral("Projektdateien (*.MDB)|*.MDB"));
        QCOMPARE(p.prompts.messages().first(), QStringLiteral("Das Gleisbild wurde gespeichert"));
        QCOMPARE(p.prompts.texts().mid(p.prompts.texts().size() - 2),
                 QStringList({kTrainsQuestion, kSaveFinished}));
        QCOMPARE(p.log.first(), QStringLiteral("emptyPanel"));
        QVERIFY(!p.unsaved());
        QCOMPARE(p.state.Anlagendatei, target);
        QCOMPARE(p.state.caption(), AppState::kTitle + " - " + target);
        QCOMPARE(p.db.path(), target);
        QCOMPARE(filesIn(m_dir).filter("neu-gespeichert"), QStringList{"neu-gespeichert.MDB"});

        p.db.close();
        LayoutDatabase saved;
        QVERIFY(saved.open(target));
        QCOMPARE(tableRowCount(saved, tables::seriell), 1);
        QVERIFY(tableRowCount(saved, tables::Fahrstr) > 0);
        const QStringList templates = tableText(saved, tables::ZügeLoksWagen);
        QCOMPARE(templates.size(),
                 std::max(standardTrainTypes().size(), standardWagonKinds().size()));
        QCOMPARE(templates[0], standardTrainTypes()[0] + "|BR 01|130|" + standardWagonKinds()[0]);
        QCOMPARE(templates[2], standardTrainTypes()[2] + "|leer|0|" + standardWagonKinds()[2]);
        QVERIFY(!templates.last().startsWith("leer|leer|0|leer"));
    }

    void saveAsOntoAnExistingLayoutKeepsItsTrainsTemplatesAndGoodsPlaces() {
        const QString existing = fresh();
        {
            LayoutDatabase db;
            QVERIFY(db.open(existing));
            Row train = LayoutDatabase::newRow(tables::Zugdef);
            train.set(u"ZugNr", "Zug 1").set(u"ZugArt", "Eilzug BR 01").set(u"km_h", 120);
            Row place = LayoutDatabase::newRow(tables::GW);
            place.set(u"GWZiel", "Kohlenbunker").set(u"GWZahl", "3");
            Row oldCell = LayoutDatabase::newRow(tables::Gleisbild);
            oldCell.set(u"xyIndex", 2535).set(u"Bildnr", 41).set(u"Art", "Prellbock");
            QVERIFY(db.append(train) && db.append(place) && db.append(oldCell));
            QVERIFY(db.clear(tables::ZügeLoksWagen));
            Row templ = LayoutDatabase::newRow(tables::ZügeLoksWagen);
            templ.set(u"Züge", "Sonderzug").set(u"Loks", "E 18").set(u"Geschw", 150);
            QVERIFY(db.append(templ.set(u"Wagen", "leer")));
        }
        const QStringList keptBefore = QStringList() << tableText(existing, tables::Zugdef)
                                                     << tableText(existing, tables::ZügeLoksWagen)
                                                     << tableText(existing, tables::GW);
        Fixture p;
        p.openFile(savedStation());
        const QStringList sourceDiagram = tableText(p.db, tables::Gleisbild);
        p.prompts.fileNames.enqueue(existing);
        p.prompts.yesNoAnswers.enqueue(true);
        p.commands.saveAs();

        QCOMPARE(p.prompts.texts().last(), kTrainsQuestion);  // no reminder after Yes
        QCOMPARE(p.log.last(), QStringLiteral("showTrainDefinition"));
        QCOMPARE(p.state.Anlagendatei, existing);
        p.db.close();
        QCOMPARE(QStringList() << tableText(existing, tables::Zugdef)
                               << tableText(existing, tables::ZügeLoksWagen)
                               << tableText(existing, tables::GW),
                 keptBefore);
        QCOMPARE(tableText(existing, tables::Gleisbild), sourceDiagram);
    }

    // The contact rows after the settings row belong to the layout; a new file gets all of them.
    void saveAsNewFileCarriesTheContactRows() {
        Fixture p;
        const QString source = savedStation();
        {
            LayoutDatabase db;
            QVERIFY(db.open(source));
            QList<Row> contacts;
            for (int contact = 1; contact <= 17; ++contact) {
                Row row = LayoutDatabase::newRow(tables::seriell);
                row.set(u"com", contact).set(u"Format", contact == 3 ? "105" : "0");
                contacts << row;
            }
            QVERIFY(db.append(contacts));
        }
        const QStringList before = tableText(source, tables::seriell);
        QCOMPARE(before.size(), 18);
        p.openFile(source);
        const QString target = m_dir.filePath(QStringLiteral("mit-kontakten.MDB"));
        p.prompts.fileNames.enqueue(target);
        p.prompts.yesNoAnswers.enqueue(false);
        p.commands.saveAs();
        QCOMPARE(p.state.Anlagendatei, target);
        p.db.close();
        QCOMPARE(tableText(target, tables::seriell), before);
        QCOMPARE(tableText(source, tables::seriell), before);
    }

    // A file whose diagram holds a cell twice is refused before anything of it is loaded or
    // saved; the message names the rows.
    void openRefusesADiagramWithACellTwice() {
        const QString odd = savedStation();
        const int rows = tableText(odd, tables::Gleisbild).size();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "odd");
            db.setDatabaseName(odd);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(
                "INSERT INTO Gleisbild (xyIndex, Bildnr, Art) VALUES (103, 59, 'Leer')"));
            db.close();
        }
        QSqlDatabase::removeDatabase("odd");
        const QByteArray before = fileHash(odd);
        Fixture p;
        p.prompts.fileNames.enqueue(odd);
        p.commands.open();
        QCOMPARE(p.prompts.messages().size(), 1);
        const QString message = p.prompts.messages().first();
        QVERIFY2(message.contains(odd), qPrintable(message));
        QVERIFY2(
            message.contains(QStringLiteral("und %1 stehen für dasselbe Feld 103").arg(rows + 1)),
            qPrintable(message));
        QCOMPARE(p.state.Anlagendatei, QStringLiteral(" "));
        QCOMPARE(p.grid.cell(103).tag, 59);
        p.commands.save();  // nothing is open: nothing can be saved onto it
        QCOMPARE(fileHash(odd), before);
    }

    void cancelledSaveAsStillEmptiesTheTrainKeyPanel() {
        Fixture p;
        const QString path = savedStation();
        p.openFile(path);
        const QStringList files = filesIn(m_dir);
        p.commands.saveAs();
        QCOMPARE(p.log, QStringList{"emptyPanel"});
        QCOMPARE(p.prompts.shown.size(), 1);
        QCOMPARE(p.prompts.shown.first().kind, QStringLiteral("save"));
        QCOMPARE(p.state.Anlagendatei, path);
        QCOMPARE(filesIn(m_dir), files);
    }

    void failedSaveAsLeavesNoFileAndTheOldLayoutOpen() {
        Fixture p;
        const QString source = savedStation();
        p.openFile(source);
        const QString caption = p.state.caption();
        const QString target = m_dir.filePath(QStringLiteral("halb.MDB"));
        p.prompts.fileNames.enqueue(target);
        FailingStep failing(static_cast<int>(SaveStep::Sections));
        p.commands.saveObservers << &failing;
        p.commands.saveAs();
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(filesIn(m_dir).filter("halb"), QStringList());
        QCOMPARE(p.prompts.shown.last().title, QStringLiteral("Laufzeitfehler"));
        QVERIFY(!p.prompts.texts().contains(kTrainsQuestion));
        QCOMPARE(p.state.Anlagendatei, source);
        QCOMPARE(p.state.caption(), caption);
        QCOMPARE(p.db.path(), source);
        QVERIFY(tableRowCount(p.db, tables::Fahrstr) > 0);
    }

    void saveInPlace_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("failBefore");
        QTest::addColumn<bool>("changed");
        QTest::newRow("answered No") << false << 0 << false;
        QTest::newRow("failing in the middle") << true << int(SaveStep::Exclusions) << false;
        QTest::newRow("failing at the end") << true << int(SaveStep::InterfaceSettings) << false;
        QTest::newRow("saved") << true << 0 << true;
    }
    void saveInPlace() {
        QFETCH(bool, confirm);
        QFETCH(int, failBefore);
        QFETCH(bool, changed);
        const QString path = savedStation();
        Fixture p;
        p.openFile(path);
        const QByteArray before = fileHash(path);
        const QStringList tablesBefore = allTables(p.db);
        placeText(p.grid, QStringLiteral("29 5 5 19 5 29\n59 59 59 2 5 29\n"));
        p.placeWithEditor(2535, 41);
        p.prompts.yesNoAnswers << confirm << false;
        FailingStep failing(failBefore);
        p.commands.saveObservers << &failing;
        p.commands.save();
        QCOMPARE(p.prompts.shown.first().text,
                 QStringLiteral("Wollen Sie Ihr Gleisbild speichern und damit alle bisherigen "
                                "Gleisbild-Daten überschreiben?"));
        p.db.close();
        QCOMPARE(allTables(path) != tablesBefore, changed);
        if (!changed)
            QCOMPARE(fileHash(path), before);
        QCOMPARE(!p.unsaved(), changed);
        QCOMPARE(p.prompts.texts().contains(kTrainsQuestion), changed);
        if (failBefore)
            QCOMPARE(p.prompts.shown.last().title, QStringLiteral("Laufzeitfehler"));
    }

    void openLoadsTheLayout() {
        const QString path = savedStation();
        Fixture p;
        p.prompts.fileNames.enqueue(path);
        p.commands.open();
        QCOMPARE(p.prompts.shown.first().title, QStringLiteral("Öffnen"));
        QCOMPARE(p.prompts.shown.first().text, QStringLiteral("Anlagendateien (*.MDB)|*.MDB"));
        QCOMPARE(p.log, QStringList({"hideDiagram", "closePalette", "showDiagram", "showPalette",
                                     "emptyPanel", "prepareTrainDefinition"}));
        QVERIFY(p.state.marks.isChecked(kEditor));
        QVERIFY(p.state.diagramVisible);
        QCOMPARE(p.state.Anlagendatei, path);
        QCOMPARE(p.state.caption(), AppState::kTitle + " - " + path);
        QCOMPARE(p.grid.cell(103).label, QStringLiteral("Weiche Nr. 1"));
        QCOMPARE(p.grid.cell(101).tag, 29);
        QCOMPARE(p.state.interface.Ratenfeld2, QStringLiteral("19200"));
        QCOMPARE(p.templates.Wagen, standardWagonKinds());
    }

    void cancelledOpenLeavesNoLayout() {
        Fixture p;
        p.openFile(savedStation());
        p.commands.open();
        QCOMPARE(p.state.Anlagendatei, QStringLiteral(" "));
        QCOMPARE(p.state.caption(), AppState::kTitle);
        QVERIFY(!p.state.diagramVisible);
        QCOMPARE(p.grid.cell(103).tag, 59);
        QCOMPARE(p.log, QStringList({"hideDiagram", "closePalette"}));
    }

    void refusesToOpenWhatIsNoLayout_data() {
        QTest::addColumn<QByteArray>("content");  // empty: an SQLite file with one table
        QTest::newRow("text file") << QByteArray("Fahrplan 1995\n");
        QTest::newRow("damaged database") << QByteArray("SQLite format 3\0garbage", 24);
        QTest::newRow("database without the layout tables") << QByteArray();
    }
    void refusesToOpenWhatIsNoLayout() {
        QFETCH(QByteArray, content);
        const QString path = m_dir.filePath(QStringLiteral("fremd%1.MDB").arg(++m_files));
        if (content.isEmpty()) {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery(db).exec("CREATE TABLE Gleisbild (x INTEGER)");
            db.close();
            db = {};
            QSqlDatabase::removeDatabase("foreign");
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const QByteArray before = fileHash(path);
        const QString previous = savedStation();
        Fixture p;
        p.openFile(previous);
        p.prompts.fileNames.enqueue(path);
        p.commands.open();
        QCOMPARE(p.prompts.messages().size(), 1);
        QVERIFY2(p.prompts.messages().first().contains(path),
                 qPrintable(p.prompts.messages().first()));
        QCOMPARE(p.state.Anlagendatei, QStringLiteral(" "));
        QCOMPARE(p.grid.cell(103).tag, 59);
        QCOMPARE(p.db.path(), previous);  // the handle in hand is not lost
        QCOMPARE(fileHash(path), before);

        // Saving onto it is refused the same way and leaves it alone.
        Fixture q;
        q.openFile(previous);
        q.prompts.fileNames.enqueue(path);
        q.commands.saveAs();
        QVERIFY(q.prompts.messages().first().contains(path));
        QCOMPARE(q.state.Anlagendatei, previous);
        QCOMPARE(fileHash(path), before);
    }

    void startDialogOpen_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("edit") << true << false
                              << QStringList{"showDiagram", "showDiagram", "showPalette",
                                             "emptyPanel", "prepareTrainDefinition"};
        QTest::newRow("operate") << false << false << QStringList{"showDiagram",
                                                                  "showDiagram",
                                                                  "showPalette",
                                                                  "emptyPanel",
                                                                  "prepareTrainDefinition",
                                                                  "closePalette"};
        QTest::newRow("edit, cancelled") << true << true << QStringList{"showDiagram"};
        QTest::newRow("operate, cancelled")
            << false << true << QStringList{"showDiagram", "closePalette"};
    }
    void startDialogOpen() {
        QFETCH(bool, editing);
        QFETCH(bool, cancel);
        QFETCH(QStringList, log);
        const QString path = savedStation();
        Fixture p;
        if (!cancel)
            p.prompts.fileNames.enqueue(path);
        QCOMPARE(p.commands.startOpenLayout(editing), !cancel);
        QCOMPARE(p.log, log);
        QCOMPARE(p.state.marks.isChecked(kEditor), editing);
        QCOMPARE(p.state.Anlagendatei, cancel ? QString() : path);
        QCOMPARE(p.state.interface.Formatfeld, cancel ? QString() : QStringLiteral("D"));
        QCOMPARE(p.grid.cell(101).tag, cancel ? 59 : 29);
    }

    void closeForgetsTheLayout() {
        Fixture p;
        p.openFile(savedStation());
        p.lists.appendSetRoute(QStringLiteral("Zugfahrstr 1"), 5, 101);
        p.commands.close();
        QVERIFY(!p.state.marks.isChecked(kEditor));
        QVERIFY(p.lists.eingFahrstrListe.isEmpty());
        QVERIFY(!p.state.diagramVisible);
        QCOMPARE(p.grid.cell(101).tag, 59);
        QCOMPARE(p.state.Anlagendatei, QStringLiteral(" "));
        QCOMPARE(p.state.caption(), AppState::kTitle);
        QCOMPARE(p.log, QStringList({"hideDiagram", "emptyPanel", "closePanelAndThrottle",
                                     "closePalette"}));
        // A closed layout counts as new, so saving goes to "save as", which finds nothing open.
        p.commands.save();
        QCOMPARE(p.prompts.texts(), QStringList{"Es ist keine Datei offen!"});
    }

    void unsavedPlacementsAreNotDroppedSilently_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("drop");
        for (const char* command : {"new", "open", "close"}) {
            QTest::addRow("%s, keep", command) << command << false;
            QTest::addRow("%s, drop", command) << command << true;
        }
    }
    void unsavedPlacementsAreNotDroppedSilently() {
        QFETCH(QString, command);
        QFETCH(bool, drop);
        const QString path = savedStation();
        Fixture p;
        p.openFile(path);
        p.placeWithEditor(2535, 5);
        p.prompts.yesNoAnswers.enqueue(drop);
        if (command == "new")
            p.commands.newFile();
        else if (command == "open")
            p.commands.open();
        else
            p.commands.close();
        QCOMPARE(p.prompts.shown.first().kind, QStringLiteral("yesno"));
        QVERIFY(p.prompts.shown.first().text.contains("verwerfen"));
        QCOMPARE(p.prompts.shown.first().defaultAnswer, Answer::No);  // keeping is the default
        QCOMPARE(p.log.isEmpty(), !drop);
        QCOMPARE(p.grid.cell(2535).tag, drop ? 59 : 5);
        QCOMPARE(p.state.Anlagendatei, drop ? QStringLiteral(" ") : path);
    }

    void everyWayOfMakingOrOpeningStartsFromAnEmptyDiagram_data() {
        QTest::addColumn<QString>("way");
        for (const char* way : {"start new", "start edit", "start operate", "new", "open"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }
    void everyWayOfMakingOrOpeningStartsFromAnEmptyDiagram() {
        QFETCH(QString, way);
        const QString other = fresh();  // a layout without a single tile
        Fixture p;
        p.program.station.simulator.station().setTrackPower(false);
        p.openFile(savedStation());
        QCOMPARE(p.grid.cell(103).label, QStringLiteral("Weiche Nr. 1"));
        p.lists.appendSetRoute(QStringLiteral("Zugfahrstr 1"), 5, 101);
        p.lists.Zwischenliste << QStringLiteral("103  1");
        p.lists.SeqListe << QStringLiteral("103");
        p.lists.Ausschlußliste << QStringLiteral("1,2");

        if (way == "start new") {
            QCOMPARE(p.program.startChoice(StartChoice::NewLayout), StartOutcome::Started);
        } else if (way == "new") {
            p.commands.newFile();
        } else {
            p.prompts.fileNames.enqueue(other);
            // Operating asks which occupancy to load; the stored one is continued.
            if (way == "start operate")
                p.prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
            if (way == "open")
                p.commands.open();
            else
                QCOMPARE(p.program.startChoice(way == "start edit" ? StartChoice::EditLayout
                                                                   : StartChoice::OperateLayout),
                         StartOutcome::Started);
        }
        if (way.startsWith("start")) {
            // The start switches the track power on at the (simulated) command station.
            QVERIFY(p.program.station.simulator.station().trackPower());
            QCOMPARE(p.log.last(), QStringLiteral("closeStartDialog"));
        }
        QCOMPARE(p.grid.cell(103).tag, 59);
        QVERIFY(p.grid.cell(103).label.isEmpty());
        for (const QStringList* list :
             {&p.lists.eingFahrstrListe, &p.lists.FahrstrZeit, &p.lists.Koordinaten,
              &p.lists.Zwischenliste, &p.lists.SeqListe, &p.lists.Ausschlußliste})
            QVERIFY(list->isEmpty());
        QVERIFY(p.prompts.messages().filter(QStringLiteral("Laufzeitfehler")).isEmpty());
    }

    void cancelledStartChoiceLeavesTheStationAndTheDialog() {
        Fixture p;
        p.program.station.simulator.station().setTrackPower(false);
        QCOMPARE(p.program.startChoice(StartChoice::OperateLayout), StartOutcome::NothingLoaded);
        QVERIFY(!p.program.station.simulator.station().trackPower());
        QVERIFY(!p.log.contains("closeStartDialog"));
    }

    void commandsRefuseToRunWithoutTheMainWindow() {
        ScriptedPrompts prompts;
        FakeClock clock;
        MemorySettingsStore settings;
        korvat::Program program(prompts, clock, settings);
        program.state.Anlagendatei = QStringLiteral("/tmp/a.MDB");
        QVERIFY_THROWS_EXCEPTION(std::logic_error, program.files.close());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, program.files.newFile());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, program.startChoice(StartChoice::NewLayout));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, program.toggleEditor());
        // Nothing was half done before the refusal.
        QCOMPARE(program.state.Anlagendatei, QStringLiteral("/tmp/a.MDB"));
        QVERIFY(!program.state.marks.isChecked(items::mnuEditEditor));
        QVERIFY(prompts.shown.isEmpty());
    }

    void missingTemplateIsARuntimeErrorAndTheProgramGoesOn() {
        const QByteArray data = qgetenv("KORVAT4W_DATA_DIR");
        QTemporaryDir empty;
        qputenv("KORVAT4W_DATA_DIR", empty.path().toUtf8());
        Fixture p;
        p.commands.newFile();
        const bool started = p.commands.startNewLayout();
        qputenv("KORVAT4W_DATA_DIR", data);
        QVERIFY(!started);
        QCOMPARE(p.prompts.shown.size(), 2);
        for (const auto& shown : p.prompts.shown) {
            QCOMPARE(shown.title, QStringLiteral("Laufzeitfehler"));
            QVERIFY2(shown.text.contains("neu.MDB") && shown.text.contains("(Nr. 53)"),
                     qPrintable(shown.text));
        }
        QVERIFY(!p.db.isOpen());
        QVERIFY(p.commands.startNewLayout());  // with the template back, it works again
    }
};

QTEST_GUILESS_MAIN(TestFileCommands)
#include "test_filecommands.moc"
