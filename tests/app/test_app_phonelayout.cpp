// The whole layout on the phone: the small station of the grid fixtures operated by the
// program, its elements and routes announced to a phone on a socket, switched and set from
// there through the program's single switching and route setting, with the frames checked byte
// for byte on a pseudo-terminal.
//
// The station: main signals 2 (207) and 4 (209) on the upper line, 3 (307) and 5 (309) on the
// lower one, main signal 6 (213) before the buffer stop 215, turnouts 205 and 211. Approach
// sections: track 2 (206) before signal 2.
#include <QTcpSocket>
#include <QtTest>

#include "app/program.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "driving/withrottleoptionsform.h"
#include "station/portmapping.h"
#include "support/fakeclock.h"
#include "support/ptypair.h"
#include "support/recordingview.h"
#include "support/savedstation.h"
#include "support/scriptedprompts.h"
#include "support/tablerows.h"

using namespace korvat;
using namespace korvat::test;

namespace {

const QString kEilzug = QStringLiteral("Eilzug (E), BR 24, Eilzugwagen");

// The station operated by the program, the Eilzug on `startTrack` (none: no train anywhere),
// the phone-throttle server on a free port.
struct Station {
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    PtyPair pty;
    QTemporaryDir dir;
    Program program{prompts, clock, settings};
    RecordingView view;

    explicit Station(int startTrack) {
        const QString path =
            savedStation(dir.filePath(QStringLiteral("bahnhof.MDB")), stationGridText());
        {
            LayoutDatabase db;
            if (!db.open(path))
                qFatal("station not opened");
            Row train = LayoutDatabase::newRow(tables::Zugdef);
            train.set(u"ZugNr", QStringLiteral("1")).set(u"ZugArt", kEilzug);
            train.set(u"GleisNr", QStringLiteral(" "));
            train.set(u"LokNr", QStringLiteral("Lok 1")).set(u"Decod", 1);
            train.set(u"Fahrstufe", 28).set(u"Richtung", 1).set(u"Bild", QStringLiteral(" "));
            if (!db.append(train))
                qFatal("train not stored");
            for (Row row : tableRows(db, tables::Gleisbild)) {
                if (row.integer(u"xyIndex") != startTrack)
                    continue;
                row.set(u"ZugBelegung", kEilzug);
                if (!db.update(row))
                    qFatal("occupancy not stored");
            }
        }
        PortMapping(settings).setValue(1, pty.path());
        program.attachView(&view);
        program.resetForStart();
        prompts.fileNames.enqueue(path);
        prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
        if (program.startChoice(StartChoice::OperateLayout) != StartOutcome::Started)
            qFatal("station not opened for operation");
        pty.readPending();  // the power switched on at the start
        prompts.shown.clear();
        if (!program.withrottle.start(0))
            qFatal("server not started");
    }
};

// A phone on the server: what it says, and the lines it hears.
struct Phone {
    QTcpSocket socket;
    QByteArray received;

    explicit Phone(quint16 port) {
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(5000))
            qFatal("phone not connected");
    }
    void say(const QByteArray& line) {
        socket.write(line + '\n');
        socket.flush();
    }
    // Every line heard up to the server's answer to a request no layout knows, which ends the
    // exchange: nothing else produces that line.
    QStringList answers() {
        say("PTA2KT0");
        const QString end = QStringLiteral("HMDas Element KT0 gibt es nicht");
        QStringList lines;
        QDeadlineTimer patience(10000);
        while (!patience.hasExpired()) {
            QCoreApplication::processEvents();
            received += socket.readAll();
            while (received.contains('\n')) {
                const qsizetype eol = received.indexOf('\n');
                const QString line = QString::fromUtf8(received.left(eol));
                received.remove(0, eol + 1);
                if (line == end)
                    return lines;
                lines << line;
            }
            socket.waitForReadyRead(20);
        }
        return lines << QStringLiteral("(no end of the exchange)");
    }
    QString lineStarting(const QStringList& lines, const QString& head) {
        for (const QString& line : lines) {
            if (line.startsWith(head))
                return line;
        }
        return {};
    }
};

}  // namespace

class PhoneLayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every element single switching can switch, once, by its diagram name, and every computed
    // route by kind, number, start and target as the route list names them.
    void lists() {
        Station s(206);
        Phone phone(s.program.withrottle.port());
        const QStringList greeting = phone.answers();
        QCOMPARE(phone.lineStarting(greeting, "PTL"),
                 QStringLiteral(
                     "PTL]\\[KT202}|{Rangiersignal Nr. 1}|{1]\\[KT203}|{Hauptsignal Nr. 1}|{1]\\["
                     "KT204}|{überwachtes Gleis Nr. 1}|{1]\\[KT205}|{Weiche Nr. 1}|{1]\\[KT206}|{"
                     "überwachtes Gleis Nr. 2}|{1]\\[KT207}|{Hauptsignal Nr. 2}|{1]\\[KT209}|{"
                     "Hauptsignal Nr. 4}|{1]\\[KT210}|{überwachtes Gleis Nr. 3}|{1]\\[KT211}|{"
                     "Weiche Nr. 2}|{1]\\[KT212}|{überwachtes Gleis Nr. 4}|{1]\\[KT213}|{"
                     "Hauptsignal Nr. 6}|{1]\\[KT305}|{überwachtes Gleis Nr. 5}|{1]\\[KT307}|{"
                     "Hauptsignal Nr. 3}|{1]\\[KT309}|{Hauptsignal Nr. 5}|{1]\\[KT310}|{"
                     "überwachtes Gleis Nr. 6}|{1]\\[KT502}|{Abstellgleis Drehscheibe Nr. 1}|{1]"
                     "\\[KT504}|{Rangiersignal Drehscheibe Nr. 2}|{1"));
        QCOMPARE(phone.lineStarting(greeting, "PRL"),
                 QStringLiteral(
                     "PRL]\\[KRZ1}|{Zugfahrstr 1: Hauptsignal Nr. 2 - Hauptsignal Nr. 6}|{4]\\["
                     "KRZ2}|{Zugfahrstr 2: Hauptsignal Nr. 4 - Hauptsignal Nr. 1}|{4]\\[KRZ3}|{"
                     "Zugfahrstr 3: Hauptsignal Nr. 6 - Prellbock}|{4]\\[KRZ4}|{Zugfahrstr 4: "
                     "Hauptsignal Nr. 3 - Hauptsignal Nr. 6}|{4]\\[KRZ5}|{Zugfahrstr 5: "
                     "Hauptsignal Nr. 5 - Hauptsignal Nr. 1}|{4]\\[KRR1}|{Rangierweg 1: "
                     "Rangiersignal Nr. 1 - Prellbock}|{4]\\[KRR2}|{Rangierweg 2: Hauptsignal Nr. "
                     "1 - Rangiersignal Nr. 1}|{4]\\[KRR3}|{Rangierweg 3: Hauptsignal Nr. 2 - "
                     "Hauptsignal Nr. 6}|{4]\\[KRR4}|{Rangierweg 4: Hauptsignal Nr. 4 - "
                     "Hauptsignal Nr. 1}|{4]\\[KRR5}|{Rangierweg 5: Hauptsignal Nr. 6 - "
                     "Prellbock}|{4]\\[KRR6}|{Rangierweg 6: Hauptsignal Nr. 3 - Hauptsignal Nr. "
                     "6}|{4]\\[KRR7}|{Rangierweg 7: Hauptsignal Nr. 5 - Hauptsignal Nr. 1}|{4]\\["
                     "KRR8}|{Rangierweg 8: Rangiersignal Nr. 2 - Prellbock}|{4"));
    }

    // The phone's close, throw and toggle are the positions 1 and 2 of single switching: the
    // element's row on the wire, the tile's picture, and every phone hears the new state.
    void switchesAnElement_data() {
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("picture");
        QTest::newRow("throw the turnout")
            << QStringList{"PTATKT205"} << QStringList{"PTA4KT205"}
            << xpressNetAccessoryTwice(1, 1, 1) << 205 << int(PictureKind::Bilder2Down);
        QTest::newRow("close the turnout")
            << QStringList{"PTACKT205"} << QStringList{"PTA2KT205"}
            << xpressNetAccessoryTwice(1, 1, 0) << 205 << int(PictureKind::Bilder2Picture);
        // A position the diagram does not show toggles to position 1 first.
        QTest::newRow("toggle twice")
            << QStringList{"PTA2KT205", "PTA2KT205"} << QStringList{"PTA2KT205", "PTA4KT205"}
            << xpressNetAccessoryTwice(1, 1, 0) + xpressNetAccessoryTwice(1, 1, 1) << 205
            << int(PictureKind::Bilder2Down);
        QTest::newRow("signal to stop")
            << QStringList{"PTATKT207"} << QStringList{"PTA4KT207"}
            << xpressNetAccessoryTwice(1, 4, 1) << 207 << int(PictureKind::Bilder2Down);
    }
    void switchesAnElement() {
        QFETCH(QStringList, said);
        QFETCH(QStringList, heard);
        QFETCH(QByteArray, wire);
        QFETCH(int, cell);
        QFETCH(int, picture);
        Station s(206);
        Phone phone(s.program.withrottle.port());
        Phone watcher(s.program.withrottle.port());
        phone.answers();
        watcher.answers();
        for (const QString& line : said) phone.say(line.toUtf8());
        QCOMPARE(phone.answers(), heard);
        QCOMPARE(watcher.answers(), heard);
        QCOMPARE(s.pty.read(int(wire.size())).toHex(' '), wire.toHex(' '));
        QCOMPARE(s.pty.readPending().toHex(' '), QByteArray());
        QCOMPARE(int(s.program.grid.cell(cell).picture.kind), picture);
        QVERIFY2(s.prompts.shown.isEmpty(), qPrintable(s.prompts.texts().join('\n')));
    }

    // The route window's setting, started from the phone: the route marked, registered and
    // switched, the departing train in the throttle, and every phone hears the route and the
    // turnout it set.
    void setsARoute() {
        Station s(206);
        Phone phone(s.program.withrottle.port());
        Phone watcher(s.program.withrottle.port());
        phone.answers();
        watcher.answers();
        phone.say("PRA2KRZ1");
        const QStringList heard{"PTA2KT211", "PRA2KRZ1"};
        QCOMPARE(phone.answers(), heard);
        QCOMPARE(watcher.answers(), heard);
        const QByteArray wire = xpressNetAccessoryTwice(1, 2, 0) +
                                xpressNetAccessoryTwice(1, 4, 0) +
                                xpressNetAccessoryTwice(3, 3, 0) +
                                xpressNetAccessoryTwice(3, 4, 0) + xpressNetAccessoryTwice(3, 2, 0);
        QCOMPARE(s.pty.read(int(wire.size())).toHex(' '), wire.toHex(' '));
        QCOMPARE(s.pty.readPending().toHex(' '), QByteArray());
        QCOMPARE(s.program.lists.eingFahrstrListe, QStringList{"Zugfahrstr 1"});
        QCOMPARE(s.program.throttle.Zugnr, QStringLiteral("Lok 1"));
        // The user's own route window was not touched.
        QVERIFY(!s.program.clickForms.strBilden.isOpen());
        QVERIFY(s.prompts.shown.isEmpty());
    }

    // What the route setting refuses comes back to the phone in the program's words, with the
    // route's state; nothing reaches the layout and no message box waits on this computer.
    void routeRefusals_data() {
        QTest::addColumn<int>("startTrack");
        QTest::addColumn<bool>("editorOn");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("start track empty")
            << 0 << false << QStringList{"PRA2KRZ1"}
            << QStringList{
                   "HMDas Startgleis ist nicht belegt, bitte zuerst die Gleisbelegung "
                   "für das Startgleis eingeben!",
                   "PRA4KRZ1"};
        QTest::newRow("set already")
            << 206 << false << QStringList{"PRA2KRZ1", "PRA2KRZ1"}
            << QStringList{"PTA2KT211", "PRA2KRZ1",
                           "HMDiese Fahrstraße/Rangierweg wurde bereits eingestellt, bitte neu "
                           "eingeben!",
                           "PRA2KRZ1"};
        QTest::newRow("excluded by a set route")
            << 206 << false << QStringList{"PRA2KRZ1", "PRA2KRR3"}
            << QStringList{"PTA2KT211", "PRA2KRZ1",
                           "HMEs besteht ein Fahrstraßenausschluß, bitte später neu eingeben!",
                           "PRA4KRR3"};
        QTest::newRow("editor on")
            << 206 << true << QStringList{"PRA2KRZ1"}
            << QStringList{
                   "HMDer Gleisbild-Editor ist eingeschaltet: vom Handy aus wird nichts "
                   "geschaltet",
                   "PRA4KRZ1"};
    }
    void routeRefusals() {
        QFETCH(int, startTrack);
        QFETCH(bool, editorOn);
        QFETCH(QStringList, said);
        QFETCH(QStringList, heard);
        Station s(startTrack);
        s.program.state.marks.setChecked(items::mnuEditEditor, editorOn);
        Phone phone(s.program.withrottle.port());
        phone.answers();
        for (const QString& line : said) phone.say(line.toUtf8());
        QCOMPARE(phone.answers(), heard);
        QCOMPARE(s.program.lists.eingFahrstrListe.size(), said.size() - 1);
        if (said.size() == 1)
            QCOMPARE(s.pty.readPending().toHex(' '), QByteArray());
        QVERIFY2(s.prompts.shown.isEmpty(), qPrintable(s.prompts.texts().join('\n')));
    }

    // What the single switching window does reaches the phones as well.
    void windowReachesThePhone() {
        Station s(206);
        Phone phone(s.program.withrottle.port());
        phone.answers();
        s.program.einzelschaltung.selectElement(205);
        QVERIFY(s.program.einzelschaltung.press(QStringLiteral("Stellung2")));
        QVERIFY(s.program.einzelschaltung.press(QStringLiteral("ok")));
        QCOMPARE(phone.answers(), QStringList{"PTA4KT205"});
        QCOMPARE(s.pty.read(8).toHex(' '), xpressNetAccessoryTwice(1, 1, 1).toHex(' '));
    }
};

QTEST_GUILESS_MAIN(PhoneLayoutTest)
#include "test_app_phonelayout.moc"
