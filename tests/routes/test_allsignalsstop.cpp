// "Halt aller Gleisabschnitte": which rows of IN_OUT go out and how, what the command clears and
// what it leaves, and how it ends when there is no layout or no command station.
#include <QtTest>

#include "app/program.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "diagram/diagramlists.h"
#include "routes/allsignalsstop.h"
#include "station/portmapping.h"
#include "station/stationlink.h"
#include "support/fakeclock.h"
#include "support/ptypair.h"
#include "support/recordingview.h"
#include "support/savedstation.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"
#include "support/tablerows.h"
#include "trains/trainkeypanel.h"

using namespace korvat;
using namespace korvat::test;

namespace {

// IN_OUT as the output table writes it: every row its own running output number. Row A is
// decoder A, pair 1, output "0" on the first row of an element and "1" on the others, and
// Märklin-Motorola output A, so every row sends bytes of its own.
struct Element {
    QString name;
    int positions;
};

const QList<Element> kElements = {
    {QStringLiteral("Weiche Nr. 1"), 2},                    // 1, 2
    {QStringLiteral("Schaltelement Nr. 1"), 2},             // 3, 4
    {QStringLiteral("Hauptsignal Nr. 1"), 2},               // 5, 6
    {QStringLiteral("Hauptsignal Nr. 2"), 2},               // 7, 8
    {QStringLiteral("Hauptsignal Nr. 3"), 2},               // 9, 10
    {QStringLiteral("überwachtes Gleis Nr. 1"), 2},         // 11, 12
    {QStringLiteral("überwachtes Gleis Nr. 2"), 2},         // 13, 14
    {QStringLiteral("überwachtes Gleis Nr. 3"), 2},         // 15, 16
    {QStringLiteral("überwachtes Gleis Nr. 4"), 2},         // 17, 18
    {QStringLiteral("Abstellgleis Nr. 1"), 2},              // 19, 20
    {QStringLiteral("Rangiersignal Nr. 1"), 2},             // 21, 22
    {QStringLiteral("Rangiersignal Nr. 2"), 2},             // 23, 24
    {QStringLiteral("Einfache Kreuzungsweiche Nr. 2"), 3},  // 25, 26, 27
};

// The stop rows of the three main signals, four approach sections, the siding and the two
// shunting signals.
const QList<int> kStopRows = {6, 8, 10, 12, 14, 16, 18, 20, 22, 24};

const int kTrainCell = 505;
const QString kTrain = QStringLiteral("Güterzug 7");

const QStringList kModeMarks = {
    items::mnuEditEditor,
    items::mnuEditStandardgleisbelegung,
    items::mnuEditaktuelleGleisbelegung,
    items::mnuSteuernGleisbelegungsteuern,
    items::mnuSteuernRangierwegauflösen,
    items::mnuSteuernRangierwegbilden,
    items::mnuSteuernRangierwegrücknehmen,
    items::mnuSteuernFahrstraßeauflösen,
    items::mnuSteuernFahrstraßebilden,
    items::mnuSteuernFahrstraßerücknehmen,
};

class RecordingStopView final : public AllSignalsStopView {
public:
    QStringList log;
    void hidePalette() override { log << QStringLiteral("palette"); }
    void closeCurrentOccupancyEditor() override { log << QStringLiteral("occupancyEditor"); }
    void closeRouteWindow() override { log << QStringLiteral("routeWindow"); }
};

struct StopLayout {
    PtyPair pty;
    AppState state;
    FakeClock clock;
    ScriptedPrompts prompts;
    MemorySettingsStore store;
    CommandStationSession session{state, store, clock, prompts};
    QTemporaryDir dir;
    LayoutDatabase db;
    Grid grid;
    DiagramLists lists;
    TrainKeyPanel trainKeys;
    RecordingStopView view;
    AllSignalsStopOutcome outcome = AllSignalsStopOutcome::NotRun;

    explicit StopLayout(const QString& format) {
        showLayout(state);
        useInterface(state, format, false, QStringLiteral("1"), QStringLiteral("0"));
        PortMapping(store).setValue(1, pty.path());
        db.create(dir.filePath(QStringLiteral("anlage.MDB")));
        QList<Row> rows;
        int output = 0;
        for (const Element& element : kElements) {
            for (int k = 1; k <= element.positions; ++k) {
                ++output;
                Row row = LayoutDatabase::newRow(tables::IN_OUT);
                row.set(u"xyFeld", k == 1 ? 100 + output : 0);
                row.set(u"ElementNr", k == 1 ? element.name : QStringLiteral(" "));
                row.set(u"Stellung", QStringLiteral(" "));
                row.set(u"Ausgang", output);
                row.set(u"DecoderNr", output);
                row.set(u"MM_Ausgang", output);
                row.set(u"DecoderAusgang", 1);
                row.set(u"DecAusgStellung", k == 1 ? QStringLiteral("0") : QStringLiteral("1"));
                rows.append(row);
            }
        }
        db.append(rows);
        Row track = LayoutDatabase::newRow(tables::Gleisbild);
        track.set(u"xyIndex", kTrainCell).set(u"Bildnr", 5);
        track.set(u"Art", QStringLiteral("überwachtes Gleis")).set(u"ArtNr", 1);
        track.set(u"SigBelegung", QStringLiteral(" ")).set(u"ZugBelegung", kTrain);
        db.append({track});
    }

    // Changes one field of the row with running output number `output`.
    void setField(int output, QStringView field, const QVariant& value) {
        Row row = tableRows(db, tables::IN_OUT).at(output - 1);
        row.set(field, value);
        QVERIFY(db.update(row));
    }

    void run() {
        outcome = Halt_aller_Gleisabschnitte(state, db, grid, lists, session.station, trainKeys,
                                             prompts, view);
    }
    QByteArray wire() { return pty.read(1024, 300); }
};

// The stop position of row A as a DCC accessory frame: decoder A, pair 1, output "1".
QByteArray dccStop(int output) {
    const char address = static_cast<char>(output);
    QByteArray frame = hex("52") + QByteArray(1, address) + hex("89");
    frame += static_cast<char>(0x52 ^ output ^ 0x89);
    return frame + frame;
}

QByteArray marklinStop(int output) {
    return hex("22") + QByteArray(1, static_cast<char>(output)) + hex("20");
}

QByteArray expectedWire(const QString& format, const QList<int>& rows) {
    QByteArray wire;
    for (int row : rows) wire += format == QLatin1String("M") ? marklinStop(row) : dccStop(row);
    return wire;
}

}  // namespace

class AllSignalsStopTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formats_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("Lenz") << "D";
        QTest::newRow("Roco") << "R";
        QTest::newRow("Motorola") << "M";
    }

    // Only the stop rows of signals, approach sections and sidings go out, in table order, each
    // once; turnouts and switchable elements stay as they are. Märklin-Motorola always sends the
    // command byte 34 and pauses after the solenoids-off byte as well.
    void switchesEveryStopRowOnce_data() { formats_data(); }
    void switchesEveryStopRowOnce() {
        QFETCH(QString, format);
        StopLayout layout(format);
        layout.run();
        QCOMPARE(layout.wire().toHex(' '), expectedWire(format, kStopRows).toHex(' '));
        QCOMPARE(layout.outcome, AllSignalsStopOutcome::Done);
        QCOMPARE(layout.prompts.messages(), QStringList{kAllSignalsStopMessage});
        QCOMPARE(layout.prompts.shown.constFirst().icon, MessageIcon::Critical);
        QVERIFY(!layout.session.xmComm1.isOpen());
        const int marklinPauses = layout.clock.pauses.count(StationLink::kMarklinPauseMs);
        QCOMPARE(marklinPauses, format == QLatin1String("M") ? 2 * kStopRows.size() : 0);
    }

    // The work list holds each output number once, and every row carrying it goes out once: two
    // stop rows wired to one output do not send each other twice.
    void sharedOutputSwitchedOnce_data() { formats_data(); }
    void sharedOutputSwitchedOnce() {
        QFETCH(QString, format);
        StopLayout layout(format);
        layout.setField(24, u"Ausgang", 22);
        layout.run();
        QCOMPARE(layout.wire().toHex(' '), expectedWire(format, kStopRows).toHex(' '));
        QCOMPARE(layout.outcome, AllSignalsStopOutcome::Done);
    }

    // A stop row that is not wired (output 0) is not sent, nor are the other unwired rows.
    void unwiredStopRowIsSkipped() {
        StopLayout layout(QStringLiteral("D"));
        layout.setField(8, u"Ausgang", 0);
        layout.setField(2, u"Ausgang", 0);
        layout.run();
        QList<int> rows = kStopRows;
        rows.removeOne(8);
        QCOMPARE(layout.wire().toHex(' '), expectedWire(QStringLiteral("D"), rows).toHex(' '));
    }

    // A row no frame can carry is named to the user, and the other signals still go to stop.
    void unsendableRowDoesNotStopTheOthers() {
        StopLayout layout(QStringLiteral("D"));
        layout.setField(10, u"DecoderAusgang", 7);
        layout.run();
        QList<int> rows = kStopRows;
        rows.removeOne(10);
        QCOMPARE(layout.wire().toHex(' '), expectedWire(QStringLiteral("D"), rows).toHex(' '));
        QCOMPARE(layout.prompts.messages().size(), 2);
        QVERIFY(layout.prompts.messages().constFirst().contains(QLatin1String("Ausgang 10")));
        QCOMPARE(layout.prompts.messages().constLast(), kAllSignalsStopMessage);
    }

    // No route stays set, no mode stays on, no train key stays highlighted; the diagram is drawn
    // anew with its trains; other marks stay, the exclusion option among them (a save after the
    // stop must still compute the exclusions).
    void clearsRoutesModesAndKeys() {
        StopLayout layout(QStringLiteral("D"));
        for (const QString& mark : kModeMarks) layout.state.marks.setChecked(mark, true);
        layout.state.marks.setChecked(items::mnuExtrasEinzelstellung, true);
        layout.state.marks.setChecked(items::mnuViewZeit, true);
        layout.state.marks.setChecked(items::mnuExtrasOtionenAusschlüsse, true);
        layout.lists.appendSetRoute(QStringLiteral("Zugfahrstr 3"), 3600, 305);
        layout.lists.appendSetRoute(QStringLiteral("Rangierweg 1"), 3700, 917);
        layout.lists.Zwischenliste << QStringLiteral("1207  2");
        layout.lists.SeqListe << QStringLiteral("keep");
        layout.trainKeys.editSlot(3).highlighted = true;
        layout.trainKeys.editSlot(3).onLayout = true;
        layout.trainKeys.editSlot(28).highlighted = true;
        QSignalSpy keysChanged(&layout.trainKeys, &TrainKeyPanel::changed);

        layout.run();

        QCOMPARE(layout.outcome, AllSignalsStopOutcome::Done);
        for (const QString& mark : kModeMarks)
            QVERIFY2(!layout.state.marks.isChecked(mark), qPrintable(mark));
        QVERIFY(layout.state.marks.isChecked(items::mnuExtrasEinzelstellung));
        QVERIFY(layout.state.marks.isChecked(items::mnuViewZeit));
        QVERIFY(layout.state.marks.isChecked(items::mnuExtrasOtionenAusschlüsse));
        QVERIFY(layout.lists.eingFahrstrListe.isEmpty());
        QVERIFY(layout.lists.FahrstrZeit.isEmpty());
        QVERIFY(layout.lists.Koordinaten.isEmpty());
        QVERIFY(layout.lists.Zwischenliste.isEmpty());
        QCOMPARE(layout.lists.SeqListe, QStringList{"keep"});
        for (int slot = 1; slot <= kTrainKeySlots; ++slot)
            QVERIFY(!layout.trainKeys.slot(slot).highlighted);
        QVERIFY(layout.trainKeys.slot(3).onLayout);
        QVERIFY(!keysChanged.isEmpty());
        QCOMPARE(layout.grid.cell(kTrainCell).label, "überwachtes Gleis Nr. 1; " + kTrain);
        // Hidden with the modes; the redraw hides the palette; both closed at the end.
        QCOMPARE(layout.view.log,
                 (QStringList{"routeWindow", "palette", "palette", "routeWindow"}));
    }

    // Without a layout on screen nothing happens and nothing is shown.
    void nothingWithoutLayout_data() {
        QTest::addColumn<QString>("Anlagendatei");
        QTest::addColumn<bool>("diagramVisible");
        QTest::newRow("never opened") << "" << true;
        QTest::newRow("closed") << " " << true;
        QTest::newRow("diagram hidden") << "/tmp/anlage.MDB" << false;
    }
    void nothingWithoutLayout() {
        QFETCH(QString, Anlagendatei);
        QFETCH(bool, diagramVisible);
        StopLayout layout(QStringLiteral("M"));
        layout.state.Anlagendatei = Anlagendatei;
        layout.state.diagramVisible = diagramVisible;
        layout.state.marks.setChecked(items::mnuSteuernFahrstraßebilden, true);
        layout.lists.appendSetRoute(QStringLiteral("Zugfahrstr 3"), 3600, 305);
        layout.run();
        QCOMPARE(layout.outcome, AllSignalsStopOutcome::NotRun);
        QVERIFY(layout.wire().isEmpty());
        QVERIFY(layout.prompts.shown.isEmpty());
        QVERIFY(layout.view.log.isEmpty());
        QVERIFY(layout.state.marks.isChecked(items::mnuSteuernFahrstraßebilden));
        QCOMPARE(layout.lists.eingFahrstrListe.size(), 1);
        QVERIFY(!layout.session.xmComm1.isOpen());
    }

    // A command station that cannot be reached: the offline message once, no confirmation, the
    // port closed. What came before the failure stays done: for DCC the port opens only with the
    // first frame, so the modes and the registry are already cleared; Märklin-Motorola fails in
    // the port preparation before anything.
    void unreachablePortEndsTheCommand_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("Lenz") << "D" << true;
        QTest::newRow("Motorola") << "M" << false;
    }
    void unreachablePortEndsTheCommand() {
        QFETCH(QString, format);
        QFETCH(bool, cleared);
        StopLayout layout(format);
        PortMapping(layout.store).setValue(1, QString());
        layout.state.marks.setChecked(items::mnuSteuernFahrstraßebilden, true);
        layout.lists.appendSetRoute(QStringLiteral("Zugfahrstr 3"), 3600, 305);
        layout.run();
        QCOMPARE(layout.outcome, AllSignalsStopOutcome::Failed);
        QCOMPARE(layout.prompts.messages(), QStringList{StationLink::kOfflineMessage});
        QVERIFY(layout.wire().isEmpty());
        QVERIFY(!layout.session.xmComm1.isOpen());
        QCOMPARE(layout.state.marks.isChecked(items::mnuSteuernFahrstraßebilden), !cleared);
        QCOMPARE(layout.lists.eingFahrstrListe.isEmpty(), cleared);
    }

    // Offline the registry is emptied before the first frame fails: the keys and the diagram
    // must not go on showing routes that are gone. The diagram is drawn from the tables, no key
    // stays highlighted, the windows close as after a run that got through; only the
    // confirmation is missing.
    void portFailureStillRedrawsAndResetsKeys() {
        StopLayout layout(QStringLiteral("D"));
        PortMapping(layout.store).setValue(1, QString());
        layout.lists.appendSetRoute(QStringLiteral("Zugfahrstr 3"), 3600, 305);
        layout.trainKeys.editSlot(3).highlighted = true;
        layout.grid.setLabel(kTrainCell, QStringLiteral("vom letzten Bild"));

        layout.run();

        QCOMPARE(layout.outcome, AllSignalsStopOutcome::Failed);
        QCOMPARE(layout.prompts.messages(), QStringList{StationLink::kOfflineMessage});
        QVERIFY(layout.lists.eingFahrstrListe.isEmpty());
        QVERIFY(!layout.trainKeys.slot(3).highlighted);
        QCOMPARE(layout.grid.cell(kTrainCell).label, "überwachtes Gleis Nr. 1; " + kTrain);
        QCOMPARE(layout.view.log,
                 (QStringList{"routeWindow", "palette", "palette", "routeWindow"}));
        QVERIFY(!layout.session.xmComm1.isOpen());
    }

    // The menu item runs the command in the program: the route window closes with its mode.
    void menuItemRunsTheCommand() {
        QTemporaryDir dir;
        const QString path = savedStation(dir.filePath(QStringLiteral("bahnhof.MDB")));
        ScriptedPrompts prompts;
        FakeClock clock;
        MemorySettingsStore settings;
        Program program{prompts, clock, settings};
        RecordingView view;
        program.attachView(&view);
        program.resetForStart();
        prompts.fileNames.enqueue(path);
        // Opening for operation asks which occupancy to load: the last one.
        prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
        QCOMPARE(program.startChoice(StartChoice::OperateLayout), StartOutcome::Started);
        prompts.shown.clear();
        view.log.clear();
        program.state.marks.setChecked(items::mnuSteuernFahrstraßebilden, true);
        program.clickForms.strBilden.setOpen(true);
        program.lists.appendSetRoute(QStringLiteral("Zugfahrstr 1"), 3600, 101);

        QVERIFY(program.menuItems().contains(items::mnuSteuernNothaltallerSignale));
        QVERIFY(program.runMenuItem(items::mnuSteuernNothaltallerSignale));

        QCOMPARE(prompts.messages(), QStringList{kAllSignalsStopMessage});
        QVERIFY(!program.state.marks.isChecked(items::mnuSteuernFahrstraßebilden));
        QVERIFY(!program.clickForms.strBilden.isOpen());
        QVERIFY(program.lists.eingFahrstrListe.isEmpty());
        QVERIFY(view.log.contains(QStringLiteral("close StrBilden")));
        QVERIFY(view.log.contains(QStringLiteral("closePalette")));
    }
};

QTEST_GUILESS_MAIN(AllSignalsStopTest)
#include "test_allsignalsstop.moc"
