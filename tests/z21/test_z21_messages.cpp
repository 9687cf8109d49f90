// The datagrams of the Z21 LAN protocol, byte for byte: the document's own examples first, then
// the addresses and speeds the program builds from its rows and throttles.
#include <QtTest>

#include "station/speedcodes.h"
#include "station/xpressnetframes.h"
#include "station/z21/z21messages.h"
#include "support/stationfixture.h"

using namespace korvat;
using korvat::test::hex;

// Qt Test runs each slot once per row that its matching _data slot adds. Every row compares a
// built datagram or value with the bytes the protocol expects, so a change to a builder shows up
// as a hex difference.
class Z21MessagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requests_data();
    void requests();
    void turnoutAddress_data();
    void turnoutAddress();
    void locoDrive_data();
    void locoDrive();
    void locoFunction_data();
    void locoFunction();
    void splitDatasets_data();
    void splitDatasets();
    void replies();
};

// Each datagram starts with its total length and then its header, both as 16-bit little-endian
// values, so 04 00 10 00 is four bytes long with header 0x10. Rows with header 0x40 carry an X-bus
// message whose last byte is the XOR of the bytes after the header, e.g. 21 ^ 24 = 05 for the
// status request.
void Z21MessagesTest::requests_data() {
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("LAN_GET_SERIAL_NUMBER") << z21::getSerialNumber() << hex("04001000");
    QTest::newRow("LAN_LOGOFF") << z21::logOff() << hex("04003000");
    QTest::newRow("LAN_X_GET_STATUS") << z21::getStatus() << hex("07004000212405");
    QTest::newRow("LAN_X_SET_TRACK_POWER_OFF") << z21::trackPowerOff() << hex("070040002180A1");
    QTest::newRow("LAN_X_SET_TRACK_POWER_ON") << z21::trackPowerOn() << hex("070040002181A0");
    QTest::newRow("LAN_X_SET_STOP") << z21::stopAllLocomotives() << hex("060040008080");
    QTest::newRow("LAN_SYSTEMSTATE_GETDATA") << z21::getSystemState() << hex("04008500");
    // The three flags together make 0x00000103, sent little-endian as 03 01 00 00. The station
    // test expects the same 0x103 at the simulated station after log-on.
    QTest::newRow("LAN_SET_BROADCASTFLAGS")
        << z21::setBroadcastFlags(z21::broadcast::DrivingAndSwitching |
                                  z21::broadcast::RBusFeedback | z21::broadcast::SystemState)
        << hex("0800500003010000");
    QTest::newRow("LAN_X_BC_TRACK_POWER_OFF")
        << z21::trackPowerOffBroadcast() << hex("07004000610061");
    QTest::newRow("LAN_X_BC_TRACK_POWER_ON")
        << z21::trackPowerOnBroadcast() << hex("07004000610160");
    QTest::newRow("LAN_X_BC_STOPPED") << z21::stoppedBroadcast() << hex("07004000810081");
    // The serial number goes out as a 32-bit little-endian value, so 0x0001A2B3 becomes B3 A2 01
    // 00 after the length and header.
    QTest::newRow("serial number reply")
        << z21::serialNumberReply(0x0001A2B3) << hex("08001000B3A20100");
    // Turnout address 0, output 1 (P=0), activated and then switched off again.
    QTest::newRow("turnout 0 on") << z21::setTurnout(0, 0, true) << hex("0900400053000088DB");
    // The output byte keeps bit 7 set, carries the activation in bit 3 and the output in bit 0.
    // That gives 0x88 on and 0x80 off, with checksums 53 ^ 88 = DB and 53 ^ 80 = D3.
    QTest::newRow("turnout 0 off") << z21::setTurnout(0, 0, false) << hex("0900400053000080D3");
    // The address is written high byte first, so 0x3FF becomes 03 FF, and output 1 sets bit 0,
    // giving 0x89. The checksum 53 ^ 03 ^ FF ^ 89 = 26 shows that every byte after the header is
    // XORed.
    QTest::newRow("turnout 0x3FF/1 on")
        << z21::setTurnout(0x3FF, 1, true) << hex("0900400053 03FF 89 26");
    // Address 22 appears as 00 16 and the second argument as the byte 02; 43 ^ 16 ^ 02 = 57.
    QTest::newRow("turnout info") << z21::turnoutInfo(22, 2) << hex("0900400043001602 57");
}

// Comparing hex text rather than raw arrays makes a failure print both datagrams readably, byte by
// byte.
void Z21MessagesTest::requests() {
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, expected);
    QCOMPARE(built.toHex(' '), expected.toHex(' '));
}

// Without RCN-213 the address is decoder * 4 + pair - 1, so 5/3 gives 22 and 511/4 gives 2047, the
// highest. With RCN-213 it is (decoder - 1) * 4 + pair - 1, so 5/3 gives 18. Pairs outside 1 to 4,
// negative decoders, addresses above 0x7FF and decoder 0 under RCN-213 give no address.
void Z21MessagesTest::turnoutAddress_data() {
    QTest::addColumn<int>("decoderNr");
    QTest::addColumn<int>("pair");
    QTest::addColumn<bool>("rcn213");
    QTest::addColumn<int>("address");  // -1: no address
    // Lenz/Roco counting: decoder 0 output pair 1 is turnout address 0, as in XpressNet 52 00 88.
    QTest::newRow("0/1") << 0 << 1 << false << 0;
    QTest::newRow("0/4") << 0 << 4 << false << 3;
    QTest::newRow("5/3") << 5 << 3 << false << 22;
    QTest::newRow("255/4") << 255 << 4 << false << 1023;
    QTest::newRow("511/4 last") << 511 << 4 << false << 0x7FF;
    QTest::newRow("512/1 beyond") << 512 << 1 << false << -1;
    QTest::newRow("rcn213 5/3") << 5 << 3 << true << 18;
    QTest::newRow("rcn213 1/1") << 1 << 1 << true << 0;
    QTest::newRow("rcn213 decoder 0") << 0 << 2 << true << -1;
    QTest::newRow("pair 0") << 3 << 0 << false << -1;
    QTest::newRow("pair 5") << 3 << 5 << false << -1;
    QTest::newRow("negative decoder") << -1 << 1 << false << -1;
}

void Z21MessagesTest::turnoutAddress() {
    QFETCH(int, decoderNr);
    QFETCH(int, pair);
    QFETCH(bool, rcn213);
    QFETCH(int, address);
    const std::optional<int> built = z21::turnoutAddress(decoderNr, pair, rcn213);
    // A missing address is compared as -1, the marker the rows use for it.
    QCOMPARE(built.value_or(-1), address);
}

// Each drive datagram is E4, a byte naming the step mode (10 for 14, 12 for 28, 13 for 128 steps),
// the address high byte then low byte, the speed byte and the checksum.
void Z21MessagesTest::locoDrive_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("speedByte");
    QTest::addColumn<QByteArray>("expected");
    // The speed byte is the XpressNet one: forward (bit 7), 28-step code of step 1 = 00010.
    QTest::newRow("28 steps, 3, step 1 forward")
        << 28 << 3 << int(xpressnet::speedByte(true, speedCode(28, 1)))
        << hex("0A004000E412000382 77");
    // Checksum: E4 ^ 10 ^ 00 ^ 03 ^ 00 = F7.
    QTest::newRow("14 steps, 3, stop") << 14 << 3 << 0x00 << hex("0A004000E410000300 F7");
    // Address 127 still goes out in short form, with high byte 00.
    QTest::newRow("128 steps, 127 short, full")
        << 128 << 127 << int(xpressnet::speedByte128(true, 126)) << hex("0A004000E413007FFF 77");
    // From 128 on the address is long: the high byte gets its top two bits set, so 0x0080 becomes
    // C0 80.
    QTest::newRow("128 steps, 128 long")
        << 128 << 128 << int(xpressnet::speedByte128(false, 1)) << hex("0A004000E413C08002 B5");
    // 27 steps are sent with the 28-step mode byte 12, and the speed byte passes through
    // unchanged.
    QTest::newRow("27 steps travel as 28") << 27 << 3 << 0x02 << hex("0A004000E412000302 F7");
    // 9999 is 0x270F. With the long-form bits added, the address bytes become E7 0F, and E4 ^ 12 ^
    // E7 ^ 0F ^ 01 = 1F.
    QTest::newRow("9999 emergency stop")
        << 28 << 9999 << int(xpressnet::emergencyStopByte(false)) << hex("0A004000E412E70F01 1F");
}

void Z21MessagesTest::locoDrive() {
    QFETCH(int, steps);
    QFETCH(int, address);
    QFETCH(int, speedByte);
    QFETCH(QByteArray, expected);
    // The int columns are cast back to the enum and a byte, so the rows can hold plain numbers.
    const QByteArray built = z21::locoDrive(static_cast<xpressnet::SpeedSteps>(steps), address,
                                            static_cast<quint8>(speedByte));
    QCOMPARE(built.toHex(' '), expected.toHex(' '));
}

// A function datagram is E4 F8, the address as in driving, then a byte with bit 6 for on and the
// function number in the low bits. F0 on is 40, F12 off is 0C, and F28 on is 40 | 1C = 5C.
void Z21MessagesTest::locoFunction_data() {
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("function");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("light on") << 3 << 0 << true << hex("0A004000E4F8000340 5F");
    QTest::newRow("F12 off") << 3 << 12 << false << hex("0A004000E4F800030C 13");
    QTest::newRow("F28 on, long 1000") << 1000 << 28 << true << hex("0A004000E4F8C3E85C 6B");
}

void Z21MessagesTest::locoFunction() {
    QFETCH(int, address);
    QFETCH(int, function);
    QFETCH(bool, on);
    QFETCH(QByteArray, expected);
    QCOMPARE(z21::locoFunction(address, function, on).toHex(' '), expected.toHex(' '));
}

// splitDatasets cuts the bytes at each length field. Bytes that do not make a whole dataset are
// handed back through the second argument, so the caller can put them in front of what arrives
// next.
void Z21MessagesTest::splitDatasets_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("headers");
    QTest::addColumn<QByteArray>("rest");
    QTest::newRow("one") << hex("07004000610160") << QList<int>{0x40} << QByteArray();
    QTest::newRow("two in one datagram")
        << hex("0700400061016008001000B3A20100") << QList<int>{0x40, 0x10} << QByteArray();
    // The second dataset claims seven bytes but only three arrived, so those three stay behind.
    QTest::newRow("cut short") << hex("07004000610160070040") << QList<int>{0x40} << hex("070040");
    // A length of 2 is shorter than the length and header fields themselves, so nothing is
    // consumed or returned.
    QTest::newRow("length below header") << hex("02004000") << QList<int>{} << hex("02004000");
    QTest::newRow("empty") << QByteArray() << QList<int>{} << QByteArray();
}

void Z21MessagesTest::splitDatasets() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, headers);
    QFETCH(QByteArray, rest);
    QByteArray left;
    QList<int> found;
    for (const z21::Dataset& dataset : z21::splitDatasets(bytes, &left))
        found.append(dataset.header);
    QCOMPARE(found, headers);
    QCOMPARE(left, rest);
}

// Each reader checks the header of the dataset it is given. A system-state dataset therefore
// yields no serial number, and a serial-number dataset yields no system state.
void Z21MessagesTest::replies() {
    // LAN_SYSTEMSTATE_DATACHANGED: currents, temperature, voltages, then the two state bytes.
    const QByteArray stateBytes = hex("14008400 0000 0000 0000 2000 3075 2C73 02 20 00 01");
    // Length 0x14 makes exactly one dataset of twenty bytes, with header 0x84.
    const QList<z21::Dataset> datasets = z21::splitDatasets(stateBytes);
    QCOMPARE(datasets.size(), 1);
    const std::optional<z21::SystemStateReport> report = z21::systemStateOf(datasets.first());
    QVERIFY(report);
    QVERIFY(report->rcn213());
    QVERIFY(report->trackPowerOff());
    QVERIFY(!z21::serialNumberOf(datasets.first()));

    const z21::Dataset serial = z21::splitDatasets(hex("08001000B3A20100")).first();
    QCOMPARE(z21::serialNumberOf(serial).value_or(0), quint32(0x0001A2B3));
    QVERIFY(!z21::systemStateOf(serial));

    // What the simulated station answers reads back as it was built.
    const QByteArray built = z21::systemStateDataChanged({0x00, 0x00});
    const std::optional<z21::SystemStateReport> plain =
        z21::systemStateOf(z21::splitDatasets(built).first());
    // Both state bytes at zero read back as Roco counting with track power not off.
    QVERIFY(plain && !plain->rcn213() && !plain->trackPowerOff());
}

QTEST_APPLESS_MAIN(Z21MessagesTest)
#include "test_z21_messages.moc"
