// The Z21 kernel against the simulated station over UDP on the loopback: what the program asks
// arrives as the station's own commands, and the station's answers reach the program.
#include <QThread>
#include <QUdpSocket>
#include <QtTest>
#include <functional>
#include <memory>

#include "base/appstate.h"
#include "base/settingsstore.h"
#include "sim/udpendpoint.h"
#include "station/commandstation.h"
#include "station/framemonitor.h"
#include "station/locomotivecommands.h"
#include "station/mappedserialport.h"
#include "station/portmapping.h"
#include "station/sim/simulator.h"
#include "station/speedcodes.h"
#include "station/stationlink.h"
#include "station/xpressnetframes.h"
#include "support/fakeclock.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"

using namespace korvat;
using korvat::test::FakeClock;
using korvat::test::ScriptedPrompts;

namespace {

// The simulated station on a thread of its own, as a real one answers while the program waits.
class StationOnLoopback {
public:
    // The endpoint is moved to the station thread so it answers datagrams there. deleteLater on
    // finished lets it be deleted on that thread rather than the test's. Port 0 on the loopback
    // lets the system pick a free port, which port() reads back.
    StationOnLoopback() {
        m_endpoint = new sim::UdpEndpoint(m_simulator);
        m_endpoint->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_endpoint, &QObject::deleteLater);
        m_thread.start();
        run([this] { m_listening = m_endpoint->listen(0, nullptr, QHostAddress::LocalHost); });
    }
    // The thread is stopped before the members go. m_simulator, declared first, is destroyed last,
    // so the endpoint never outlives the simulator it was given.
    ~StationOnLoopback() {
        m_thread.quit();
        m_thread.wait();
    }
    bool listening() const { return m_listening; }
    // The port is read on the station thread because the endpoint lives there.
    quint16 port() {
        quint16 port = 0;
        run([&] { port = m_endpoint->port(); });
        return port;
    }
    // Reads or changes the simulated station where it lives.
    template <typename Work>
    auto onStation(Work work) {
        using Result = decltype(work());
        if constexpr (std::is_void_v<Result>) {
            run(work);
        } else {
            Result result{};
            run([&] { result = work(); });
            return result;
        }
    }
    // These give direct access and are meant to be called inside onStation work, where they run on
    // the station thread.
    const sim::Z21Station& z21() const { return m_simulator.z21(); }
    sim::Z21Station& z21() { return m_simulator.z21(); }

private:
    // BlockingQueuedConnection waits for the station thread to finish the work. Calling this from
    // the station thread itself would deadlock.
    void run(const std::function<void()>& work) {
        QMetaObject::invokeMethod(m_endpoint, work, Qt::BlockingQueuedConnection);
    }

    sim::Simulator m_simulator;
    QThread m_thread;
    sim::UdpEndpoint* m_endpoint = nullptr;
    bool m_listening = false;
};

// Members are built in declaration order: the port needs the store and monitor, the link needs
// state, port, clock and prompts, and the station needs the link. Reordering them would hand out
// references to unbuilt objects.
struct Rig {
    AppState state;
    FakeClock clock;
    MemorySettingsStore store;
    FrameMonitor monitor;
    MappedSerialPort port{1, store, nullptr, &monitor};
    ScriptedPrompts prompts;
    StationLink link{state, port, clock, prompts};
    LayoutCommandStation station{link};

    explicit Rig(const QString& target) {
        test::useInterface(state, QStringLiteral("Z"), false, QStringLiteral("1"),
                           QStringLiteral("40"));
        // Port 1, the number the MappedSerialPort was created with, is mapped to the target. That
        // is how the station's commands reach the UDP address instead of a serial line.
        PortMapping(store).setValue(1, target);
    }
};

QString loopback(quint16 port) {
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

// Builds the LocoCommand the station expects from a decoder number, step-mode text, Stufe value
// and direction.
LocoCommand loco(int decoder, const QString& steps, int Stufe, bool direction2) {
    LocoCommand command;
    command.Decodernr = decoder;
    command.Fahrstufe = steps;
    command.Stufe = Stufe;
    command.direction2 = direction2;
    return command;
}

}  // namespace

class Z21StationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void logsOnAndSwitchesPower();
    void accessory_data();
    void accessory();
    void rcn213RefusesDecoderZero();
    void locomotive_data();
    void locomotive();
    void functionsAndLight();
    void stopAll();
    void lostStationIsOffline();
    void closingLogsOff();
    void monitorShowsBothWays();
    void addressFormHint_data();
    void addressFormHint();
};

// The first command logs on before it is sent. QTRY_VERIFY polls because the datagram is handled
// on the station thread some time after powerOff returns.
void Z21StationTest::logsOnAndSwitchesPower() {
    StationOnLoopback z21;
    QVERIFY(z21.listening());
    Rig rig(loopback(z21.port()));
    QVERIFY(rig.station.powerOff());
    QTRY_VERIFY(!z21.onStation([&] { return z21.z21().trackPower(); }));
    QVERIFY(z21.onStation([&] { return z21.z21().loggedOn(); }));
    // Power, turnout and loco reports, feedback and the system state are asked for.
    QCOMPARE(z21.onStation([&] { return z21.z21().broadcastFlags(); }), quint32(0x103));
    QVERIFY(rig.station.powerOn());
    QTRY_VERIFY(z21.onStation([&] { return z21.z21().trackPower(); }));
    // An empty prompt list means no error was shown to the user along the way.
    QVERIFY(rig.prompts.messages().isEmpty());
}

void Z21StationTest::accessory_data() {
    QTest::addColumn<int>("decoder");
    QTest::addColumn<int>("pair");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("rcn213");
    QTest::addColumn<int>("address");
    // The XpressNet frame 52 05 8D switches decoder 5, pair 3, output 1: linear address 22.
    QTest::newRow("5/3/1") << 5 << 3 << 1 << false << 22;
    QTest::newRow("0/1/0") << 0 << 1 << 0 << false << 0;
    QTest::newRow("255/4/1") << 255 << 4 << 1 << false << 1023;
    // A station counting after RCN-213 reaches the same output four addresses lower.
    QTest::newRow("rcn213 5/3/1") << 5 << 3 << 1 << true << 18;
    QTest::newRow("rcn213 1/1/0") << 1 << 1 << 0 << true << 0;
}

// A fresh simulated station per row lets setRcn213 take effect before the rig logs on.
void Z21StationTest::accessory() {
    QFETCH(int, decoder);
    QFETCH(int, pair);
    QFETCH(int, position);
    QFETCH(bool, rcn213);
    QFETCH(int, address);
    StationOnLoopback z21;
    z21.onStation([&] { z21.z21().setRcn213(rcn213); });
    Rig rig(loopback(z21.port()));
    // Row 5/3/1 reaches address 5 * 4 + 3 - 1 = 22, or (5 - 1) * 4 + 3 - 1 = 18 under RCN-213.
    QCOMPARE(rig.station.switchAccessory(test::inOutRow(decoder, pair, position)), Delivery::Sent);
    QTRY_COMPARE(z21.onStation([&] { return z21.z21().turnoutActivations(address); }), 1);
    QCOMPARE(z21.onStation([&] { return z21.z21().turnoutPosition(address); }), position);
    // Activated, then switched off again: no output is left under current.
    QTRY_VERIFY(!z21.onStation([&] { return z21.z21().turnoutEnergised(address); }));
    // Warte paces the command, the pulse lasts as long as a handheld's.
    QVERIFY(rig.clock.pauses.contains(40));
    QVERIFY(rig.prompts.messages().isEmpty());
}

void Z21StationTest::rcn213RefusesDecoderZero() {
    StationOnLoopback z21;
    z21.onStation([&] { z21.z21().setRcn213(true); });
    Rig rig(loopback(z21.port()));
    // Decoder 0 has no RCN-213 address, so nothing is sent, the station refuses, and one prompt
    // names RCN-213.
    QCOMPARE(rig.station.switchAccessory(test::inOutRow(0, 2, 1)), Delivery::Refused);
    QCOMPARE(rig.prompts.messages().size(), 1);
    QVERIFY(rig.prompts.messages().first().contains(QLatin1String("RCN-213")));
    // The next row still goes out: the refusal named one row, not the station.
    QCOMPARE(rig.station.switchAccessory(test::inOutRow(1, 2, 1)), Delivery::Sent);
    // Decoder 1, pair 2 is (1 - 1) * 4 + 2 - 1 = 1 under RCN-213.
    QTRY_COMPARE(z21.onStation([&] { return z21.z21().turnoutActivations(1); }), 1);
}

void Z21StationTest::locomotive_data() {
    QTest::addColumn<int>("decoder");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("Stufe");
    QTest::addColumn<bool>("direction2");
    QTest::addColumn<int>("stationSteps");
    QTest::addColumn<int>("speedByte");
    QTest::addColumn<bool>("longForm");
    // stationSteps is the step mode the station records, and speedByte the byte it receives. Stufe
    // 64 of 28 steps is expected as code step 14, and Stufe 128 of 14 steps as step 14.
    QTest::newRow("28 steps half forward")
        << 3 << "28" << 64 << true << 28 << int(xpressnet::speedByte(true, speedCode(28, 14)))
        << false;
    QTest::newRow("14 steps full back")
        << 3 << "14" << 128 << false << 14 << int(xpressnet::speedByte(false, speedCode(14, 14)))
        << false;
    QTest::newRow("128 steps") << 7 << "128" << 100 << true << 128
                               << int(xpressnet::speedByte128(true, speedStep(100, 126))) << false;
    // 100 to 127 go out short here, where XpressNet sends them long.
    QTest::newRow("120 short") << 120 << "28" << 0 << true << 28 << 0x80 << false;
    QTest::newRow("128 long") << 128 << "28" << 0 << true << 28 << 0x80 << true;
    // 27 steps are recorded at the station as 28, with the speed code computed for 27.
    QTest::newRow("27 steps as 28") << 3 << "27" << 128 << true << 28
                                    << int(xpressnet::speedByte(true, speedCode(27, 27))) << false;
}

void Z21StationTest::locomotive() {
    QFETCH(int, decoder);
    QFETCH(QString, steps);
    QFETCH(int, Stufe);
    QFETCH(bool, direction2);
    QFETCH(int, stationSteps);
    QFETCH(int, speedByte);
    QFETCH(bool, longForm);
    StationOnLoopback z21;
    Rig rig(loopback(z21.port()));
    QVERIFY(rig.station.locomotiveSpeed(loco(decoder, steps, Stufe, direction2)));
    QTRY_VERIFY(z21.onStation([&] { return z21.z21().hasLoco(decoder); }));
    const sim::Z21Station::Loco got = z21.onStation([&] { return z21.z21().loco(decoder); });
    QCOMPARE(got.steps, stationSteps);
    QCOMPARE(int(got.speedByte), speedByte);
    QCOMPARE(got.longForm, longForm);
    // longLocoAddress must agree with the form the station actually received, so the program's
    // idea of the address matches the datagram.
    QCOMPARE(rig.station.longLocoAddress(decoder), longForm);

    // The emergency stop of this one locomotive keeps its direction.
    QVERIFY(rig.station.locomotiveEmergencyStop(loco(decoder, steps, Stufe, direction2)));
    QTRY_COMPARE(int(z21.onStation([&] { return z21.z21().loco(decoder).speedByte; })),
                 int(xpressnet::emergencyStopByte(direction2)));
}

void Z21StationTest::functionsAndLight() {
    StationOnLoopback z21;
    Rig rig(loopback(z21.port()));
    FunctionCommand function;
    // FNr and keys count from 0, so index 2 is F3 and index 11 is F12. The station's function mask
    // counts from F0 at bit 0, and the light sits at bit 0.
    function.Decodernr = 1000;
    function.Fahrstufe = QStringLiteral("28");
    function.FNr = 2;  // F3
    function.keys[2] = true;
    function.Lichtanaus = true;
    QVERIFY(rig.station.locomotiveFunctions(function));
    QVERIFY(rig.station.locomotiveLight(loco(1000, QStringLiteral("28"), 0, true), function));
    // 0b1001 is the light at bit 0 plus F3 at bit 3.
    QTRY_COMPARE(z21.onStation([&] { return z21.z21().loco(1000).functions; }), quint32(0b1001));
    function.FNr = 11;  // F12
    function.keys[11] = true;
    function.keys[2] = false;
    // Only the function named by FNr is sent. Clearing keys[2] therefore does not switch F3 off at
    // the station, and bit 3 stays set beside bit 12.
    QVERIFY(rig.station.locomotiveFunctions(function));
    QTRY_COMPARE(z21.onStation([&] { return z21.z21().loco(1000).functions; }),
                 quint32(0b1001 | 1u << 12));
}

void Z21StationTest::stopAll() {
    StationOnLoopback z21;
    Rig rig(loopback(z21.port()));
    QVERIFY(rig.station.locomotiveSpeed(loco(3, QStringLiteral("28"), 90, true)));
    // The stop reaches every locomotive, yet track power stays on. Loco 3, driven forward, is left
    // at speed 0 with the forward bit: 0x80.
    QVERIFY(rig.station.stopAllLocomotives({3}));
    QTRY_VERIFY(z21.onStation([&] { return z21.z21().allLocosStopped(); }));
    QVERIFY(z21.onStation([&] { return z21.z21().trackPower(); }));
    QCOMPARE(int(z21.onStation([&] { return z21.z21().loco(3).speedByte; })), 0x80);
}

void Z21StationTest::lostStationIsOffline() {
    // A socket that takes the datagrams and never answers: a station switched off behind a
    // switch that still forwards.
    QUdpSocket silent;
    QVERIFY(silent.bind(QHostAddress::LocalHost, 0));
    Rig rig(loopback(silent.localPort()));
    // The silent socket takes the datagrams without answering, so powerOn fails, the offline
    // message is shown once, and the port is closed again.
    QVERIFY(!rig.station.powerOn());
    QCOMPARE(rig.prompts.messages(), QStringList{StationLink::kOfflineMessage});
    QVERIFY(!rig.port.isOpen());
    // Nothing answering at all is the same message, not a second kind of failure.
    const quint16 nobody = silent.localPort();
    silent.close();
    // The closed port reuses the number the silent socket had, so nothing listens there at all.
    Rig nobodyThere(loopback(nobody));
    QCOMPARE(nobodyThere.station.switchAccessory(test::inOutRow(5, 3, 1)), Delivery::Unreachable);
    QCOMPARE(nobodyThere.prompts.messages(), QStringList{StationLink::kOfflineMessage});
}

void Z21StationTest::closingLogsOff() {
    StationOnLoopback z21;
    Rig rig(loopback(z21.port()));
    QVERIFY(rig.station.powerOn());
    // The port stays open between commands: the station keeps its client.
    rig.station.endTransmission();
    QVERIFY(rig.port.isOpen());
    QVERIFY(rig.station.powerOn());
    QCOMPARE(z21.onStation([&] { return z21.z21().logOffs(); }), 0);
    rig.port.close();
    QTRY_COMPARE(z21.onStation([&] { return z21.z21().logOffs(); }), 1);
    QVERIFY(!z21.onStation([&] { return z21.z21().loggedOn(); }));
}

void Z21StationTest::monitorShowsBothWays() {
    StationOnLoopback z21;
    Rig rig(loopback(z21.port()));
    QVERIFY(rig.station.powerOff());
    // The station's broadcast is read where the program ends a command.
    const auto lastText = [&] {
        rig.station.endTransmission();
        return rig.monitor.entries().isEmpty() ? QString() : rig.monitor.entries().constLast().text;
    };
    QTRY_COMPARE(lastText(), QStringLiteral("Zentrale: Gleisspannung aus"));
    QStringList lines;
    for (const FrameMonitor::Entry& entry : rig.monitor.entries())
        lines << FrameMonitor::directionText(entry.direction) + QLatin1Char(' ') + entry.text;
    // Log-on starts with the serial-number request, so it is the first line sent.
    QCOMPARE(lines.first(), QStringLiteral("gesendet Anmeldung: Seriennummer abfragen"));
    QVERIFY2(lines.contains(QStringLiteral("empfangen Zentrale: Seriennummer 123456")),
             qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("gesendet Notaus: Gleisspannung aus")));
    QVERIFY2(lines.contains(QStringLiteral(
                 "empfangen Zentrale: Systemzustand, Gleisspannung an, Weichenzählung nach Roco")),
             qPrintable(lines.join('\n')));
    // The port text of an entry ends with the UDP address in brackets, so the monitor shows which
    // station answered.
    QVERIFY(rig.monitor.entries().constLast().port.endsWith(
        QStringLiteral("(127.0.0.1:%1)").arg(z21.port())));
}

void Z21StationTest::addressFormHint_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("decoder");
    QTest::addColumn<bool>("differs");
    QTest::newRow("Z 99") << "Z" << 99 << false;
    QTest::newRow("Z 100") << "Z" << 100 << true;
    QTest::newRow("Z 127") << "Z" << 127 << true;
    QTest::newRow("Z 128") << "Z" << 128 << false;
    QTest::newRow("D 110") << "D" << 110 << false;
    QTest::newRow("M 110") << "M" << 110 << false;
}

// Only the Z format in the 100 to 127 range differs from XpressNet. 99 and 128 take the same form
// in both, and the D and M formats never differ.
void Z21StationTest::addressFormHint() {
    QFETCH(QString, format);
    QFETCH(int, decoder);
    QFETCH(bool, differs);
    // No UDP station is needed, since only the address-form rule is asked.
    Rig rig(QStringLiteral("Simulator"));
    rig.state.interface.Formatfeld = format;
    QCOMPARE(rig.station.addressFormDiffersFromXpressNet(decoder), differs);
}

QTEST_GUILESS_MAIN(Z21StationTest)
#include "test_z21_station.moc"
