// Setting train and shunting routes on the small station of the grid fixtures, through the menu,
// the diagram clicks and OK as the user does it: which routes are refused and why, what a set
// route marks, registers and sends, and what it does to the train keys and the throttle.
//
// The station: main signals 2 (207) and 4 (209) on the upper line, 3 (307) and 5 (309) on the
// lower one, main signal 6 (213) before the buffer stop 215, turnouts 205 and 211. Approach
// sections: track 2 (206) before signal 2, track 5 (305, 306) before signal 3, track 6 (310, 311)
// before signal 5. The turntable's shunting signal (504) has the turntable siding 502 behind it.
#include <QtTest>

#include "app/program.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "station/portmapping.h"
#include "station/stationlink.h"
#include "support/fakeclock.h"
#include "support/ptypair.h"
#include "support/recordingview.h"
#include "support/savedstation.h"
#include "support/scriptedprompts.h"
#include "support/tablerows.h"

using namespace korvat;
using namespace korvat::test;

namespace {

const QString kEilzug = QStringLiteral("Eilzug (E), BR 24, Eilzugwagen");             // Lok 1
const QString kGueterzug = QStringLiteral("Güterzug (G), BR 50, Kesselwagen");        // Lok 2
const QString kPersonenzug = QStringLiteral("Personenzug (P), BR 38, Donnerbüchse");  // Lok 3
const QString kWagen = QStringLiteral("Wagengruppe ohne Lok");

const QString kTrain = items::mnuSteuernFahrstraßebilden;
const QString kShunting = items::mnuSteuernRangierwegbilden;

const QString kNoTrainRoute =
    QStringLiteral("Eine solche Zugfahrstraße existiert nicht, bitte neu eingeben!");
const QString kNoShuntingRoute =
    QStringLiteral("Eine solcher Rangierweg existiert nicht, bitte neu eingeben!");
const QString kAlreadySet =
    QStringLiteral("Diese Fahrstraße/Rangierweg wurde bereits eingestellt, bitte neu eingeben!");
const QString kExcluded =
    QStringLiteral("Es besteht ein Fahrstraßenausschluß, bitte später neu eingeben!");
const QString kNoExclusions = QStringLiteral(
    "Es wurden noch keine Fahrstraßenausschlüsse berechnet, bitte erst 'Datei "
    "speichern' aufrufen!");
const QString kTrackOccupied =
    QStringLiteral("Ein Gleis im Fahrweg ist bereits belegt, bitte neu eingeben!");
const QString kTrackOccupiedWarning =
    QStringLiteral("Achtung, ein Gleis im Fahrweg ist bereits belegt!");
const QString kStartTrackEmpty = QStringLiteral(
    "Das Startgleis ist nicht belegt, bitte zuerst die Gleisbelegung für das "
    "Startgleis eingeben!");
const QString kStartTrackWithoutLoco = QStringLiteral(
    "Das Startgleis ist nicht mit einer Lok belegt, bitte zuerst die "
    "Gleisbelegung für das Startgleis ändern!");
const QString kShuntingStartMaybeEmpty =
    QStringLiteral("Das Startgleis für die Rangierfahrt ist möglicherweise nicht belegt!");
const QString kNoOccupancy =
    QStringLiteral("Bitte erst eine Gleisbelegung laden bzw. eine Lok auf das Gleis stellen!");

using Occupancy = QMap<int, QString>;

// A Märklin solenoid command for the first position, followed by the solenoids-off byte.
QByteArray motorola(int address) {
    return QByteArray::fromHex("21") + char(address) + QByteArray::fromHex("20");
}

struct Station {
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    PtyPair pty;
    QTemporaryDir dir;
    Program program{prompts, clock, settings};
    RecordingView view;

    // The trains on the cells of `occupancy` in the file's occupancy; the Personenzug is defined
    // but stands nowhere. 503 becomes a turntable track when `turntableTrack` is set.
    explicit Station(const Occupancy& occupancy, bool turntableTrack = false,
                     const QString& device = {}) {
        const QString path =
            savedStation(dir.filePath(QStringLiteral("bahnhof.MDB")), stationGridText());
        {
            LayoutDatabase db;
            if (!db.open(path))
                qFatal("station not opened");
            int lok = 0;
            for (const QString& train : {kEilzug, kGueterzug, kPersonenzug}) {
                ++lok;
                Row row = LayoutDatabase::newRow(tables::Zugdef);
                row.set(u"ZugNr", QString::number(lok)).set(u"ZugArt", train);
                row.set(u"GleisNr", QStringLiteral(" "));
                row.set(u"LokNr", QStringLiteral("Lok %1").arg(lok)).set(u"Decod", lok);
                row.set(u"Fahrstufe", 28).set(u"Richtung", 1).set(u"Bild", QStringLiteral(" "));
                if (!db.append(row))
                    qFatal("train not stored");
            }
            for (Row row : tableRows(db, tables::Gleisbild)) {
                const int cell = row.integer(u"xyIndex");
                bool changed = occupancy.contains(cell);
                if (changed)
                    row.set(u"ZugBelegung", occupancy.value(cell));
                if (turntableTrack && cell == 503) {
                    row.set(u"Art", QStringLiteral("Drehscheibengleis"));
                    row.set(u"SigBelegung", QStringLiteral(" "));
                    changed = true;
                }
                if (changed && !db.update(row))
                    qFatal("occupancy not stored");
            }
        }
        PortMapping(settings).setValue(1, device.isEmpty() ? pty.path() : device);
        program.attachView(&view);
        program.resetForStart();
        prompts.fileNames.enqueue(path);
        prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
        if (program.startChoice(StartChoice::OperateLayout) != StartOutcome::Started)
            qFatal("station not opened for operation");
        pty.readPending();  // the power switched on at the start
        prompts.shown.clear();
        view.log.clear();
    }

    void click(int cell) { program.clicks.dispatch(program.state.marks, cell); }

    // Opens the window of `item`, clicks the cells and presses OK; the messages shown.
    QStringList set(const QString& item, const QList<int>& clicks) {
        prompts.shown.clear();
        program.runMenuItem(item);
        for (int cell : clicks) click(cell);
        program.clickForms.strBilden.press(QStringLiteral("OK"));
        return prompts.messages();
    }
    QStringList set(const QString& item, int start, int target) {
        return set(item, {start, target});
    }

    QStringList bildenListe() const {
        return program.clickForms.strBilden.control(QStringLiteral("BildenListe")).items;
    }
    QStringList ausgangsListe() const {
        return program.clickForms.strBilden.control(QStringLiteral("AusgangsListe")).items;
    }
    PictureKind picture(int cell) const { return program.grid.cell(cell).picture.kind; }
    Row gleisbildRow(int cell) {
        for (const Row& row : tableRows(program.db, tables::Gleisbild)) {
            if (row.integer(u"xyIndex") == cell)
                return row;
        }
        return {};
    }
    bool windowClosed() const {
        return !program.clickForms.strBilden.isOpen() && !program.state.marks.isChecked(kTrain) &&
               !program.state.marks.isChecked(kShunting);
    }
};

}  // namespace

class TestRouteSetting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A check that fails tells why and leaves the registry, the diagram and the line untouched;
    // the window closes either way.
    void refused_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("target");
        QTest::addColumn<Occupancy>("occupancy");
        QTest::addColumn<QString>("message");
        const Occupancy ready{{206, kEilzug}};
        QTest::newRow("no such train route") << kTrain << 207 << 215 << ready << kNoTrainRoute;
        QTest::newRow("no such shunting route")
            << kShunting << 207 << 215 << ready << kNoShuntingRoute;
        QTest::newRow("start track empty")
            << kTrain << 207 << 213 << Occupancy{{305, kGueterzug}, {306, kGueterzug}}
            << kStartTrackEmpty;
        QTest::newRow("train route, wagons without a locomotive")
            << kTrain << 207 << 213 << Occupancy{{206, kWagen}} << kStartTrackWithoutLoco;
        QTest::newRow("shunting route, wagons without a locomotive")
            << kShunting << 207 << 213 << Occupancy{{206, kWagen}} << kStartTrackWithoutLoco;
        QTest::newRow("train route over an occupied track")
            << kTrain << 207 << 213 << Occupancy{{206, kEilzug}, {210, kGueterzug}}
            << kTrackOccupied;
    }
    void refused() {
        QFETCH(QString, item);
        QFETCH(int, start);
        QFETCH(int, target);
        QFETCH(Occupancy, occupancy);
        QFETCH(QString, message);
        Station s(occupancy);
        const PictureKind before = s.picture(start);

        QCOMPARE(s.set(item, start, target), QStringList{message});
        QVERIFY(s.program.lists.eingFahrstrListe.isEmpty());
        QVERIFY(s.program.lists.FahrstrZeit.isEmpty());
        QCOMPARE(s.picture(start), before);
        QVERIFY(s.pty.readPending().isEmpty());
        QVERIFY(s.windowClosed());
        QVERIFY(s.view.log.contains(QStringLiteral("close StrBilden")));
    }

    // A pair that only the other kind of route joins is no route of this kind.
    void onlyTheOtherKindJoinsThePair() {
        Station s({{206, kEilzug}});
        // Shunting route 2 runs from main signal 1 to shunting signal 1; named as a target
        // signal, the shunting signal becomes a train route's target.
        s.program.grid.setLabel(202, QStringLiteral("Hauptsignal Nr. 9"));
        QCOMPARE(s.set(kTrain, 203, 202), QStringList{kNoTrainRoute});
        QVERIFY(s.program.lists.eingFahrstrListe.isEmpty());
    }

    // The train route is marked, registered with the monotonic time and its start cell, and its
    // outputs go out in four passes: turnouts, switchable elements, signals, tracks. The train
    // on the start track gets its key highlighted and drives in the throttle.
    void setsATrainRoute() {
        Station s({{206, kEilzug}});
        s.clock.monotonic = 7'200'900;

        QCOMPARE(s.set(kTrain, 207, 213), QStringList{});

        QCOMPARE(s.program.lists.eingFahrstrListe, QStringList{"Zugfahrstr 1"});
        QCOMPARE(s.program.lists.FahrstrZeit, QStringList{"7200"});
        QCOMPARE(s.program.lists.Koordinaten, QStringList{"207"});
        QVERIFY(s.program.lists.Zwischenliste.isEmpty());
        QCOMPARE(s.bildenListe(),
                 (QStringList{"207", "208", "209", "210", "211", "212", "213", "206"}));
        // Start signal, track 3, turnout 2 straight, track 4, and the start track 2.
        QCOMPARE(s.ausgangsListe(), (QStringList{"7", "21", "3", "23", "19"}));
        QCOMPARE(s.pty.readPending().toHex(' '),
                 (xpressNetAccessoryTwice(1, 2, 0) + xpressNetAccessoryTwice(1, 4, 0) +
                  xpressNetAccessoryTwice(3, 3, 0) + xpressNetAccessoryTwice(3, 4, 0) +
                  xpressNetAccessoryTwice(3, 2, 0))
                     .toHex(' '));

        QCOMPARE(s.picture(207), PictureKind::BilderPicture);
        QCOMPARE(s.picture(209), PictureKind::BilderDown);  // a signal passed on the way
        QCOMPARE(s.picture(211), PictureKind::BilderPicture);
        QCOMPARE(s.picture(213), PictureKind::BilderDown);

        QVERIFY(s.program.trainKeys.slot(1).highlighted);
        QVERIFY(!s.program.trainKeys.slot(2).highlighted);
        QVERIFY(s.program.throttle.shown);
        QCOMPARE(s.program.throttle.slot, 1);
        QCOMPARE(s.program.throttle.Zugnr, QStringLiteral("Lok 1"));
        QVERIFY(s.windowClosed());
    }

    // A track that covers two cells of the route goes out once; a turnout passed on its branch
    // sends the row of that position.
    void sharedTrackAndBranchPosition() {
        Station s({{310, kGueterzug}, {311, kGueterzug}});
        QCOMPARE(s.set(kTrain, 309, 203), QStringList{});
        QCOMPARE(s.ausgangsListe(), (QStringList{"13", "25", "25", "2", "17", "27"}));
        QCOMPARE(s.pty.readPending().toHex(' '),
                 (xpressNetAccessoryTwice(1, 1, 1) + xpressNetAccessoryTwice(2, 3, 0) +
                  xpressNetAccessoryTwice(4, 1, 0) + xpressNetAccessoryTwice(3, 1, 0) +
                  xpressNetAccessoryTwice(4, 2, 0))
                     .toHex(' '));
        QCOMPARE(s.picture(205), PictureKind::BilderDown);
        QVERIFY(s.program.trainKeys.slot(2).highlighted);
    }

    // A shunting route leaves its main signal as it is in DCC, in either DCC format; the
    // Märklin interface takes everything in one pass in list order, the main signal included.
    void shuntingRouteFrames_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("wire");
        const QByteArray withoutSignal =
            xpressNetAccessoryTwice(1, 2, 0) + xpressNetAccessoryTwice(3, 3, 0) +
            xpressNetAccessoryTwice(3, 4, 0) + xpressNetAccessoryTwice(3, 2, 0);
        QTest::newRow("Lenz") << "D" << withoutSignal;
        QTest::newRow("Roco") << "R" << withoutSignal;
        QTest::newRow("Motorola") << "M"
                                  << motorola(4) + motorola(11) + motorola(2) + motorola(12) +
                                         motorola(10);
    }
    void shuntingRouteFrames() {
        QFETCH(QString, format);
        QFETCH(QByteArray, wire);
        Station s({{206, kEilzug}});
        s.program.state.interface.Formatfeld = format;
        QCOMPARE(s.set(kShunting, 207, 213), QStringList{});
        QCOMPARE(s.program.lists.eingFahrstrListe, QStringList{"Rangierweg 3"});
        QCOMPARE(s.ausgangsListe(), (QStringList{"7", "21", "3", "23", "19"}));
        QCOMPARE(s.pty.read(wire.size(), 500).toHex(' '), wire.toHex(' '));
        QCOMPARE(s.picture(207), PictureKind::BilderDisabled);
        QVERIFY(s.program.trainKeys.slot(1).highlighted);
    }

    // A shunting route may run over an occupied track after one warning; it takes the start
    // track as the shunting signal and the occupancy find it.
    void shuntingStartTracks_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("target");
        QTest::addColumn<Occupancy>("occupancy");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("startTrack");
        QTest::addColumn<int>("highlightedKey");
        QTest::newRow("over an occupied track")
            << 207 << 213 << Occupancy{{206, kEilzug}, {210, kGueterzug}}
            << QStringList{kTrackOccupiedWarning} << "206" << 1;
        QTest::newRow("main signal, empty approach section")
            << 207 << 213 << Occupancy{{305, kGueterzug}} << QStringList{} << "206" << 0;
        QTest::newRow("shunting signal, empty siding")
            << 504 << 506 << Occupancy{{305, kGueterzug}} << QStringList{kShuntingStartMaybeEmpty}
            << "502" << 0;
        QTest::newRow("shunting signal, occupied siding")
            << 504 << 506 << Occupancy{{502, kGueterzug}, {503, kGueterzug}} << QStringList{}
            << "502" << 2;
    }
    void shuntingStartTracks() {
        QFETCH(int, start);
        QFETCH(int, target);
        QFETCH(Occupancy, occupancy);
        QFETCH(QStringList, messages);
        QFETCH(QString, startTrack);
        QFETCH(int, highlightedKey);
        Station s(occupancy);
        QCOMPARE(s.set(kShunting, start, target), messages);
        QCOMPARE(s.program.lists.eingFahrstrListe.size(), 1);
        QCOMPARE(s.bildenListe().constLast(), startTrack);
        for (int key = 1; key <= 3; ++key)
            QCOMPARE(s.program.trainKeys.slot(key).highlighted, key == highlightedKey);
    }

    // Once shunting signal 2 lets the train off the siding, the siding gets power.
    void emptySidingGetsPower() {
        Station s({{305, kGueterzug}});
        s.set(kShunting, 504, 506);
        QCOMPARE(s.ausgangsListe(), (QStringList{"33", "29"}));
        QCOMPARE(s.pty.readPending().toHex(' '),
                 (xpressNetAccessoryTwice(5, 1, 0) + xpressNetAccessoryTwice(4, 3, 0)).toHex(' '));
    }

    // With train route 1 set (207 to 213): the exclusions computed at saving decide with the
    // table method, shared cells with the cell method. A route starting where the set one ends
    // is chained under the cell method: its start track (212, empty) is not asked for. Bridges
    // and tunnels let routes cross, but every shared cell must be one.
    void exclusions_data() {
        QTest::addColumn<bool>("tableMethod");
        QTest::addColumn<QList<int>>("bridges");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("message");
        const QList<int> none;
        QTest::newRow("table: the same route") << true << none << 207 << 213 << kAlreadySet;
        QTest::newRow("cells: the same route") << false << none << 207 << 213 << kExcluded;
        // Route 3 names route 1 in no exclusion row of its own.
        QTest::newRow("table: chained route") << true << none << 213 << 215 << QString();
        QTest::newRow("cells: chained route") << false << none << 213 << 215 << QString();
        QTest::newRow("table: joining route") << true << none << 307 << 213 << kExcluded;
        QTest::newRow("cells: joining route") << false << none << 307 << 213 << kExcluded;
        QTest::newRow("cells: joining over bridges")
            << false << QList<int>{211, 212, 213} << 307 << 213 << QString();
        QTest::newRow("cells: last shared cell no bridge")
            << false << QList<int>{211, 212} << 307 << 213 << kExcluded;
        QTest::newRow("table: independent route") << true << none << 309 << 203 << QString();
        QTest::newRow("cells: independent route") << false << none << 309 << 203 << QString();
    }
    void exclusions() {
        QFETCH(bool, tableMethod);
        QFETCH(QList<int>, bridges);
        QFETCH(int, start);
        QFETCH(int, target);
        QFETCH(QString, message);
        // Each second route finds its train before its start signal and none on its way.
        Occupancy occupancy{{206, kEilzug}};
        if (start == 307)
            occupancy.insert({{305, kGueterzug}, {306, kGueterzug}});
        if (start == 309)
            occupancy.insert({{310, kGueterzug}, {311, kGueterzug}});
        Station s(occupancy);
        QCOMPARE(s.set(kTrain, 207, 213), QStringList{});
        s.pty.readPending();
        s.program.state.marks.setChecked(items::mnuExtrasOtionenAusschlüsse, tableMethod);
        for (int cell : bridges) s.program.grid.setTag(cell, 7);

        const QStringList messages = s.set(kTrain, start, target);
        QCOMPARE(messages, message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(s.program.lists.eingFahrstrListe.size(), message.isEmpty() ? 2 : 1);
        QCOMPARE(s.pty.readPending().isEmpty(), !message.isEmpty());
    }

    // A route whose only output is its start signal still shows the signal clear: each pass
    // looks at the whole list.
    void singleOutputRouteSwitchesItsSignal() {
        Station s({{206, kEilzug}});
        s.program.state.marks.setChecked(items::mnuExtrasOtionenAusschlüsse, false);
        QCOMPARE(s.set(kTrain, 207, 213), QStringList{});
        s.pty.readPending();
        QCOMPARE(s.set(kTrain, 213, 215), QStringList{});
        QCOMPARE(s.ausgangsListe(), QStringList{"15"});
        QCOMPARE(s.pty.readPending().toHex(' '), xpressNetAccessoryTwice(2, 4, 0).toHex(' '));
    }

    // Without computed exclusions the table method cannot decide.
    void noExclusionsComputed() {
        Station s({{206, kEilzug}});
        QVERIFY(s.program.db.clear(tables::Ausschlüsse));
        QCOMPARE(s.set(kTrain, 207, 213), QStringList{kNoExclusions});
        QVERIFY(s.program.lists.eingFahrstrListe.isEmpty());
    }

    // A route from an entry element offers the trains that stand on no track and carries on;
    // the chosen train shows on the start cell only.
    void entryElementOffersTheTrains_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("label");
        QTest::newRow("chosen") << "Auswahl"
                                << "Start; " + kPersonenzug;
        QTest::newRow("given up") << "Ende"
                                  << "Start";
    }
    void entryElementOffersTheTrains() {
        QFETCH(QString, button);
        QFETCH(QString, label);
        Station s({{305, kGueterzug}, {306, kGueterzug}});
        s.program.grid.setLabel(207, QStringLiteral("Start"));

        QCOMPARE(s.set(kTrain, 207, 213), QStringList{});
        QCOMPARE(s.program.lists.eingFahrstrListe, QStringList{"Zugfahrstr 1"});
        ZugauswahlForm& choice = s.program.zugauswahl;
        QVERIFY(choice.isOpen());
        QVERIFY(s.view.log.contains(QStringLiteral("show FahrstrBildungZugbeleg")));
        QCOMPARE(choice.control(QStringLiteral("Gesamtzug")).items,
                 (QStringList{kEilzug, kPersonenzug}));
        QCOMPARE(choice.control(QStringLiteral("Auswahl")).tag, QStringLiteral("207"));
        QVERIFY(s.windowClosed());

        QVERIFY(choice.set(QStringLiteral("Gesamtzug"), kPersonenzug));
        QVERIFY(choice.press(button));
        QCOMPARE(s.program.grid.cell(207).label, label);
        QCOMPARE(choice.control(QStringLiteral("Auswahl")).tag, QStringLiteral(" "));
        QVERIFY(!choice.isOpen());
        QCOMPARE(s.gleisbildRow(207).text(u"ZugBelegung"), QStringLiteral(" "));
    }

    // The turntable track chosen for a shunting route joins the route and is marked for the
    // release: 98 when the route leaves the turntable, 99 (and its picture) when it runs onto it.
    void turntableTrackMarkers_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("marker");
        QTest::addColumn<PictureKind>("picture");
        QTest::newRow("leaving") << 504 << 506 << 98 << PictureKind::Base;
        QTest::newRow("arriving") << 207 << 213 << 99 << PictureKind::BilderPicture;
    }
    void turntableTrackMarkers() {
        QFETCH(int, start);
        QFETCH(int, target);
        QFETCH(int, marker);
        QFETCH(PictureKind, picture);
        Station s({{206, kEilzug}}, true);
        s.set(kShunting, {start, target, 503});
        QCOMPARE(s.program.lists.eingFahrstrListe.size(), 1);
        QCOMPARE(s.bildenListe().count(QStringLiteral("503")), 1);
        const Row track = s.gleisbildRow(503);
        QCOMPARE(track.integer(u"ArtNr"), marker);
        QCOMPARE(s.program.clickForms.strBilden.control(QStringLiteral("Drehbild")).text,
                 QStringLiteral("5"));
        QCOMPARE(s.picture(503), picture);
    }

    // Without the interface the route is still marked and registered after the one message, and
    // the train keys follow; the next route tries the line again.
    void offlineRouteStaysSet() {
        Station s({{206, kEilzug}, {310, kGueterzug}, {311, kGueterzug}}, false,
                  QStringLiteral("/nonexistent/korvat-tty"));
        QCOMPARE(s.set(kTrain, 207, 213), QStringList{StationLink::kOfflineMessage});
        QCOMPARE(s.program.lists.eingFahrstrListe, QStringList{"Zugfahrstr 1"});
        QCOMPARE(s.picture(211), PictureKind::BilderPicture);
        QVERIFY(s.program.trainKeys.slot(1).highlighted);
        QVERIFY(s.windowClosed());

        QCOMPARE(s.set(kTrain, 309, 203), QStringList{StationLink::kOfflineMessage});
        QCOMPARE(s.program.lists.eingFahrstrListe.size(), 2);
    }

    // The window opens only while a train stands on the diagram, asks for the start with the
    // prompt of its kind, stays when its item is chosen again and closes with Abbruch.
    void opening_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("train route")
            << kTrain << "Bitte Start-Element auf dem Gleisbild anklicken!";
        QTest::newRow("shunting route")
            << kShunting << "Bitte Element auf dem Gleisbild anklicken!";
    }
    void opening() {
        QFETCH(QString, item);
        QFETCH(QString, prompt);
        {
            Station empty({});
            QVERIFY(empty.program.runMenuItem(item));
            QCOMPARE(empty.prompts.messages(), QStringList{kNoOccupancy});
            QVERIFY(empty.windowClosed());
            QVERIFY(!empty.view.log.contains(QStringLiteral("show StrBilden")));
        }
        Station s({{206, kEilzug}});
        StrBildenForm& form = s.program.clickForms.strBilden;
        QVERIFY(s.program.runMenuItem(item));
        QVERIFY(form.isOpen());
        QVERIFY(s.program.state.marks.isChecked(item));
        QCOMPARE(form.control(QStringLiteral("Start")).caption, prompt);
        QCOMPARE(form.caption(), QStringLiteral("   Bildung "));
        QVERIFY(!form.control(QStringLiteral("Zielbox")).visible);
        QCOMPARE(s.program.openForm(QStringLiteral("StrBilden")), &form);

        s.view.log.clear();
        QVERIFY(s.program.runMenuItem(item));
        QVERIFY(!s.program.state.marks.isChecked(item));
        QVERIFY(form.isOpen());
        QVERIFY(s.view.log.isEmpty());

        QVERIFY(s.program.runMenuItem(item));
        QVERIFY(form.press(QStringLiteral("Abbruch")));
        QVERIFY(s.windowClosed());
        QVERIFY(s.program.lists.eingFahrstrListe.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRouteSetting)
#include "test_routesetting.moc"
