// The bytes of every frame the program puts on a line, checked against hand-computed vectors.
#include <QtTest>

#include "layoutfile/layoutdatabase.h"
#include "station/accessoryencoding.h"
#include "station/contactmoduleframes.h"
#include "station/framebytes.h"
#include "station/marklinframes.h"
#include "station/speedcodes.h"
#include "station/xpressnetframes.h"
#include "support/stationfixture.h"

using namespace korvat;
using korvat::test::hex;
using korvat::test::inOutRow;

// Table-driven Qt test: for each check the runner calls the _data slot to fill a table, then runs
// the slot of the same name once per row. Each row pairs a built frame with hand-written hex bytes
// for XpressNet, Märklin and the contact module.
class FramesBytesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checksum_data();
    void checksum();
    void accessory_data();
    void accessory();
    void accessoryRefused_data();
    void accessoryRefused();
    void unsendableAddressRefused_data();
    void unsendableAddressRefused();
    void marklinAccessory_data();
    void marklinAccessory();
    void speed_data();
    void speed();
    void functions_data();
    void functions();
    void broadcasts_data();
    void broadcasts();
    void marklinLocomotive_data();
    void marklinLocomotive();
    void contactModule_data();
    void contactModule();
    void contactReply();
};

// Each expected value is the XOR of all bytes. For example 0x52 ^ 0x05 = 0x57, and 0x57 ^ 0x8D =
// 0xDA. An empty array gives 0, and two equal bytes cancel each other out.
void FramesBytesTest::checksum_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("check");
    QTest::newRow("empty") << QByteArray() << 0x00;
    QTest::newRow("accessory") << hex("52058D") << 0xDA;
    QTest::newRow("speed") << hex("E412000318") << 0xED;
    QTest::newRow("self-cancelling") << hex("FFFF") << 0x00;
}

// Checks the bare checksum and that withChecksum appends exactly that one byte after the unchanged
// input.
void FramesBytesTest::checksum() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, check);
    QCOMPARE(int(xorChecksum(bytes)), check);
    QCOMPARE(withChecksum(bytes), bytes + QByteArray(1, char(check)));
}

// The third frame byte holds both the pair and the position. Pair 1 with position 0 gives 0x88.
// Each further pair adds 2 and position 1 adds 1, so pair 3 with position 1 gives 0x8D. The last
// byte is the XOR checksum. The USB rows show the same frame behind an FF FE prefix, with the
// checksum unchanged.
void FramesBytesTest::accessory_data() {
    QTest::addColumn<int>("decoderNr");
    QTest::addColumn<int>("pair");
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("usb");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("5/3/1") << 5 << 3 << "1" << false << hex("52058DDA");
    QTest::newRow("5/3/1 usb") << 5 << 3 << "1" << true << hex("FFFE52058DDA");
    QTest::newRow("1/1/0") << 1 << 1 << "0" << false << hex("520188DB");
    QTest::newRow("0/4/1") << 0 << 4 << "1" << false << hex("52008FDD");
    QTest::newRow("255 stays") << 255 << 2 << "0" << false << hex("52FF8A27");
    QTest::newRow("254") << 254 << 4 << "0" << false << hex("52FE8E22");
}

// A successful build must also leave the reason string untouched, so a caller can tell success by
// an empty reason as well as by the return value.
void FramesBytesTest::accessory() {
    QFETCH(int, decoderNr);
    QFETCH(int, pair);
    QFETCH(QString, position);
    QFETCH(bool, usb);
    QFETCH(QByteArray, frame);
    QByteArray built;
    QString why;
    QVERIFY(dccAccessoryFrame(inOutRow(decoderNr, pair, position), usb, &built, &why));
    QCOMPARE(frameToString(built), frameToString(frame));
    QVERIFY(why.isEmpty());
}

// DCC checks that the pair is 1 to 4 and the position is 0 or 1. MM checks only the position and
// that MM_Ausgang is 0 to 255. This is why the pair rows refuse only DCC and the MM_Ausgang rows
// refuse only MM. Several faults are reported together in one message.
void FramesBytesTest::accessoryRefused_data() {
    QTest::addColumn<int>("pair");
    QTest::addColumn<QVariant>("position");
    QTest::addColumn<int>("mmAusgang");
    QTest::addColumn<bool>("dccRefused");
    QTest::addColumn<bool>("mmRefused");
    QTest::addColumn<QStringList>("reasons");
    QTest::newRow("pair 0") << 0 << QVariant("1") << 4 << true << false
                            << QStringList{"zwischen 1 und 4 liegen (ist 0)"};
    QTest::newRow("pair 5") << 5 << QVariant("0") << 4 << true << false << QStringList{"(ist 5)"};
    QTest::newRow("position 2") << 1 << QVariant("2") << 4 << true << true
                                << QStringList{"muss 0 oder 1 sein (ist 2)"};
    QTest::newRow("position empty")
        << 1 << QVariant() << 4 << true << true << QStringList{"(ist leer)"};
    QTest::newRow("both wrong, one message")
        << 9 << QVariant("x") << 4 << true << true
        << QStringList{"(ist 9)", "muss 0 oder 1 sein (ist x)"};
    QTest::newRow("mm 256") << 1 << QVariant("1") << 256 << false << true
                            << QStringList{"zwischen 0 und 255 liegen (ist 256)"};
    QTest::newRow("mm -1") << 1 << QVariant("1") << -1 << false << true << QStringList{"(ist -1)"};
}

// Both builders run on the same row. The reason checked is DCC's when DCC refused, otherwise MM's,
// since every row refuses at least one of them.
void FramesBytesTest::accessoryRefused() {
    QFETCH(int, pair);
    QFETCH(QVariant, position);
    QFETCH(int, mmAusgang);
    QFETCH(bool, dccRefused);
    QFETCH(bool, mmRefused);
    QFETCH(QStringList, reasons);
    // The DecoderNr is fixed at 5, which is valid. Only the pair, position and MM_Ausgang under
    // test can cause a refusal.
    const Row row = inOutRow(5, pair, position, mmAusgang);
    QByteArray frame;
    QString dccWhy;
    QString mmWhy;
    QCOMPARE(!dccAccessoryFrame(row, false, &frame, &dccWhy), dccRefused);
    QCOMPARE(!mmAccessoryFrame(row, &frame, &mmWhy), mmRefused);
    // No ElementNr is set here, so the message is expected to open with the output alone. Each
    // listed fragment must appear somewhere in it.
    const QString why = dccRefused ? dccWhy : mmWhy;
    QVERIFY(why.startsWith("Ausgang 1 kann nicht geschaltet werden: "));
    QVERIFY(why.endsWith("Bitte die IN/OUT Definition berichtigen!"));
    for (const QString& reason : reasons) QVERIFY2(why.contains(reason), qPrintable(why));
}

// An empty or text address would go out as address 0, one beyond a byte as some other
// address: either would switch another decoder.
void FramesBytesTest::unsendableAddressRefused_data() {
    // Each of the two address fields gets the same eight cases. Only the German subject of the
    // message changes between them.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("reason");
    for (const char* field : {"DecoderNr", "MM_Ausgang"}) {
        const QString what = QString::fromLatin1(field) == "DecoderNr"
                                 ? QStringLiteral("die Decodernummer")
                                 : QStringLiteral("der MM-Ausgang");
        QTest::addRow("%s Null", field) << field << QVariant() << what + " ist leer";
        QTest::addRow("%s blank", field) << field << QVariant(" ") << what + " ist leer";
        QTest::addRow("%s text", field)
            << field << QVariant("Weiche") << what + " \"Weiche\" ist keine Zahl";
        QTest::addRow("%s number and text", field)
            << field << QVariant("5a") << what + " \"5a\" ist keine Zahl";
        QTest::addRow("%s 256", field)
            << field << QVariant(256) << what + " muss zwischen 0 und 255 liegen (ist 256)";
        QTest::addRow("%s 300", field)
            << field << QVariant(300) << what + " muss zwischen 0 und 255 liegen (ist 300)";
        QTest::addRow("%s negative", field)
            << field << QVariant(-3) << what + " muss zwischen 0 und 255 liegen (ist -3)";
        // A value of 1e12 is far outside int. It must be reported in its double form, "1e+12",
        // rather than wrapped or clipped to some other number.
        QTest::addRow("%s far beyond an int", field)
            << field << QVariant(1e12) << what + " muss zwischen 0 und 255 liegen (ist 1e+12)";
    }
}

void FramesBytesTest::unsendableAddressRefused() {
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, reason);
    // The starting row is valid for both formats: decoder 5, pair 3, position 1, MM_Ausgang 12.
    // Only the field under test is then spoiled.
    Row row = inOutRow(5, 3, QStringLiteral("1"), 12);
    // With an element name set, the reason names the element before the output, unlike the rows in
    // accessoryRefused.
    row.set(u"ElementNr", QStringLiteral("Weiche Nr. 1"));
    row.set(field, value);
    const bool dcc = field == "DecoderNr";
    QByteArray frame;
    QString why;
    QVERIFY(
        !(dcc ? dccAccessoryFrame(row, false, &frame, &why) : mmAccessoryFrame(row, &frame, &why)));
    // A refused build must leave no partial frame behind that a caller could still send.
    QVERIFY(frame.isEmpty());
    QCOMPARE(why, "Das Element \"Weiche Nr. 1\" (Ausgang 1) kann nicht geschaltet werden: " +
                      reason + ". Bitte die IN/OUT Definition berichtigen!");
    // The other format does not read the field and still switches.
    QVERIFY(dcc ? mmAccessoryFrame(row, &frame, nullptr)
                : dccAccessoryFrame(row, false, &frame, nullptr));
}

// The first byte is 0x21 for position 0 and 0x22 for position 1. The second byte is MM_Ausgang
// itself, across its full 0 to 255 range.
void FramesBytesTest::marklinAccessory_data() {
    QTest::addColumn<int>("mmAusgang");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("12 round") << 12 << "0" << hex("210C");
    QTest::newRow("12 straight") << 12 << "1" << hex("220C");
    QTest::newRow("0") << 0 << "1" << hex("2200");
    QTest::newRow("255") << 255 << "0" << hex("21FF");
}

void FramesBytesTest::marklinAccessory() {
    QFETCH(int, mmAusgang);
    QFETCH(QString, position);
    QFETCH(QByteArray, frame);
    QByteArray built;
    // DecoderNr and pair are 0 in this row, which DCC would refuse. This shows the MM builder
    // never reads them.
    QVERIFY(mmAccessoryFrame(inOutRow(0, 0, position, mmAusgang), &built, nullptr));
    QCOMPARE(built, frame);
    // The single byte 0x20 that switches the solenoids off again.
    QCOMPARE(marklin::solenoidsOff(), hex("20"));
}

// The slider value stufe runs from 0 to 128 and is scaled to the decoder's step count. For example
// 28 * 64 / 128 gives step 14. The rows for direction 1 and direction 2 differ only in the top bit
// of the speed byte (0x18 versus 0x98). That bit therefore also flips the checksum, from 0xED to
// 0x6D.
void FramesBytesTest::speed_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("stufe");
    QTest::addColumn<bool>("direction2");
    QTest::addColumn<int>("decoder");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("28, 64, dir 1") << 28 << 64 << false << 3 << hex("E412000318ED");
    QTest::newRow("28, 64, dir 2") << 28 << 64 << true << 3 << hex("E4120003986D");
    QTest::newRow("14, 128, dir 2") << 14 << 128 << true << 3
                                    << hex("E4100003"
                                           "8F"
                                           "78");
    QTest::newRow("27, 128, dir 1") << 27 << 128 << false << 3 << hex("E41100030FF9");
    QTest::newRow("28, 0") << 28 << 0 << false << 3 << hex("E412000300F5");
    QTest::newRow("14, 0") << 14 << 0 << true << 3
                           << hex("E410000380"
                                  "77");
    QTest::newRow("27, 0") << 27 << 0 << false << 3
                           << hex("E411000300"
                                  "F6");
    // From 100 the address travels in the long form.
    QTest::newRow("28, 128 full, long address") << 28 << 128 << false << 255
                                                << hex("E412C0FF1F"
                                                       "D6");
    // The step is 28 * 5 / 128 ≈ 1.09, rounded down to 1. The address 1 travels in the short form.
    QTest::newRow("28, 5: s=1.09 -> 1") << 28 << 5 << false << 1
                                        << hex("E412000102"
                                               "F5");
    // 14 * 32 / 128 = 3.5 rounds to even 4; 28 * 16 / 128 = 3.5 likewise to 4.
    QTest::newRow("14, half to even") << 14 << 32 << false << 3 << hex("E410000305F2");
    QTest::newRow("28, half to even") << 28 << 16 << false << 3
                                      << hex("E412000313"
                                             "E6");
}

void FramesBytesTest::speed() {
    QFETCH(int, steps);
    QFETCH(int, stufe);
    QFETCH(bool, direction2);
    QFETCH(int, decoder);
    QFETCH(QByteArray, frame);
    // The slider value is first turned into a step, and the step is then coded for the step mode.
    // Only the code and the direction bit make up the speed byte.
    const quint8 code = speedCode(steps, speedStep(stufe, steps));
    // The cast takes the enum's values to be the step counts 14, 27 and 28 themselves. Those
    // counts select the second frame byte: 0x10, 0x11 or 0x12.
    const QByteArray built = xpressnet::locomotiveSpeed(static_cast<xpressnet::SpeedSteps>(steps),
                                                        static_cast<quint8>(decoder),
                                                        xpressnet::speedByte(direction2, code));
    QCOMPARE(frameToString(built), frameToString(frame));
}

// fNr picks the function group. In these rows 0 and 3 give 0x20, 4 and 5 give 0x21, and 8 and 10
// give 0x22. Only the keys of that group reach the data byte. The light bit 0x10 is set only in
// the first group.
void FramesBytesTest::functions_data() {
    QTest::addColumn<int>("fNr");
    QTest::addColumn<bool>("light");
    QTest::addColumn<QList<int>>("onKeys");  // F numbers that are on
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("F6 on") << 5 << false << QList<int>{6} << hex("E421000302C4");
    QTest::newRow("light only") << 0 << true << QList<int>{} << hex("E420000310D7");
    QTest::newRow("F1 F4, no light") << 3 << false << QList<int>{1, 4}
                                     << hex("E420000309"
                                            "CE");
    QTest::newRow("group 1 ignores F5") << 0 << false << QList<int>{5} << hex("E420000300C7");
    QTest::newRow("light not in group 2") << 4 << true << QList<int>{5, 8}
                                          << hex("E421000309"
                                                 "CF");
    QTest::newRow("F9 F12") << 8 << true << QList<int>{9, 12}
                            << hex("E422000309"
                                   "CC");
    QTest::newRow("F11") << 10 << false << QList<int>{11}
                         << hex("E422000304"
                                "C1");
}

// The frame is built as it would be when key fNr is pressed, with the states of all twelve keys
// passed along.
void FramesBytesTest::functions() {
    QFETCH(int, fNr);
    QFETCH(bool, light);
    QFETCH(QList<int>, onKeys);
    QFETCH(QByteArray, frame);
    // keys[0] holds F1, so every entry in onKeys must lie between 1 and 12. A 0 or 13 would write
    // outside the array.
    bool keys[12] = {};
    for (int f : onKeys) keys[f - 1] = true;
    const xpressnet::FunctionGroup group = xpressnet::functionGroupOf(fNr);
    const QByteArray built =
        xpressnet::locomotiveFunctions(group, 3, xpressnet::functionBits(group, light, keys));
    QCOMPARE(frameToString(built), frameToString(frame));
}

// Fixed frames with no parameters. withUsbPrefix adds FF FE only when its flag is true and
// otherwise returns the frame unchanged.
void FramesBytesTest::broadcasts_data() {
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("resume") << xpressnet::resumeOperations() << hex("2181A0");
    QTest::newRow("stop") << xpressnet::stopOperations() << hex("2180A1");
    QTest::newRow("stop locos") << xpressnet::stopAllLocomotives() << hex("8080");
    QTest::newRow("resume usb") << xpressnet::withUsbPrefix(xpressnet::resumeOperations(), true)
                                << hex("FFFE2181A0");
    QTest::newRow("no prefix") << xpressnet::withUsbPrefix(xpressnet::stopAllLocomotives(), false)
                               << hex("8080");
    QTest::newRow("go") << marklin::go() << hex("60");
    QTest::newRow("stop mm") << marklin::stop() << hex("61");
}

void FramesBytesTest::broadcasts() {
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, frame);
    QCOMPARE(frameToString(built), frameToString(frame));
}

// The first byte is the Motorola step plus 0x10 for the light. Slider 64 gives step 7 and slider
// 128 gives step 14. The second byte is the address, so 12 becomes 0x0C and 80 becomes 0x50. A
// direction change puts 0x0F in place of the step.
void FramesBytesTest::marklinLocomotive_data() {
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("12, 64, light")
        << marklin::locomotiveSpeed(marklin::motorolaStep(64), true, 12) << hex("170C");
    QTest::newRow("12, 64, dark") << marklin::locomotiveSpeed(marklin::motorolaStep(64), false, 12)
                                  << hex("070C");
    QTest::newRow("full") << marklin::locomotiveSpeed(marklin::motorolaStep(128), false, 80)
                          << hex("0E50");
    QTest::newRow("stop slider") << marklin::locomotiveSpeed(marklin::motorolaStep(0), true, 1)
                                 << hex("1001");
    QTest::newRow("direction dark") << marklin::directionChange(false, 12) << hex("0F0C");
    QTest::newRow("direction light") << marklin::directionChange(true, 12) << hex("1F0C");
    QTest::newRow("stop") << marklin::locomotiveStop(24) << hex("0018");
}

void FramesBytesTest::marklinLocomotive() {
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, frame);
    QCOMPARE(frameToString(built), frameToString(frame));
}

// The acknowledge index counts from 0. Indices 0 to 5 set bits 0 to 5 of the fifth byte, and 6 to
// 11 set the same bits of the sixth. From 12 on, the bits go into the last byte at bit 2 upward.
// That last byte also carries 0x80 in every acknowledge and 0x00 in the poll.
void FramesBytesTest::contactModule_data() {
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("poll") << contactmodule::poll() << hex("013F3FFC000000");
    QTest::newRow("contact 1") << contactmodule::acknowledge(0) << hex("013F3FFC010080");
    QTest::newRow("contact 6") << contactmodule::acknowledge(5) << hex("013F3FFC200080");
    QTest::newRow("contact 7") << contactmodule::acknowledge(6) << hex("013F3FFC000180");
    QTest::newRow("contact 12") << contactmodule::acknowledge(11) << hex("013F3FFC002080");
    QTest::newRow("contact 13") << contactmodule::acknowledge(12) << hex("013F3FFC000084");
    QTest::newRow("contact 17") << contactmodule::acknowledge(16) << hex("013F3FFC0000C0");
}

void FramesBytesTest::contactModule() {
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, frame);
    QCOMPARE(frameToString(built), frameToString(frame));
}

// contactsIn reports whether a reply could be read, writing the contacts as a bit mask.
// contactList turns that mask into 1-based contact numbers in ascending order.
void FramesBytesTest::contactReply() {
    // Starts at 0 so its value is defined whatever a refused call leaves in it.
    quint32 contacts = 0;
    // A two-byte reply is refused, while the three- and four-byte replies below are read.
    QVERIFY(!contactmodule::contactsIn(hex("FFFF"), &contacts));
    // Contact 1 (A bit 0), 12 (B bit 5), 13 (C bit 2) and 17 (C bit 6); the bits outside the
    // contacts (A bit 7, C bits 0 and 7) are ignored.
    QVERIFY(contactmodule::contactsIn(hex("812045C3"), &contacts));
    QCOMPARE(contactmodule::contactList(contacts), (QList<int>{1, 12, 13, 17}));
    QVERIFY(contactmodule::contactsIn(hex("000000"), &contacts));
    QCOMPARE(contacts, 0u);
    // What the simulated module reports comes back as the same contacts.
    QVERIFY(contactmodule::contactsIn(contactmodule::levels(0x1FFFFu), &contacts));
    QCOMPARE(contacts, 0x1FFFFu);
}

// Runs every private slot of the test class without creating a GUI application.
QTEST_GUILESS_MAIN(FramesBytesTest)
#include "test_frames_bytes.moc"
