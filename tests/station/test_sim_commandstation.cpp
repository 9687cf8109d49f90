/*
 * Exercises the simulated command station through Simulator::receive, which takes raw line bytes
 * and a LineProtocol and returns the bytes the station answers. Each test then inspects station()
 * state. Data-driven tests build a fresh Simulator per row, so every row starts from the default
 * state. Other tests chain several calls on one simulator and rely on what it keeps between calls:
 * track power, the stop-all flag, loco records, accessory positions and the bytes of an unfinished
 * frame. Maerklin-Motorola cases check state changes without answer bytes, and feed() yields one
 * Exchange per whole command.
 */
#include <QtTest>

#include "station/sim/simulator.h"
#include "support/stationfixture.h"

using korvat::LineProtocol;
using korvat::sim::Simulator;
using korvat::test::hex;

class SimCommandStationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answersLikeALenzStation_data();
    void answersLikeALenzStation();
    void accessoryPositionsAreKept_data();
    void accessoryPositionsAreKept();
    void locoSpeedAndDirection_data();
    void locoSpeedAndDirection();
    void locoFunctionGroups();
    void powerAndStopAllLocos();
    void rejectedRequestsChangeNothing();
    void framesSplitAcrossReadsAndNoise();
    void maerklinCommands();
    void maerklinAnswersNothingAndNeedsWholeCommands();
};

// The last byte of each XpressNet request is the XOR of the bytes before it, e.g. 0x52 ^ 0x05 ^
// 0x8D = 0xDA. That is why "wrong check byte" differs from "accessory" only in ending with 0xDB. A
// request with the FFFE prefix gets a prefixed answer: FFFE for the accessory row, FFFD for the
// power and stop rows.
void SimCommandStationTest::answersLikeALenzStation_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("accessory") << hex("52058DDA") << hex("010405");
    QTest::newRow("accessory USB") << hex("FFFE52058DDA") << hex("FFFE010405");
    QTest::newRow("loco speed") << hex("E4120003"
                                       "18ED")
                                << hex("010405");
    QTest::newRow("loco function") << hex("E4210003"
                                          "02C4")
                                   << hex("010405");
    QTest::newRow("power on") << hex("2181A0") << hex("610160");
    QTest::newRow("power on USB") << hex("FFFE2181A0") << hex("FFFD610160");
    QTest::newRow("power off") << hex("2180A1") << hex("610061");
    QTest::newRow("stop all locos") << hex("8080") << hex("810081");
    QTest::newRow("stop all locos USB") << hex("FFFE8080") << hex("FFFD810081");
    QTest::newRow("status") << hex("212405") << hex("62220040");
    QTest::newRow("version") << hex("212100")
                             << hex("63213600"
                                    "74");
    // Failing requests are still answered, not ignored; an unknown loco kind gets the same reply
    // as an unknown request.
    QTest::newRow("wrong check byte") << hex("52058DDB") << hex("6180E1");
    QTest::newRow("unknown request") << hex("2199B8") << hex("6182E3");
    QTest::newRow("unknown loco kind") << hex("E4300003"
                                              "00D7")
                                       << hex("6182E3");
}

// The default state has track power on, as powerAndStopAllLocos asserts before sending anything.
void SimCommandStationTest::answersLikeALenzStation() {
    QFETCH(QByteArray, request);
    Simulator simulator;
    QTEST(simulator.receive(request, LineProtocol::XpressNet), "answer");
}

// A pair that was never switched reports position -1 and count 0. A repeated identical frame
// counts twice, and in "back and forth" the last frame decides the position.
void SimCommandStationTest::accessoryPositionsAreKept_data() {
    QTest::addColumn<QByteArray>("frames");
    QTest::addColumn<int>("decoder");
    QTest::addColumn<int>("pair");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("count");
    QTest::newRow("decoder 5 pair 3 to 1") << hex("52058DDA") << 5 << 3 << 1 << 1;
    QTest::newRow("sent twice") << hex("52058DDA52058DDA") << 5 << 3 << 1 << 2;
    QTest::newRow("decoder 1 pair 1 to 0") << hex("520188DB") << 1 << 1 << 0 << 1;
    QTest::newRow("decoder 0 pair 4 to 1") << hex("52008FDD") << 0 << 4 << 1 << 1;
    QTest::newRow("saturated address") << hex("52FF8A27") << 255 << 2 << 0 << 1;
    QTest::newRow("back and forth") << hex("52058DDA52058CDB") << 5 << 3 << 0 << 2;
    QTest::newRow("other pair untouched") << hex("52058DDA") << 5 << 2 << -1 << 0;
    // Output off (activate bit clear) is not a switching.
    QTest::newRow("deactivate") << hex("520585D2") << 5 << 3 << -1 << 0;
}

// All frames of a row go in one receive call, so several frames in one buffer must each be
// handled. A rejectedRequests of 0 shows every frame passed its check byte.
void SimCommandStationTest::accessoryPositionsAreKept() {
    QFETCH(QByteArray, frames);
    QFETCH(int, decoder);
    QFETCH(int, pair);
    Simulator simulator;
    simulator.receive(frames, LineProtocol::XpressNet);
    QTEST(simulator.station().accessoryPosition(decoder, pair), "position");
    QTEST(simulator.station().accessorySwitchCount(decoder, pair), "count");
    QCOMPARE(simulator.station().rejectedRequests(), 0);
}

// Each row changes one thing in the speed frame: the direction bit, the step, the step mode or the
// address. A step of 0 means stop and the lowest moving step is 1.
void SimCommandStationTest::locoSpeedAndDirection_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("steps");
    QTest::newRow("28 steps, half, dir 1") << hex("E412000318ED") << 3 << 14 << 1 << 28;
    QTest::newRow("28 steps, half, dir 2") << hex("E4120003986D") << 3 << 14 << 2 << 28;
    QTest::newRow("28 steps, lowest") << hex("E412000302F7") << 3 << 1 << 1 << 28;
    QTest::newRow("28 steps, second") << hex("E412000312E7") << 3 << 2 << 1 << 28;
    QTest::newRow("28 steps, full") << hex("E41200031FEA") << 3 << 28 << 1 << 28;
    QTest::newRow("stop") << hex("E412000300F5") << 3 << 0 << 1 << 28;
    QTest::newRow("14 steps, full, dir 2") << hex("E41000038F78") << 3 << 14 << 2 << 14;
    QTest::newRow("address 99") << hex("E4120063"
                                       "18"
                                       "8D")
                                << 99 << 14 << 1 << 28;
}

// Every speed frame gets the same acknowledgement as an accessory frame. Afterwards a loco record
// must exist at the frame's address.
void SimCommandStationTest::locoSpeedAndDirection() {
    QFETCH(QByteArray, frame);
    QFETCH(int, address);
    Simulator simulator;
    QCOMPARE(simulator.receive(frame, LineProtocol::XpressNet), hex("010405"));
    QVERIFY(simulator.station().hasLoco(address));
    const auto loco = simulator.station().loco(address);
    QTEST(loco.step, "step");
    QTEST(loco.direction, "direction");
    QTEST(loco.steps, "steps");
}

// Functions are held as a 16-bit mask with the light at bit 0 and Fn at bit n.
void SimCommandStationTest::locoFunctionGroups() {
    Simulator simulator;
    // Light on, F1-F4 off; then F6 on; then F9 and F12 on.
    simulator.receive(hex("E420000310D7"), LineProtocol::XpressNet);
    simulator.receive(hex("E421000302C4"), LineProtocol::XpressNet);
    simulator.receive(hex("E422000309CC"), LineProtocol::XpressNet);
    QCOMPARE(simulator.station().loco(3).functions, quint16(0x1 | (1 << 6) | (1 << 9) | (1 << 12)));
    // Group 1 again: light off, F1 and F3 on; the other groups stay.
    simulator.receive(hex("E420000305C2"), LineProtocol::XpressNet);
    QCOMPARE(simulator.station().loco(3).functions,
             quint16((1 << 1) | (1 << 3) | (1 << 6) | (1 << 9) | (1 << 12)));
    QCOMPARE(simulator.station().rejectedRequests(), 0);
}

// Stop-all zeroes the step of every known loco but keeps its direction.
void SimCommandStationTest::powerAndStopAllLocos() {
    Simulator simulator;
    auto& station = simulator.station();
    QVERIFY(station.trackPower());
    simulator.receive(hex("E412000318ED"
                          "E41200051FEC"),
                      LineProtocol::XpressNet);
    simulator.receive(hex("8080"), LineProtocol::XpressNet);
    QVERIFY(station.allLocosStopped());
    QCOMPARE(station.loco(3).step, 0);
    QCOMPARE(station.loco(5).step, 0);
    QCOMPARE(station.loco(3).direction, 1);
    // The third byte of the status answer reads 00 by default, 02 after stop-all, and 03 once
    // power is also off. The last byte is the XOR check byte.
    QCOMPARE(simulator.receive(hex("212405"), LineProtocol::XpressNet), hex("62220242"));
    simulator.receive(hex("2180A1"), LineProtocol::XpressNet);
    QVERIFY(!station.trackPower());
    QCOMPARE(simulator.receive(hex("212405"), LineProtocol::XpressNet), hex("62220343"));
    // A USB-prefixed frame changes state like a plain one. Turning power back on also clears the
    // stop-all flag.
    simulator.receive(hex("FFFE2181A0"), LineProtocol::XpressNet);
    QVERIFY(station.trackPower());
    QVERIFY(!station.allLocosStopped());
}

// Each of the three frames carries a wrong check byte. They are sent together to show that a
// rejected frame neither blocks the ones after it nor changes anything: no accessory position, no
// loco record, and power stays on.
void SimCommandStationTest::rejectedRequestsChangeNothing() {
    Simulator simulator;
    simulator.receive(hex("52058DDB"
                          "E412000318EE"
                          "2180A0"),
                      LineProtocol::XpressNet);
    QCOMPARE(simulator.station().rejectedRequests(), 3);
    QCOMPARE(simulator.station().accessoryPosition(5, 3), -1);
    QVERIFY(!simulator.station().hasLoco(3));
    QVERIFY(simulator.station().trackPower());
}

// The station keeps the bytes of an unfinished frame between receive calls and answers only once
// the frame is complete. A read holding several frames returns their answers joined in order.
void SimCommandStationTest::framesSplitAcrossReadsAndNoise() {
    Simulator simulator;
    QByteArray answers;
    // A frame arriving byte by byte, then two frames and half of a third in one read.
    for (char byte : hex("FFFE52058DDA"))
        answers += simulator.receive(QByteArray(1, byte), LineProtocol::XpressNet);
    QCOMPARE(answers, hex("FFFE010405"));
    QCOMPARE(simulator.receive(hex("2180A1"
                                   "8080"
                                   "21"),
                               LineProtocol::XpressNet),
             hex("610061"
                 "810081"));
    // The 0x21 left over from the previous read joins these two bytes to form the power-on frame.
    QCOMPARE(simulator.receive(hex("81A0"), LineProtocol::XpressNet), hex("610160"));
    // A stray 0xFF that is no prefix is skipped; the station keeps listening.
    QCOMPARE(simulator.receive(hex("FF52058CDB"), LineProtocol::XpressNet), hex("010405"));
    // The frame after the stray byte was acted on: this pair now reads 0, where the first frame
    // had set it to 1.
    QCOMPARE(simulator.station().accessoryPosition(5, 3), 0);
}

// Maerklin-Motorola commands are one or two bytes. The single byte 0x20 de-energises solenoids,
// while a two-byte command sets a solenoid or a loco at the address in its second byte.
void SimCommandStationTest::maerklinCommands() {
    Simulator simulator;
    auto& station = simulator.station();
    const auto mm = LineProtocol::MaerklinMotorola;
    simulator.receive(hex("210C"), mm);
    QCOMPARE(station.solenoidPosition(12), 0);
    QVERIFY(station.solenoidsEnergised());
    simulator.receive(hex("20"), mm);
    QVERIFY(!station.solenoidsEnergised());
    // A solenoid command and the de-energising byte in the same read are both handled.
    simulator.receive(hex("220C"
                          "20"),
                      mm);
    QCOMPARE(station.solenoidPosition(12), 1);
    simulator.receive(hex("170C"), mm);  // step 7, light on
    QCOMPARE(station.maerklinLoco(12).step, 7);
    QVERIFY(station.maerklinLoco(12).light);
    simulator.receive(hex("0F0C"), mm);  // direction change, light off
    QCOMPARE(station.maerklinLoco(12).step, 7);
    QCOMPARE(station.maerklinLoco(12).directionChanges, 1);
    QVERIFY(!station.maerklinLoco(12).light);
    // Step 0 stops the loco; the earlier direction change had kept step 7.
    simulator.receive(hex("000C"), mm);
    QCOMPARE(station.maerklinLoco(12).step, 0);
    // 0x61 turns track power off and 0x60 turns it back on.
    simulator.receive(hex("61"), mm);
    QVERIFY(!station.trackPower());
    simulator.receive(hex("60"), mm);
    QVERIFY(station.trackPower());
    // 0x20 as an address byte belongs to the command before it.
    simulator.receive(hex("2120"), mm);
    // Solenoid 32 is set and solenoids stay energised, so the 0x20 was not read as a separate
    // command.
    QCOMPARE(station.solenoidPosition(32), 0);
    QVERIFY(station.solenoidsEnergised());
    QCOMPARE(station.rejectedRequests(), 0);
}

// A lone first byte yields no Exchange because the command is incomplete. When the address byte
// arrives, the held byte and it form one request with an empty answer, and the following 0x20 is a
// second exchange. requestText gives the decoded command as German text.
void SimCommandStationTest::maerklinAnswersNothingAndNeedsWholeCommands() {
    Simulator simulator;
    const auto mm = LineProtocol::MaerklinMotorola;
    QCOMPARE(simulator.feed(hex("22"), mm).size(), 0);
    const QList<Simulator::Exchange> exchanges = simulator.feed(hex("05"
                                                                    "20"),
                                                                mm);
    QCOMPARE(exchanges.size(), 2);
    QCOMPARE(exchanges.at(0).request, hex("2205"));
    QCOMPARE(exchanges.at(0).answer, QByteArray());
    QCOMPARE(exchanges.at(0).requestText, QStringLiteral("MM-Magnetartikel 5, Stellung 1"));
    QCOMPARE(exchanges.at(1).request, hex("20"));
    QCOMPARE(simulator.station().solenoidPosition(5), 1);
}

QTEST_GUILESS_MAIN(SimCommandStationTest)
#include "test_sim_commandstation.moc"
