// The operating tick: which set train route it hands to the release and when, by time and by the
// contacts of the module, with the module's frames as the simulator receives them.
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include "app/program.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "layoutfile/layoutdatabase.h"
#include "routes/contactassignment.h"
#include "station/contactmoduleframes.h"
#include "station/sim/simulator.h"
#include "support/fakeclock.h"
#include "support/recordingport.h"
#include "support/recordingview.h"
#include "support/savedstation.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"

using namespace korvat;
using namespace korvat::test;

namespace {

constexpr int kTickMs = 1300;
constexpr int kContactPort = 5;
const QString kPoll = QStringLiteral("01 3F 3F FC 00 00 00");

// The small station opened for operation, with a release that records what each tick asked
// for ("tick:kind:cell") and, like the real one, takes the route at that start cell off the
// registry.
struct OperatingStation {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    Program program{prompts, clock, settings};
    RecordingView view;
    int ticks = 0;
    QStringList releases;

    OperatingStation() {
        program.attachView(&view);
        program.resetForStart();
        prompts.fileNames.enqueue(savedStation(dir.filePath(QStringLiteral("bahnhof.MDB"))));
        prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
        if (program.startChoice(StartChoice::OperateLayout) != StartOutcome::Started)
            qFatal("station not opened");
        program.state.interface.comfeld2 = QString::number(kContactPort);
        prompts.shown.clear();
        program.station.monitor.clear();
        clock.monotonic = 0;
        program.routeReleaseForTick = [this] {
            const StrAuflösenForm& form = program.clickForms.strAuflösen;
            const QString cell = form.control(QStringLiteral("Startbox")).tag;
            releases << QStringLiteral("%1:%2:%3")
                            .arg(ticks)
                            .arg(form.control(QStringLiteral("Start")).tag, cell);
            const qsizetype k = program.lists.Koordinaten.indexOf(cell);
            if (k >= 0)
                program.lists.removeSetRoute(int(k));
        };
    }

    void tick(int count = 1) {
        for (int n = 0; n < count; ++n) {
            clock.advance(kTickMs);
            ++ticks;
            program.tick();
        }
    }

    // Contact release on, contact k + 1 at cells[k], and a train route set just now that is
    // not due for a long while, so every tick checks the contacts.
    void contactsOn(const QStringList& cells) {
        RuntimeError error;
        if (!contactassignment::store(program.db, cells, &error))
            qFatal("contacts not stored: %s", qPrintable(error.message()));
        prompts.yesNoAnswers.enqueue(true);
        program.runMenuItem(items::mnuExtrasAutoAufl);
        program.lists.appendSetRoute(QStringLiteral("Zugfahrstr 1"), 0, 103);
        program.releaseSeconds = 7200;
        program.station.monitor.clear();
        prompts.shown.clear();
    }

    // What went to the contact module, as hex frames.
    QStringList moduleFrames() const {
        QStringList frames;
        for (const FrameMonitor::Entry& entry : program.station.monitor.entries()) {
            if (entry.direction == FrameMonitor::Direction::Sent &&
                entry.portNumber == kContactPort)
                frames << QString::fromLatin1(entry.bytes.toHex(' ').toUpper());
        }
        return frames;
    }

    sim::ContactModule& module() { return program.station.simulator.contacts(); }
};

QString acknowledge(int contact) {
    return QString::fromLatin1(contactmodule::acknowledge(contact - 1).toHex(' ').toUpper());
}

}  // namespace

class OperatingTickTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timedReleaseTakesTheOldestTrainRoute_data() {
        QTest::addColumn<int>("releaseSeconds");
        QTest::addColumn<QStringList>("registry");  // key@set seconds@start cell
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QStringList>("releases");
        QTest::addColumn<QStringList>("left");
        // The tick at 29.9 s is too early, the one at 31.2 s the first at or after 30 s.
        QTest::newRow("at 30 s, the shunting route stays")
            << 30 << QStringList{"Rangierweg 2@0@305", "Zugfahrstr 1@0@103"} << 40
            << QStringList{"24:Zugfahrstr:103"} << QStringList{"Rangierweg 2"};
        QTest::newRow("two routes 10 s apart on two ticks, the older first")
            << 30 << QStringList{"Zugfahrstr 1@0@103", "Zugfahrstr 4@10@107"} << 40
            << QStringList{"24:Zugfahrstr:103", "31:Zugfahrstr:107"} << QStringList{};
        QTest::newRow("shunting routes alone never end")
            << 30 << QStringList{"Rangierweg 2@0@305", "Rangierweg 3@0@308"} << 100 << QStringList{}
            << QStringList{"Rangierweg 2", "Rangierweg 3"};
        QTest::newRow("keine Automatik: after two hours")
            << 7200 << QStringList{"Zugfahrstr 1@0@103"} << 5539
            << QStringList{"5539:Zugfahrstr:103"} << QStringList{};
    }
    void timedReleaseTakesTheOldestTrainRoute() {
        QFETCH(int, releaseSeconds);
        QFETCH(QStringList, registry);
        QFETCH(int, ticks);
        OperatingStation s;
        s.program.releaseSeconds = releaseSeconds;
        for (const QString& entry : registry) {
            const QStringList parts = entry.split(QLatin1Char('@'));
            s.program.lists.appendSetRoute(parts[0], parts[1].toInt(), parts[2].toInt());
        }
        s.tick(ticks);
        QTEST(s.releases, "releases");
        QTEST(s.program.lists.eingFahrstrListe, "left");
        QVERIFY(s.prompts.shown.isEmpty());
    }

    // Without any set train route the contacts are not even asked.
    void noTrainRouteNoPoll() {
        OperatingStation s;
        s.contactsOn({});
        s.program.lists.clearSetRoutes();
        s.program.lists.appendSetRoute(QStringLiteral("Rangierweg 2"), 0, 305);
        s.module().trigger(3);
        s.tick(3);
        QVERIFY(s.moduleFrames().isEmpty());
        QCOMPARE(s.module().polls(), 0);
        QVERIFY(s.releases.isEmpty());
        QCOMPARE(s.program.autoauflösung.AuflEing.count(QStringLiteral("1")), 0);
    }

    // With contact release off ("manu") the module is never polled either.
    void manualReleaseNoPoll() {
        OperatingStation s;
        s.program.lists.appendSetRoute(QStringLiteral("Zugfahrstr 1"), 0, 103);
        s.module().trigger(3);
        s.tick(3);
        QVERIFY(s.moduleFrames().isEmpty());
        QVERIFY(s.releases.isEmpty());
    }

    void contactStepsOnConsecutiveChecks_data() {
        QTest::addColumn<int>("contact");
        QTest::addColumn<QStringList>("releases");
        QTest::newRow("contact 3, one step") << 3 << QStringList{"1:Zugfahrstr:1203"};
        QTest::newRow("contact 8: 1009, 1008, its own cell")
            << 8 << QStringList{"1:Zugfahrstr:1009", "2:Zugfahrstr:1008", "3:Zugfahrstr:1208"};
        QTest::newRow("contact 10: 727, its own cell")
            << 10 << QStringList{"1:Zugfahrstr:727", "2:Zugfahrstr:1210"};
        QTest::newRow("contact 17 on port C") << 17 << QStringList{"1:Zugfahrstr:1217"};
    }
    void contactStepsOnConsecutiveChecks() {
        QFETCH(int, contact);
        QFETCH(QStringList, releases);
        OperatingStation s;
        QStringList cells;
        for (int c = 1; c <= 17; ++c) cells << QString::number(1200 + c);
        s.contactsOn(cells);
        s.module().trigger(contact);
        s.tick(int(releases.size()));
        QCOMPARE(s.releases, releases);
        // Each step acknowledges the contact again and polls once more.
        QStringList frames;
        for (qsizetype step = 0; step < releases.size(); ++step)
            frames << kPoll << acknowledge(contact) << kPoll;
        QCOMPARE(s.moduleFrames(), frames);
        QCOMPARE(s.program.autoauflösung.AuflEing, QStringList(17, QStringLiteral("0")));
        QCOMPARE(s.program.autoauflösung.stepCounter, Autoauflösung::kIdle);
        QVERIFY(!s.module().contact(contact));
        // Handled: the next check finds nothing.
        s.tick();
        QCOMPARE(s.releases.size(), releases.size());
        QCOMPARE(s.moduleFrames().mid(frames.size()), QStringList{kPoll});
        QVERIFY(s.prompts.shown.isEmpty());
    }

    // The step counter is shared: a lower contact in between takes its one step and leaves the
    // counter idle, so contact 8 starts over.
    void lowerContactInBetweenStartsTheStepsOver() {
        OperatingStation s;
        s.contactsOn({"0", "0", "1203", "0", "0", "0", "0", "1208"});
        s.module().trigger(8);
        s.tick();
        s.module().trigger(3);
        s.tick(4);
        QCOMPARE(s.releases,
                 (QStringList{"1:Zugfahrstr:1009", "2:Zugfahrstr:1203", "3:Zugfahrstr:1009",
                              "4:Zugfahrstr:1008", "5:Zugfahrstr:1208"}));
    }

    // A due route wins over the contacts: they wait for the next tick.
    void dueRouteBeforeContacts() {
        OperatingStation s;
        s.contactsOn({"0", "0", "1203"});
        s.program.releaseSeconds = 1;
        s.module().trigger(3);
        s.tick();
        QCOMPARE(s.releases, QStringList{"1:Zugfahrstr:103"});
        QVERIFY(s.moduleFrames().isEmpty());
    }

    // A contact without a track asks for a release at cell 0, which ends nothing.
    void contactWithoutTrack() {
        OperatingStation s;
        s.contactsOn({});
        s.module().trigger(5);
        s.tick();
        QCOMPARE(s.releases, QStringList{"1:Zugfahrstr:0"});
        QCOMPARE(s.program.lists.eingFahrstrListe, QStringList{"Zugfahrstr 1"});
    }

    void moduleFailureEndsTheTick_data() {
        QTest::addColumn<bool>("refuseOpen");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("two bytes of reply")
            << false << hex("0400") << "Ungültiger Prozeduraufruf oder ungültiges Argument (Nr. 5)";
        QTest::newRow("no reply") << false << QByteArray()
                                  << "Ungültiger Prozeduraufruf oder ungültiges Argument (Nr. 5)";
        QTest::newRow("port unusable") << true << hex("040000") << StationLink::kOfflineMessage;
    }
    void moduleFailureEndsTheTick() {
        QFETCH(bool, refuseOpen);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        FakeClock clock;
        ScriptedPrompts prompts;
        AppState state;
        state.Autoaufl = QStringLiteral("Auto");
        state.interface.comfeld2 = QStringLiteral("5");
        DiagramLists lists;
        lists.appendSetRoute(QStringLiteral("Zugfahrstr 1"), 0, 103);
        LayoutDatabase db;
        StrAuflösenForm release;
        DefAutoauflForm contacts(db, prompts);
        RecordingPort module(&clock, 5);
        module.refuseOpen = refuseOpen;
        module.incoming = reply;
        RecordingPort station(&clock, 1);
        StationLink link(state, station, clock, prompts);
        LayoutCommandStation commandStation(link, &module);
        Autoauflösung autoauflösung;
        OperatingTick tick(state, lists, release, contacts, autoauflösung, commandStation, clock);
        bool released = false;
        tick.run(90, [&released] { released = true; });
        QVERIFY(!released);
        QCOMPARE(prompts.messages(), QStringList{message});
        QCOMPARE(autoauflösung.AuflEing, QStringList(17, QStringLiteral("0")));
        QCOMPARE(module.frames().size(), refuseOpen ? 0 : 1);
    }

    // With the command station on its own thread the tick hands the module's check over and
    // returns: the release follows when the answer has come back through the queue, a second
    // tick meanwhile does not ask again, and an emergency stop given after the tick still goes
    // out before the check.
    void contactCheckComesBackThroughTheQueue() {
        OperatingStation s;
        s.program.station.runOnStationThread();
        s.contactsOn({"0", "0", "1203"});
        s.module().trigger(3);
        QSemaphore held;
        s.program.station.station.perform(Urgency::InOrder, [&held](CommandStation&) {
            // Bounded, so that a tick that waits for the module fails here instead of hanging.
            held.tryAcquire(1, 5000);
            return true;
        });
        s.tick(2);
        QVERIFY(s.program.operatingTick.checkingContacts());
        QVERIFY(s.releases.isEmpty());
        QVERIFY(s.program.station.power.allesAus());
        held.release();
        s.program.station.waitUntilSent();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(s.releases, QStringList{"2:Zugfahrstr:1203"});
        QVERIFY(!s.program.operatingTick.checkingContacts());
        QCOMPARE(s.moduleFrames(), (QStringList{kPoll, acknowledge(3), kPoll}));
        QStringList order;
        for (const FrameMonitor::Entry& entry : s.program.station.monitor.entries()) {
            if (entry.direction == FrameMonitor::Direction::Sent)
                order << QString::number(entry.portNumber);
        }
        QCOMPARE(order.first(), QStringLiteral("1"));
        QCOMPARE(order.indexOf(QStringLiteral("5")), order.lastIndexOf(QStringLiteral("1")) + 1);
    }

    // A message of the tick holds the timer's next tick off until it is answered.
    void noTickInsideATick() {
        OperatingStation s;
        s.program.releaseSeconds = 0;
        s.program.lists.appendSetRoute(QStringLiteral("Zugfahrstr 1"), 0, 103);
        s.program.lists.appendSetRoute(QStringLiteral("Zugfahrstr 2"), 0, 107);
        int nested = 0;
        const auto release = s.program.routeReleaseForTick;
        s.program.routeReleaseForTick = [&] {
            release();
            ++nested;
            s.program.tick();
        };
        s.tick();
        QCOMPARE(nested, 1);
        QCOMPARE(s.releases, QStringList{"1:Zugfahrstr:103"});
    }
};

QTEST_GUILESS_MAIN(OperatingTickTest)
#include "test_operatingtick.moc"
