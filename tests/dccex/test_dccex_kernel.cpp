// The DCC-EX kernel against the simulated station over real transports: TCP on loopback and a
// pseudo-terminal, the lines in the order the station receives them; a station that is gone or
// never answers leaves the program offline.
#include <QElapsedTimer>
#include <QtTest>

#include "base/appstate.h"
#include "base/clock.h"
#include "layoutfile/layoutdatabase.h"
#include "sim/ptyendpoint.h"
#include "sim/tcpendpoint.h"
#include "station/commandstation.h"
#include "station/dccex/dccexstation.h"
#include "station/dccex/messages.h"
#include "station/deviceserialport.h"
#include "station/sim/simulator.h"
#include "station/simulatorserialport.h"
#include "station/stationlink.h"
#include "station/tcpserialport.h"
#include "support/fakeclock.h"
#include "support/ptypair.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"

using namespace korvat;
using korvat::sim::Simulator;
using korvat::test::FakeClock;
using korvat::test::inOutRow;
using korvat::test::PtyPair;
using korvat::test::ScriptedPrompts;

namespace {

// The station's replies come through this thread's event loop (the endpoints serve there), so a
// pause lets it run.
class EventLoopClock final : public Clock {
public:
    EventLoopClock() { m_started.start(); }
    QTime timeOfDay() const override { return QTime::currentTime(); }
    qint64 monotonicMs() const override { return m_started.elapsed(); }
    void pause(int milliseconds) override { QTest::qWait(std::max(milliseconds, 1)); }

private:
    QElapsedTimer m_started;
};

void useDccEx(AppState& state, const QString& warte = QStringLiteral("0")) {
    state.Anlagendatei = QStringLiteral("/tmp/anlage.MDB");
    state.diagramVisible = true;
    state.interface.comfeld = QStringLiteral("1");
    state.interface.Formatfeld = QStringLiteral("X");
    state.interface.Ratenfeld2 = QStringLiteral("19200");
    state.interface.Ratenfeld = QStringLiteral("19200, N, 8, 1");
    state.interface.Warte = warte;
    state.interface.USBfeld = QStringLiteral("0");
}

LocoCommand loco(int decoder, const char* steps, int slider, bool direction2) {
    return {decoder, QString::fromLatin1(steps), slider, direction2, false};
}

FunctionCommand function(int decoder, int number, bool on, bool light) {
    FunctionCommand command;
    command.Decodernr = decoder;
    command.Fahrstufe = QStringLiteral("28");
    command.FNr = number;
    command.Lichtanaus = light;
    command.keys[number] = on;
    return command;
}

Row namedRow(const char* element, const char* position, int decoder, int pair, int output) {
    Row row = inOutRow(decoder, pair, output);
    row.set(u"ElementNr", QString::fromUtf8(element));
    row.set(u"Stellung", QString::fromUtf8(position));
    return row;
}

// A session of every kind of command, as the layout's station chooses it by the letter "X".
// Ending a transmission keeps the line: reopening it would restart a USB station.
void operate(LayoutCommandStation& station) {
    QVERIFY(station.startOperating());
    station.endTransmission();
    QCOMPARE(station.switchAccessory(inOutRow(5, 3, 1)), Delivery::Sent);
    QVERIFY(station.locomotiveSpeed(loco(24, "28", 64, true)));
    QVERIFY(station.locomotiveLight(loco(24, "28", 64, true), function(24, 0, false, true)));
    QVERIFY(station.locomotiveFunctions(function(24, 2, true, true)));
    QVERIFY(station.locomotiveEmergencyStop(loco(3, "128", 64, false)));
    QVERIFY(station.stopAllLocomotives({24}));
    station.endTransmission();
    QVERIFY(station.powerOff());
}

const QStringList kSession = {"<s>",        "<1>",        "<a 6 2 1>", "<t 24 60 1>", "<F 24 0 1>",
                              "<F 24 3 1>", "<t 3 -1 0>", "<!>",       "<0>"};

QStringList requests(const QList<Simulator::Exchange>& exchanges) {
    QStringList lines;
    for (const Simulator::Exchange& exchange : exchanges)
        lines << QString::fromLatin1(exchange.request);
    return lines;
}

void checkSessionState(const Simulator& simulator) {
    const dccex::SimulatedStation& station = simulator.dccEx();
    QVERIFY(!station.trackPower());
    QCOMPARE(station.accessory(6, 2), 1);
    QCOMPARE(station.accessoryCount(6, 2), 1);
    QCOMPARE(station.loco(24).speed, -1);  // stopped with all others
    QVERIFY(station.loco(24).forward);
    QCOMPARE(station.loco(24).functions, quint32(0b1001));  // light and F3
    QCOMPARE(station.stopAllCount(), 1);
    QCOMPARE(station.refused(), 0);
}

}  // namespace

class TestDccExKernel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sessionOverTcp() {
        Simulator simulator;
        QList<Simulator::Exchange> seen;
        simulator.setExchangeObserver([&](const Simulator::Exchange& e) { seen << e; });
        sim::TcpEndpoint endpoint(simulator);
        endpoint.setProtocol(LineProtocol::DccEx);
        QVERIFY(endpoint.listen(0, nullptr));
        TcpSerialPort port(QStringLiteral("127.0.0.1"), endpoint.port());
        AppState state;
        useDccEx(state);
        EventLoopClock clock;
        ScriptedPrompts prompts;
        StationLink link(state, port, clock, prompts);
        LayoutCommandStation station(link);
        operate(station);
        QTRY_COMPARE(requests(seen), kSession);
        checkSessionState(simulator);
        QCOMPARE(prompts.texts(), QStringList());
    }

    void sessionOverPseudoTerminal() {
        Simulator simulator;
        QList<Simulator::Exchange> seen;
        simulator.setExchangeObserver([&](const Simulator::Exchange& e) { seen << e; });
        sim::PtyEndpoint endpoint(simulator);
        endpoint.setProtocol(LineProtocol::DccEx);
        QString error;
        QVERIFY2(endpoint.start(&error), qPrintable(error));
        DeviceSerialPort port(endpoint.path());
        AppState state;
        useDccEx(state);
        EventLoopClock clock;
        ScriptedPrompts prompts;
        StationLink link(state, port, clock, prompts);
        LayoutCommandStation station(link);
        operate(station);
        QTRY_COMPARE(requests(seen), kSession);
        checkSessionState(simulator);
        QCOMPARE(prompts.texts(), QStringList());
        QCOMPARE(port.settings(), dccex::kLineSettings);
        QCOMPARE(port.handshaking(), 0);
    }

    // The station hangs up: the next command finds it gone, the user is told once, and the
    // program goes on offline.
    void lostStationOverTcp() {
        Simulator simulator;
        auto endpoint = std::make_unique<sim::TcpEndpoint>(simulator);
        endpoint->setProtocol(LineProtocol::DccEx);
        QVERIFY(endpoint->listen(0, nullptr));
        TcpSerialPort port(QStringLiteral("127.0.0.1"), endpoint->port());
        port.setConnectTimeout(500);
        AppState state;
        useDccEx(state);
        EventLoopClock clock;
        ScriptedPrompts prompts;
        StationLink link(state, port, clock, prompts);
        LayoutCommandStation station(link);
        QVERIFY(station.powerOn());
        QTRY_VERIFY(simulator.dccEx().trackPower());
        endpoint.reset();
        QTest::qWait(50);
        QVERIFY(!station.powerOff());
        QVERIFY(!station.powerOff());
        QCOMPARE(prompts.messages(), QStringList(2, StationLink::kOfflineMessage));
        QVERIFY(!port.isOpen());
    }

    // A device that opens but never answers <s> is no DCC-EX station: asked again each second,
    // given up after the handshake time, nothing else sent.
    void silentDeviceIsOffline() {
        PtyPair pty;
        QVERIFY(pty.isValid());
        DeviceSerialPort port(pty.path());
        AppState state;
        useDccEx(state);
        FakeClock clock;
        ScriptedPrompts prompts;
        StationLink link(state, port, clock, prompts);
        LayoutCommandStation station(link);
        QVERIFY(!station.startOperating());
        QCOMPARE(prompts.messages(), QStringList{StationLink::kOfflineMessage});
        const int asked =
            dccex::DccExStation::kHandshakeMs / dccex::DccExStation::kStatusRepeatMs + 1;
        QByteArray expected;
        for (int i = 0; i < asked; ++i) expected += "<s>";
        QCOMPARE(pty.read(expected.size() + 1, 200), expected);
    }

    // Warte paces every accessory command; a route goes out turnouts first, tracks last, each
    // row once; a row no request can carry is named and passed over.
    void routeOrderAndPacing() {
        Simulator simulator;
        QList<Simulator::Exchange> seen;
        simulator.setExchangeObserver([&](const Simulator::Exchange& e) { seen << e; });
        SimulatorSerialPort port(&simulator);
        AppState state;
        useDccEx(state, QStringLiteral("40"));
        FakeClock clock;
        ScriptedPrompts prompts;
        StationLink link(state, port, clock, prompts);
        LayoutCommandStation station(link);
        const QList<Row> route = {namedRow("Gleis Nr. 1", "ein", 1, 1, 1),
                                  namedRow("Hauptsignal Nr. 2", "Signal Fahrt", 2, 1, 1),
                                  namedRow("Weiche Nr. 3", "Strang 2", 3, 2, 0),
                                  namedRow("Weiche Nr. 4", "Strang 1", 300, 1, 0)};
        QVERIFY(station.switchRows(route, RowBatch::SetShuntingRoute));
        QCOMPARE(requests(seen), (QStringList{"<s>", "<a 4 1 0>", "<a 2 0 1>"}));
        QCOMPARE(clock.pauses.count(40), 2);
        QCOMPARE(prompts.messages().size(), 1);
        QVERIFY(prompts.messages().first().contains(QStringLiteral("Weiche Nr. 4")));
    }

    void addressForms() {
        Simulator simulator;
        SimulatorSerialPort port(&simulator);
        AppState state;
        useDccEx(state);
        FakeClock clock;
        ScriptedPrompts prompts;
        StationLink link(state, port, clock, prompts);
        LayoutCommandStation station(link);
        QVERIFY(!station.longLocoAddress(127));
        QVERIFY(station.longLocoAddress(128));
        QVERIFY(!station.locomotiveSpeed(loco(0, "28", 10, true)));
        QVERIFY(!station.locomotiveSpeed(loco(10240, "28", 10, true)));
        QCOMPARE(prompts.messages().size(), 2);
        QVERIFY(station.locomotiveSpeed(loco(10239, "14", 128, false)));
        QCOMPARE(simulator.dccEx().loco(10239).speed, 125);
    }
};

QTEST_GUILESS_MAIN(TestDccExKernel)
#include "test_dccex_kernel.moc"
