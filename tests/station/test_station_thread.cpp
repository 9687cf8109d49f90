// The command station on a thread of its own, against a pseudo-terminal: what the windows hand
// over reaches the wire byte for byte as when they sent it themselves, an emergency stop goes
// before everything still waiting, and a port failure is told once, on the windows' thread.
#include <QSemaphore>
#include <QtTest>
#include <functional>

#include "base/appstate.h"
#include "base/clock.h"
#include "base/settingsstore.h"
#include "station/accessoryencoding.h"
#include "station/commandstationsession.h"
#include "station/locomotivecommands.h"
#include "station/portmapping.h"
#include "support/ptypair.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"

using namespace korvat;
using korvat::test::hex;
using korvat::test::inOutRow;
using korvat::test::PtyPair;
using korvat::test::ScriptedPrompts;

namespace {

// The program's command station with port 1 on a pseudo-terminal, on real time: the pauses of
// the line are what the station thread must not let a stop wait behind.
struct Rig {
    PtyPair pty;
    AppState state;
    SystemClock clock;
    ScriptedPrompts prompts;
    MemorySettingsStore store;
    CommandStationSession session{state, store, clock, prompts};

    Rig(const QString& format, const QString& warte) {
        test::showLayout(state);
        // The USB flag: a pseudo-terminal reports no clear-to-send line.
        test::useInterface(state, format, true, QStringLiteral("1"), warte);
        PortMapping(store).setValue(1, pty.path());
    }

    // Everything handed over is on the wire, and what the station thread told the windows has
    // reached them.
    void settle() {
        session.waitUntilSent();
        QCoreApplication::sendPostedEvents();
    }
};

// Twenty outputs of a route: decoders 1 to 20, output pair 1, straight.
QList<Row> twentyOutputs() {
    QList<Row> rows;
    for (int decoder = 1; decoder <= 20; ++decoder) rows << inOutRow(decoder, 1, 1, decoder);
    return rows;
}

// Each DCC accessory command goes out twice.
QList<QByteArray> dccFrames(const QList<Row>& rows) {
    QList<QByteArray> frames;
    for (const Row& row : rows) {
        QByteArray frame;
        QString why;
        if (dccAccessoryFrame(row, true, &frame, &why))
            frames << frame << frame;
    }
    return frames;
}

QByteArray joined(const QList<QByteArray>& frames) {
    QByteArray bytes;
    for (const QByteArray& frame : frames) bytes += frame;
    return bytes;
}

const QString kUnconfirmedOff = QStringLiteral(
    "Die Zentrale hat das Ausschalten der Gleisspannung (Notaus) nicht innerhalb von 500 ms "
    "bestätigt!");
const QString kUnconfirmedOn = QStringLiteral(
    "Die Zentrale hat das Einschalten der Gleisspannung nicht innerhalb von 500 ms bestätigt!");

// "Alles aus" behind the USB prefix, twice.
const QByteArray kEmergencyOff = hex("FFFE2180A1FFFE2180A1");

}  // namespace

class StationThreadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A route waiting in the queue does not hold an emergency stop back: the stop's frames
    // are the first on the wire, then the route goes out whole.
    void stopOvertakesAQueuedRoute() {
        Rig rig(QStringLiteral("D"), QStringLiteral("105"));
        rig.session.runOnStationThread();
        QSemaphore held;
        rig.session.station.perform(Urgency::InOrder, [&held](CommandStation&) {
            held.acquire();
            return true;
        });
        const QList<Row> rows = twentyOutputs();
        QVERIFY(rig.session.station.switchRows(rows, RowBatch::Release));
        QVERIFY(rig.session.power.allesAus());
        held.release();
        rig.settle();
        const QByteArray expected = kEmergencyOff + joined(dccFrames(rows));
        QCOMPARE(rig.pty.read(expected.size()).toHex(' '), expected.toHex(' '));
        // Nothing answers on the pseudo-terminal: the user is warned that the station did not
        // confirm, and still told what was sent.
        QCOMPARE(rig.prompts.messages(),
                 (QStringList{kUnconfirmedOff, LayoutPower::kPowerOffMessage + u'\n' +
                                                   LayoutPower::kPanelClosedLine}));
    }

    // A stop given while a route is being switched goes out in the next pause of the line:
    // between two whole frames of the route, of which none is lost or repeated.
    void stopGoesBetweenTheFramesOfARunningRoute() {
        Rig rig(QStringLiteral("D"), QStringLiteral("105"));
        rig.session.runOnStationThread();
        const QList<QByteArray> route = dccFrames(twentyOutputs());
        QVERIFY(rig.session.station.switchRows(twentyOutputs(), RowBatch::Release));
        QByteArray wire = rig.pty.read(route.first().size());
        QCOMPARE(wire.toHex(' '), route.first().toHex(' '));
        QVERIFY(rig.session.power.allesAus());
        rig.settle();
        wire += rig.pty.read(joined(route).size() + kEmergencyOff.size() - wire.size());

        const qsizetype at = wire.indexOf(kEmergencyOff);
        QVERIFY2(at > 0, qPrintable(wire.toHex(' ')));
        qsizetype whole = 0;
        qsizetype before = 0;
        while (whole < at && before < route.size()) whole += route.at(before++).size();
        QCOMPARE(whole, at);
        QVERIFY2(before < route.size(), "the stop waited until the route was out");
        QCOMPARE(
            wire.toHex(' '),
            (joined(route.mid(0, before)) + kEmergencyOff + joined(route.mid(before))).toHex(' '));
    }

    // Handed over to the station thread, the commands given in order reach the wire exactly as
    // they do when the caller sends them itself.
    void sameFramesOnTheStationThread_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("XpressNet") << "D";
        QTest::newRow("Märklin-Motorola") << "M";
    }
    void sameFramesOnTheStationThread() {
        QFETCH(QString, format);
        const auto send = [](CommandStation& station) {
            QList<Row> rows = twentyOutputs().mid(0, 2);
            station.switchRows(rows, RowBatch::Release);
            station.locomotiveSpeed({3, QStringLiteral("28"), 64, true, false});
            station.powerOn();
            station.endTransmission();
        };
        QByteArray direct;
        {
            Rig rig(format, QStringLiteral("0"));
            send(rig.session.station);
            direct = rig.pty.read(256, 300);
        }
        QVERIFY(!direct.isEmpty());
        Rig rig(format, QStringLiteral("0"));
        rig.session.runOnStationThread();
        send(rig.session.station);
        rig.settle();
        QCOMPARE(rig.pty.read(256, 300).toHex(' '), direct.toHex(' '));
        // The silent pseudo-terminal confirms no power command of XpressNet.
        QCOMPARE(rig.prompts.messages(),
                 format == QLatin1String("D") ? QStringList{kUnconfirmedOn} : QStringList{});
    }

    // A route handed over to a command station that is not there: the offline message once,
    // however many outputs were waiting, shown on the windows' thread.
    void unreachablePortIsToldOnce() {
        Rig rig(QStringLiteral("D"), QStringLiteral("0"));
        PortMapping(rig.store).setValue(1, QString());
        rig.session.runOnStationThread();
        QVERIFY(rig.session.station.switchRows(twentyOutputs(), RowBatch::Release));
        rig.settle();
        QCOMPARE(rig.prompts.messages(), QStringList{StationLink::kOfflineMessage});
    }

    // One locomotive stopped at once: the XpressNet emergency stop of its address (short or
    // long form), or speed 0 on the Märklin interface.
    void stopOneLocomotive_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("decoder");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("XpressNet short address") << "D" << 3 << hex("FFFE92000391FFFE92000391");
        QTest::newRow("XpressNet long address") << "R" << 1234 << hex("FFFE92C4D284FFFE92C4D284");
        QTest::newRow("Märklin-Motorola") << "M" << 3 << hex("0003");
    }
    void stopOneLocomotive() {
        QFETCH(QString, format);
        QFETCH(int, decoder);
        QFETCH(QByteArray, wire);
        Rig rig(format, QStringLiteral("0"));
        QVERIFY(rig.session.station.stopLocomotive({decoder, QStringLiteral("28"), 90, false}));
        QCOMPARE(rig.pty.read(wire.size()).toHex(' '), wire.toHex(' '));
    }
};

QTEST_MAIN(StationThreadTest)
#include "test_station_thread.moc"
