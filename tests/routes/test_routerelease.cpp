// Cancelling and releasing a set route: the four commands that open the release window, and what
// a release leaves in table Gleisbild, on the diagram, in the set-route registry, on the train
// keys and on the wire to the command station.
#include <QtTest>

#include "app/program.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "diagram/routeelement.h"
#include "layoutfile/schema.h"
#include "routes/routerelease.h"
#include "routes/routerows.h"
#include "station/portmapping.h"
#include "support/brokentable.h"
#include "support/fakeclock.h"
#include "support/ptypair.h"
#include "support/recordingview.h"
#include "support/savedstation.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"
#include "support/tablerows.h"

using namespace korvat;
using namespace korvat::test;

namespace {

// Row 2: buffer stop 201, shunting signal 1 (202), main signals 1 (203, facing left), 3 (207),
// 5 (209, facing left) and 7 (213), switchable element 208, turnouts 205 and 211, tracks
// Gleis 1 (204, before signal 1), 2 (206, before 3), 3 (210, before 5) and 4 (212, before 7).
// Row 3: the other station track with Gleis 5 (305-306), main signals 4 (307) and 6 (309),
// Gleis 6 (310-311). Row 4/5: a track above the turntable 501, its siding 502-503 behind the
// turntable's shunting signal 3 (504), shunting signal 4 (506, facing the turntable) with the
// siding Abstellgleis 2 (507) before the buffer stop 508. Row 7: siding Abstellgleis 3 (702)
// behind shunting signal 2 (703), Gleis 7 (704-705) before main signal 2 (706).
//
// Routes used: Zugfahrstr 1 207 -> 213, Zugfahrstr 3 213 -> 215, Rangierweg 8 504 -> 508,
// Rangierweg 9 506 -> 501 (the turntable), Rangierweg 10 703 -> 706.
const QString kGrid = QStringLiteral(
    "59\n"
    "42 38 30 5 19 5 29 45 30 5 20 5 29 5 41\n"
    "59 59 59 59 2 5 29 5 30 5 1\n"
    "6\n"
    "12 5 5 37 5 38 5 41\n"
    "59\n"
    "42 5 37 5 5 29 5 41\n");

const QString kGoods = QStringLiteral("Güterzug (G), BR 218 Diesellok, Kesselwagen");
const QString kShunter = QStringLiteral("Rangierlok, Köf II, ohne Wagen");
constexpr int kTurntableTrack = 401;
// Abstellgleis Nr. 2, where a train leaves for the turntable and arrives from it.
constexpr int kSidingCell = 507;

const QStringList kReleaseItems = {
    items::mnuSteuernFahrstraßerücknehmen, items::mnuSteuernFahrstraßeauflösen,
    items::mnuSteuernRangierwegauflösen, items::mnuSteuernRangierwegrücknehmen};

// An XpressNet accessory request as the command station reads it, sent twice.
QByteArray dcc(int decoder, int pair, int bit) {
    QByteArray frame = hex("52");
    frame += char(decoder);
    frame += char(0x88 + 2 * (pair - 1) + bit);
    frame += char(0x52 ^ decoder ^ (0x88 + 2 * (pair - 1) + bit));
    return frame + frame;
}

// A Märklin-Motorola solenoid command to the second position, then solenoids off.
QByteArray marklin(int output) {
    return hex("22") + QByteArray(1, char(output)) + hex("20");
}

struct Fixture {
    PtyPair pty;
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    Program program{prompts, clock, settings};
    RecordingView view;
    QString path = savedStation(dir.filePath(QStringLiteral("bahnhof.MDB")), kGrid);

    Fixture() {
        program.attachView(&view);
        program.resetForStart();
        PortMapping(settings).setValue(1, pty.path());
    }

    // Changes Gleisbild rows of the saved layout before it is opened.
    void edit(int cell, QStringView field, const QVariant& value) {
        LayoutDatabase db;
        QVERIFY(db.open(path));
        for (Row row : tableRows(db, tables::Gleisbild)) {
            if (row.integer(u"xyIndex") == cell) {
                row.set(field, value);
                QVERIFY(db.update(row));
            }
        }
    }
    void putTrain(int cell, const QString& train) { edit(cell, u"ZugBelegung", train); }

    // Opened for operation with the occupancy the file holds, on the wire in `format`.
    void open(const QString& format = QStringLiteral("D")) {
        prompts.fileNames.enqueue(path);
        prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
        QCOMPARE(program.startChoice(StartChoice::OperateLayout), StartOutcome::Started);
        program.state.interface.Formatfeld = format;
        pty.readPending();  // the power switched on at the start
        prompts.shown.clear();
        view.log.clear();
    }

    // What route setting leaves: the route marked and in the registry.
    void setRoute(const QString& kind, int number) {
        const QList<Row> rows = routeRows(tableRows(program.db, tables::Fahrstr), kind, number);
        QVERIFY(!rows.isEmpty());
        for (qsizetype i = 0; i < rows.size(); ++i)
            drawRouteElement(program.grid, rows.at(i), kind, i == 0, i == rows.size() - 1);
        program.lists.appendSetRoute(routeKey(kind, number), 0, rows.first().integer(u"xyneu"));
    }

    StrAuflösenForm& form() { return program.clickForms.strAuflösen; }

    // The user ends a route: the command, a click on the diagram, OK.
    void endRoute(const QString& item, int cell) {
        QVERIFY(program.runMenuItem(item));
        QVERIFY(form().isOpen());
        program.clicks.dispatch(program.state.marks, cell);
        QVERIFY(form().press(QStringLiteral("OK")));
    }

    QString occupancy(int cell) {
        for (const Row& row : tableRows(program.db, tables::Gleisbild)) {
            if (row.integer(u"xyIndex") == cell)
                return row.text(u"ZugBelegung");
        }
        return QStringLiteral("no row");
    }
    int artNr(int cell) {
        for (const Row& row : tableRows(program.db, tables::Gleisbild)) {
            if (row.integer(u"xyIndex") == cell)
                return row.integer(u"ArtNr");
        }
        return -1;
    }
    QString label(int cell) const { return program.grid.cell(cell).label; }
    int rowsHolding(const QString& train) {
        int n = 0;
        for (const Row& row : tableRows(program.db, tables::Gleisbild))
            n += row.text(u"ZugBelegung") == train;
        return n;
    }
    CellPicture picture(int cell) const { return program.grid.cell(cell).picture; }
    // The next `count` bytes written, as soon as they are there; whether more follows is
    // proven once per test with pty.nothingMore().
    QByteArray wire(qsizetype count) { return pty.read(int(count)); }
    // Written already and not read yet: the writes are synchronous, so a command that sent
    // something has it here when it returns.
    QByteArray pending() { return pty.readPending(); }
    bool anyReleaseMode() const {
        for (const QString& item : kReleaseItems) {
            if (program.state.marks.isChecked(item))
                return true;
        }
        return false;
    }
};

}  // namespace

class TestRouteRelease : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each command opens the window with its prompt while a train stands on the layout; without
    // one it refuses and leaves all four modes.
    void opening_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("prompt");
        const QString element = QStringLiteral("Bitte Element auf dem Gleisbild anklicken!");
        QTest::newRow("train route cancel") << items::mnuSteuernFahrstraßerücknehmen << element;
        QTest::newRow("train route release") << items::mnuSteuernFahrstraßeauflösen << element;
        QTest::newRow("shunting route release")
            << items::mnuSteuernRangierwegauflösen
            << QStringLiteral("Bitte Start-Element auf dem Gleisbild anklicken!");
        QTest::newRow("shunting route cancel") << items::mnuSteuernRangierwegrücknehmen << element;
    }
    void opening() {
        QFETCH(QString, item);
        QFETCH(QString, prompt);
        {
            Fixture f;
            f.putTrain(206, kGoods);
            f.open();
            QVERIFY(f.program.runMenuItem(item));
            QVERIFY(f.program.state.marks.isChecked(item));
            QVERIFY(f.view.log.contains(QStringLiteral("show StrAuflösen")));
            QCOMPARE(f.form().control(QStringLiteral("Start")).caption, prompt);
            QCOMPARE(f.form().caption(), QStringLiteral("  Auflösung"));
            QVERIFY(f.prompts.shown.isEmpty());
        }
        Fixture f;
        f.open();
        // Another of the four modes is on already; the refusal leaves it as well.
        const QString other =
            item == kReleaseItems.first() ? kReleaseItems.last() : kReleaseItems.first();
        f.program.state.marks.setChecked(other, true);
        QVERIFY(f.program.runMenuItem(item));
        QCOMPARE(f.prompts.messages(), QStringList{"Bitte erst eine Gleisbelegung laden!"});
        QVERIFY(!f.anyReleaseMode());
        QVERIFY(!f.form().isOpen());
        QVERIFY(!f.view.log.contains(QStringLiteral("show StrAuflösen")));
    }

    void abbruchLeavesAllFourModes() {
        Fixture f;
        f.putTrain(206, kGoods);
        f.open();
        f.setRoute(kTrainRoute, 1);
        QVERIFY(f.program.runMenuItem(items::mnuSteuernFahrstraßeauflösen));
        QVERIFY(f.program.runMenuItem(items::mnuSteuernRangierwegrücknehmen));
        f.program.clicks.dispatch(f.program.state.marks, 207);
        QVERIFY(f.form().press(QStringLiteral("Abbruch")));
        QVERIFY(!f.anyReleaseMode());
        QVERIFY(!f.form().isOpen());
        QCOMPARE(f.view.log.last(), QStringLiteral("close StrAuflösen"));
        QCOMPARE(f.program.lists.eingFahrstrListe, QStringList{"Zugfahrstr 1"});
        QCOMPARE(f.pending(), QByteArray());
        QVERIFY(f.pty.nothingMore());
    }

    // Zugfahrstr 1 from main signal 3 (train on Gleis 2) over the switchable element, Gleis 3,
    // turnout 2 and Gleis 4 to main signal 7. Both ways switch back the same outputs in one
    // pass: signal 3 to Halt, the element off (collected twice, sent once), the route's tracks
    // and the start track without power; the turnout and signal 5 inside the route stay.
    void cancelAndRelease_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<bool>("moved");
        const QByteArray dccBack =
            dcc(2, 2, 1) + dcc(1, 3, 1) + dcc(4, 1, 1) + dcc(4, 2, 1) + dcc(3, 4, 1);
        const QByteArray marklinBack =
            marklin(6) + marklin(3) + marklin(13) + marklin(14) + marklin(12);
        QTest::newRow("cancel DCC")
            << items::mnuSteuernFahrstraßerücknehmen << "D" << dccBack << false;
        QTest::newRow("release DCC")
            << items::mnuSteuernFahrstraßeauflösen << "D" << dccBack << true;
        QTest::newRow("cancel Motorola")
            << items::mnuSteuernFahrstraßerücknehmen << "M" << marklinBack << false;
        QTest::newRow("release Motorola")
            << items::mnuSteuernFahrstraßeauflösen << "M" << marklinBack << true;
    }
    void cancelAndRelease() {
        QFETCH(QString, item);
        QFETCH(QString, format);
        QFETCH(QByteArray, wire);
        QFETCH(bool, moved);
        Fixture f;
        f.putTrain(206, kGoods);
        f.open(format);
        f.setRoute(kTrainRoute, 1);
        // The train's key was highlighted and loaded when the route was set; another train's
        // key stays as it is.
        TrainKeySlot& key = f.program.trainKeys.editSlot(3);
        key.caption = QStringLiteral("Lok 3");
        key.tag = kGoods;
        key.toolTip = QStringLiteral("BR 218 Diesellok, Kesselwagen");
        key.highlighted = true;
        TrainKeySlot& other = f.program.trainKeys.editSlot(5);
        other.caption = QStringLiteral("Lok 5");
        other.toolTip = QStringLiteral("Köf II, ohne Wagen");
        other.highlighted = true;

        f.endRoute(item, 209);

        QCOMPARE(f.wire(wire.size()).toHex(' '), wire.toHex(' '));
        QVERIFY(f.pty.nothingMore());
        QVERIFY(f.prompts.shown.isEmpty());
        QVERIFY(f.program.lists.eingFahrstrListe.isEmpty());
        QVERIFY(f.program.lists.FahrstrZeit.isEmpty());
        QVERIFY(f.program.lists.Koordinaten.isEmpty());
        QCOMPARE(f.form().control(QStringLiteral("Startbox")).text, QStringLiteral("Zugfahrstr 1"));
        QCOMPARE(f.form().control(QStringLiteral("BildenListe")).items,
                 QStringList({"207", "208", "208", "209", "210", "211", "212", "213", "206"}));
        QVERIFY(!f.form().isOpen());
        QVERIFY(!f.anyReleaseMode());

        // Unmarked; the turnout keeps showing its straight way.
        for (const int cell : {207, 208, 209, 210, 213})
            QCOMPARE(f.picture(cell).kind, PictureKind::Base);
        QCOMPARE(f.picture(211), (CellPicture{20, PictureKind::Bilder2Picture}));

        const QString start = QStringLiteral("überwachtes Gleis Nr. 2");
        const QString target = QStringLiteral("überwachtes Gleis Nr. 4");
        if (moved) {
            QCOMPARE(f.occupancy(206), QStringLiteral(" "));
            QCOMPARE(f.label(206), start);
            QCOMPARE(f.picture(206), (CellPicture{5, PictureKind::Base}));
            QCOMPARE(f.occupancy(212), kGoods);
            QCOMPARE(f.label(212), target + QStringLiteral("; ") + kGoods);
            QCOMPARE(f.picture(212), (CellPicture{5, PictureKind::BilderDown}));
        } else {
            QCOMPARE(f.occupancy(206), kGoods);
            QCOMPARE(f.label(206), start + QStringLiteral("; ") + kGoods);
            QCOMPARE(f.occupancy(212), QStringLiteral(" "));
            QCOMPARE(f.label(212), target);
            QCOMPARE(f.picture(212), (CellPicture{5, PictureKind::Base}));
        }

        QVERIFY(!f.program.trainKeys.slot(3).highlighted);
        QVERIFY(f.program.trainKeys.slot(5).highlighted);
        QCOMPARE(f.program.throttle.slot, 3);
        QVERIFY(f.program.throttle.shown);
    }

    // A route whose rows cannot be read stays set as it was: the user reads the runtime error,
    // nothing goes out, the train and the diagram stay, the modes are left.
    void unreadableRowsLeaveTheRouteSet_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("routes") << tables::Fahrstr;
        QTest::newRow("diagram") << tables::Gleisbild;
    }
    void unreadableRowsLeaveTheRouteSet() {
        QFETCH(QString, table);
        Fixture f;
        f.putTrain(206, kGoods);
        f.open();
        f.setRoute(kTrainRoute, 1);
        QList<CellPicture> before;
        for (const int cell : {206, 207, 209, 211, 212, 213}) before << f.picture(cell);
        breakTable(f.path, table);

        f.endRoute(items::mnuSteuernFahrstraßeauflösen, 209);

        QCOMPARE(f.prompts.shown.size(), 1);
        QCOMPARE(f.prompts.shown.first().title, QStringLiteral("Laufzeitfehler"));
        QCOMPARE(f.pending(), QByteArray());
        QVERIFY(f.pty.nothingMore());
        QCOMPARE(f.program.lists.eingFahrstrListe, QStringList{"Zugfahrstr 1"});
        QList<CellPicture> after;
        for (const int cell : {206, 207, 209, 211, 212, 213}) after << f.picture(cell);
        QCOMPARE(after, before);
        QCOMPARE(f.label(206), QStringLiteral("überwachtes Gleis Nr. 2; ") + kGoods);
        QVERIFY(!f.form().isOpen());
        QVERIFY(!f.anyReleaseMode());
    }

    // The train reaches every empty section listing the target signal by its number: a section
    // listing signal 17 is not one of signal 7's, and an occupied one keeps its train.
    void releaseReachesEveryListingSection() {
        Fixture f;
        f.putTrain(206, kGoods);
        f.edit(310, u"SigBelegung", QStringLiteral(" 6 7 "));
        f.edit(305, u"SigBelegung", QStringLiteral(" 17 "));
        f.edit(704, u"SigBelegung", QStringLiteral(" 2 7 "));
        f.putTrain(704, kShunter);
        f.putTrain(705, kShunter);
        f.open();
        f.setRoute(kTrainRoute, 1);
        f.endRoute(items::mnuSteuernFahrstraßeauflösen, 207);
        QCOMPARE(f.occupancy(212), kGoods);
        QCOMPARE(f.occupancy(310), kGoods);
        QCOMPARE(f.occupancy(311), QStringLiteral(" "));
        // Every cell of the reached track shows the train.
        const QString gleis6 = QStringLiteral("überwachtes Gleis Nr. 6; ") + kGoods;
        QCOMPARE(f.label(310), gleis6);
        QCOMPARE(f.label(311), gleis6);
        QCOMPARE(f.occupancy(305), QStringLiteral(" "));
        QCOMPARE(f.label(305), QStringLiteral("überwachtes Gleis Nr. 5"));
        QCOMPARE(f.occupancy(704), kShunter);
        QCOMPARE(f.label(704), QStringLiteral("überwachtes Gleis Nr. 7; ") + kShunter);
    }

    // A shunting route from shunting signal 2, whose siding is empty, to main signal 2: what
    // arrives on Gleis 7 is "kein Zug"; the siding loses power with the route.
    void shuntingFromEmptySiding() {
        Fixture f;
        f.putTrain(206, kGoods);
        f.open();
        f.setRoute(kShuntingRoute, 10);
        f.endRoute(items::mnuSteuernRangierwegauflösen, 703);
        const QString arrived = QStringLiteral("überwachtes Gleis Nr. 7; kein Zug");
        QCOMPARE(f.occupancy(704), QStringLiteral("kein Zug"));
        QCOMPARE(f.occupancy(705), QStringLiteral("kein Zug"));
        QCOMPARE(f.label(704), arrived);
        QCOMPARE(f.label(705), arrived);
        QCOMPARE(f.occupancy(702), QStringLiteral(" "));
        QCOMPARE(f.occupancy(206), kGoods);
        // Shunting signal 2 to Halt, Gleis 7, then the siding without power.
        const QByteArray back = dcc(6, 2, 1) + dcc(5, 1, 1) + dcc(5, 4, 1);
        QCOMPARE(f.wire(back.size()).toHex(' '), back.toHex(' '));
        QVERIFY(f.pty.nothingMore());
        QVERIFY(f.program.lists.eingFahrstrListe.isEmpty());
    }

    // A train that no free monitored track can receive stays where it stood, in the table and
    // on the diagram, and the user is told so; the route is released all the same. Rangierweg 8
    // from shunting signal 3 ends at the buffer stop behind Abstellgleis 2, Rangierweg 10 from
    // shunting signal 2 at main signal 2 in front of Gleis 7.
    void trainWithoutFreeDestinationStays_data() {
        QTest::addColumn<int>("route");
        QTest::addColumn<int>("startCell");
        QTest::addColumn<QList<int>>("destinationCells");  // every cell of the destination track
        QTest::addColumn<QString>("onDestination");  // empty: no track there, only plain track
        QTest::addColumn<QString>("startTrack");
        const QString turntableSiding = QStringLiteral("Abstellgleis Drehscheibe Nr. 1");
        QTest::newRow("buffer stop behind plain track")
            << 8 << 502 << QList<int>{kSidingCell} << QString() << turntableSiding;
        QTest::newRow("occupied track before the buffer stop")
            << 8 << 502 << QList<int>{kSidingCell} << kGoods << turntableSiding;
        QTest::newRow("shunting route onto an occupied track")
            << 10 << 702 << QList<int>{704, 705} << kGoods << QStringLiteral("Abstellgleis Nr. 3");
    }
    void trainWithoutFreeDestinationStays() {
        QFETCH(int, route);
        QFETCH(int, startCell);
        QFETCH(QList<int>, destinationCells);
        QFETCH(QString, onDestination);
        QFETCH(QString, startTrack);
        const int destinationCell = destinationCells.first();
        Fixture f;
        f.putTrain(startCell, kShunter);
        for (const int cell : destinationCells) {
            if (onDestination.isEmpty())
                f.edit(cell, u"Art", QStringLiteral(" "));
            else
                f.putTrain(cell, onDestination);
        }
        f.open();
        const QString destinationLabel = f.label(destinationCell);
        const int rowsOfTrain = f.rowsHolding(kShunter);
        f.setRoute(kShuntingRoute, route);

        f.endRoute(items::mnuSteuernRangierwegauflösen, route == 8 ? 504 : 703);

        QCOMPARE(f.prompts.messages(),
                 QStringList{QStringLiteral("Zug ") + kShunter +
                             QStringLiteral(" steht auf keinem freien überwachten Zielgleis und "
                                            "bleibt in der Gleisbelegung auf ") +
                             startTrack + u'.'});
        QCOMPARE(f.occupancy(startCell), kShunter);
        QCOMPARE(f.label(startCell), startTrack + QStringLiteral("; ") + kShunter);
        QCOMPARE(f.picture(startCell).kind, PictureKind::BilderDown);
        QCOMPARE(f.occupancy(destinationCell),
                 onDestination.isEmpty() ? QStringLiteral(" ") : onDestination);
        QCOMPARE(f.label(destinationCell), destinationLabel);
        // The route itself is released: unmarked, out of the registry, switched back.
        QVERIFY(f.program.lists.eingFahrstrListe.isEmpty());
        // Switched back: something went out; what exactly is shown by the released routes above.
        QVERIFY(!f.pty.read(4096, 300).isEmpty());
        QVERIFY(!f.anyReleaseMode());
        QCOMPARE(f.rowsHolding(kShunter), rowsOfTrain);
    }

    // Routes end in driving order: while Zugfahrstr 1 leads into Zugfahrstr 3, the later one is
    // refused; ending the first one then shows the shared signal as the start of the other.
    void orderAndFollowingRoute() {
        Fixture f;
        f.putTrain(206, kGoods);
        f.open();
        f.setRoute(kTrainRoute, 1);
        f.setRoute(kTrainRoute, 3);
        const QStringList both{"Zugfahrstr 1", "Zugfahrstr 3"};

        f.endRoute(items::mnuSteuernFahrstraßeauflösen, 214);
        QCOMPARE(f.prompts.messages(),
                 QStringList{"Bitte erst davorliegende Fahrstraßen/Rangierwege auflösen!"});
        QCOMPARE(f.program.lists.eingFahrstrListe, both);
        QCOMPARE(f.occupancy(206), kGoods);
        QCOMPARE(f.picture(214).kind, PictureKind::BilderPicture);
        QVERIFY(!f.form().isOpen());
        QVERIFY(!f.anyReleaseMode());
        QCOMPARE(f.pending(), QByteArray());

        f.prompts.shown.clear();
        f.endRoute(items::mnuSteuernFahrstraßeauflösen, 207);
        QVERIFY(f.prompts.shown.isEmpty());
        QCOMPARE(f.program.lists.eingFahrstrListe, QStringList{"Zugfahrstr 3"});
        QCOMPARE(f.program.lists.Koordinaten, QStringList{"213"});
        QCOMPARE(f.picture(213), (CellPicture{29, PictureKind::BilderPicture}));
        QCOMPARE(f.picture(214).kind, PictureKind::BilderPicture);
        QCOMPARE(f.picture(212).kind, PictureKind::BilderDown);  // the train has arrived
    }

    // A click that names no set route changes nothing and says nothing; nothing is sent.
    void nothingToEnd_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("cell");
        QTest::newRow("last element of the set route")
            << items::mnuSteuernFahrstraßeauflösen << 213;
        QTest::newRow("element of no route") << items::mnuSteuernFahrstraßeauflösen << 101;
        QTest::newRow("route of the other kind") << items::mnuSteuernRangierwegauflösen << 207;
        QTest::newRow("route that is not set") << items::mnuSteuernFahrstraßerücknehmen << 307;
    }
    void nothingToEnd() {
        QFETCH(QString, item);
        QFETCH(int, cell);
        Fixture f;
        f.putTrain(206, kGoods);
        f.open();
        f.setRoute(kTrainRoute, 1);
        QList<CellPicture> before;
        for (int c = 207; c <= 213; ++c) before << f.picture(c);

        f.endRoute(item, cell);

        QVERIFY(f.prompts.shown.isEmpty());
        QCOMPARE(f.program.lists.eingFahrstrListe, QStringList{"Zugfahrstr 1"});
        QList<CellPicture> after;
        for (int c = 207; c <= 213; ++c) after << f.picture(c);
        QCOMPARE(after, before);
        QCOMPARE(f.occupancy(206), kGoods);
        QVERIFY(f.form().control(QStringLiteral("AusgangsListe")).items.isEmpty());
        QCOMPARE(f.pending(), QByteArray());
        QVERIFY(f.pty.nothingMore());
        QVERIFY(!f.form().isOpen());
        QVERIFY(!f.anyReleaseMode());
    }

    // Which train a release moves: a route from an entry element takes the train its label
    // names (the train chosen when the route was set); a route whose start section is empty
    // moves none, and its destination shows no train.
    void departingTrain_data() {
        QTest::addColumn<bool>("fromEntry");
        QTest::addColumn<QString>("arrived");
        QTest::newRow("entry element") << true << kGoods;
        QTest::newRow("empty start section") << false << QString();
    }
    void departingTrain() {
        QFETCH(bool, fromEntry);
        QFETCH(QString, arrived);
        Fixture f;
        f.putTrain(310, kShunter);
        constexpr int kEntry = 707;
        if (fromEntry) {
            // An entry element at 707 with a route of its own to main signal 2.
            LayoutDatabase db;
            QVERIFY(db.open(f.path));
            Row start = LayoutDatabase::newRow(tables::Fahrstr);
            start.set(u"xyneu", kEntry).set(u"Bilder", 5).set(u"SigArt", "AnfangsStart Nr. 1");
            start.set(u"Weichen", "000").set(u"FahrstrNr", 7).set(u"ZugFahrRaWeg", kTrainRoute);
            Row end = start;
            end.set(u"xyneu", 706).set(u"Bilder", 29).set(u"SigArt", "EndHauptsignal Nr. 2");
            QVERIFY(db.append(QList<Row>{start, end}));
        }
        f.open();
        if (fromEntry) {
            f.setRoute(kTrainRoute, 7);
            f.program.grid.setLabel(kEntry, QStringLiteral("Start Nr. 1; ") + kGoods);
        } else {
            f.setRoute(kTrainRoute, 1);
        }
        f.endRoute(items::mnuSteuernFahrstraßeauflösen, fromEntry ? kEntry : 207);

        QVERIFY(f.prompts.shown.isEmpty());
        QVERIFY(f.program.lists.eingFahrstrListe.isEmpty());
        const int target = fromEntry ? 704 : 212;
        const QString track = trackNameOfLabel(f.label(target));
        if (arrived.isEmpty()) {
            QCOMPARE(f.occupancy(target), QStringLiteral(" "));
            QCOMPARE(f.label(target), track);
            QCOMPARE(f.picture(target).kind, PictureKind::Base);
        } else {
            QCOMPARE(f.occupancy(target), arrived);
            QCOMPARE(f.label(target), track + QStringLiteral("; ") + arrived);
            QCOMPARE(f.label(kEntry), QStringLiteral("Start Nr. 1"));
        }
        QCOMPARE(f.occupancy(310), kShunter);
    }

    // The turntable track above the turntable: Rangierweg 8 leaves it (marker 98) for the
    // buffer stop, whose track before it (Abstellgleis 2) receives the train; Rangierweg 9 runs
    // from Abstellgleis 2 onto it (marker 99).
    void turntable_data() {
        QTest::addColumn<int>("route");
        QTest::addColumn<int>("marker");
        QTest::addColumn<bool>("release");
        QTest::addColumn<int>("markerAfter");
        QTest::newRow("departure cancelled") << 8 << 98 << false << 98;
        QTest::newRow("departure released") << 8 << 98 << true << 0;
        QTest::newRow("arrival cancelled") << 9 << 99 << false << 0;
        QTest::newRow("arrival released") << 9 << 99 << true << 0;
    }
    void turntable() {
        QFETCH(int, route);
        QFETCH(int, marker);
        QFETCH(bool, release);
        const int trackCell = kSidingCell;
        QFETCH(int, markerAfter);
        const bool departure = marker == 98;
        Fixture f;
        f.edit(kTurntableTrack, u"Art", QStringLiteral("Drehscheibengleis"));
        f.edit(kTurntableTrack, u"ArtNr", marker);
        f.putTrain(departure ? kTurntableTrack : trackCell, kShunter);
        f.open();
        f.setRoute(kShuntingRoute, route);
        if (!departure)
            f.program.grid.setPicture(kTurntableTrack, {6, PictureKind::BilderPicture});

        f.endRoute(
            release ? items::mnuSteuernRangierwegauflösen : items::mnuSteuernRangierwegrücknehmen,
            departure ? 504 : 506);

        QVERIFY(f.prompts.shown.isEmpty());
        QVERIFY(f.program.lists.eingFahrstrListe.isEmpty());
        QCOMPARE(f.artNr(kTurntableTrack), markerAfter);
        const bool onTurntable = departure != release;
        const QString siding = QStringLiteral("Abstellgleis Nr. 2");
        if (onTurntable) {
            QCOMPARE(f.occupancy(kTurntableTrack), kShunter);
            QCOMPARE(f.occupancy(trackCell), QStringLiteral(" "));
            QCOMPARE(f.label(trackCell), siding);
            QCOMPARE(f.picture(kTurntableTrack), (CellPicture{6, PictureKind::BilderDown}));
            QVERIFY(f.label(kTurntableTrack).endsWith(QStringLiteral("; ") + kShunter));
        } else {
            QCOMPARE(f.occupancy(kTurntableTrack), QStringLiteral(" "));
            QCOMPARE(f.occupancy(trackCell), kShunter);
            QCOMPARE(f.label(trackCell), siding + QStringLiteral("; ") + kShunter);
            QCOMPARE(f.picture(kTurntableTrack), (CellPicture{6, PictureKind::Base}));
            QVERIFY(!f.label(kTurntableTrack).contains(u';'));
        }
        if (!departure && release)
            QCOMPARE(f.label(kTurntableTrack),
                     QStringLiteral("Drehscheibengleis Nr. 0; ") + kShunter);
    }

    // A shunter's round trip with the turntable, set and released as the user does it: from
    // Abstellgleis 2 onto the turntable track (marker 99 while the route is set), then from the
    // turntable back to the buffer stop (marker 98), which brings it to Abstellgleis 2 again.
    void turntableRoundTrip() {
        Fixture f;
        f.edit(kTurntableTrack, u"Art", QStringLiteral("Drehscheibengleis"));
        f.putTrain(kSidingCell, kShunter);
        f.open();
        const auto setShuntingRoute = [&f](const QList<int>& clicks) {
            QVERIFY(f.program.runMenuItem(items::mnuSteuernRangierwegbilden));
            for (int cell : clicks) f.program.clicks.dispatch(f.program.state.marks, cell);
            QVERIFY(f.program.clickForms.strBilden.press(QStringLiteral("OK")));
        };

        setShuntingRoute({506, 501, kTurntableTrack});
        QCOMPARE(f.program.lists.eingFahrstrListe, QStringList{"Rangierweg 9"});
        QCOMPARE(f.artNr(kTurntableTrack), 99);
        f.endRoute(items::mnuSteuernRangierwegauflösen, 506);
        QVERIFY(f.program.lists.eingFahrstrListe.isEmpty());
        QCOMPARE(f.artNr(kTurntableTrack), 0);
        QCOMPARE(f.occupancy(kTurntableTrack), kShunter);
        QCOMPARE(f.occupancy(kSidingCell), QStringLiteral(" "));
        QCOMPARE(f.label(kTurntableTrack), QStringLiteral("Drehscheibengleis Nr. 0; ") + kShunter);

        setShuntingRoute({504, 508, kTurntableTrack});
        QCOMPARE(f.program.lists.eingFahrstrListe, QStringList{"Rangierweg 8"});
        QCOMPARE(f.artNr(kTurntableTrack), 98);
        f.endRoute(items::mnuSteuernRangierwegauflösen, 504);
        QVERIFY(f.program.lists.eingFahrstrListe.isEmpty());
        QCOMPARE(f.artNr(kTurntableTrack), 0);
        QCOMPARE(f.occupancy(kTurntableTrack), QStringLiteral(" "));
        QCOMPARE(f.occupancy(kSidingCell), kShunter);
        QCOMPARE(f.label(kSidingCell), QStringLiteral("Abstellgleis Nr. 2; ") + kShunter);
        QVERIFY(!f.label(kTurntableTrack).contains(u';'));
    }
};

QTEST_GUILESS_MAIN(TestRouteRelease)
#include "test_routerelease.moc"
