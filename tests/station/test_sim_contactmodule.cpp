/*
 * Tests the simulated contact module that shares the XpressNet line with the command station.
 * Contacts are latched through contacts().trigger or setContact. A poll frame returns three port
 * bytes with one bit per contact. Contacts stay latched until an acknowledgement frame carries the
 * contact's bit together with the reset bit. feed() shows that poll frames and station frames
 * interleaved in one read are each answered by the right device.
 */
#include <QtTest>

#include "station/sim/simulator.h"
#include "support/stationfixture.h"

using korvat::LineProtocol;
using korvat::sim::Simulator;
using korvat::test::hex;

namespace {
// Poll frame with all three port bytes zero. The same seven-byte frame with port bits set plus bit
// 7 of the last byte acknowledges contacts.
const QByteArray kPoll = QByteArray::fromHex("013F3FFC000000");
}  // namespace

class SimContactModuleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pollReportsLatchedContacts_data();
    void pollReportsLatchedContacts();
    void acknowledgeResetsOnlyItsContact_data();
    void acknowledgeResetsOnlyItsContact();
    void contactsStayUntilAcknowledged();
    void sharesTheLineWithTheCommandStation();
};

// Contacts 1–6 and 7–12 occupy bits 0–5 of the first and second bytes; contacts 13–17 occupy bits
// 2–6 of the third. E.g. contact 8 gives 0x02 in the second byte and contact 15 gives 0x10 in the
// third, so all seventeen give 3F 3F 7C.
void SimContactModuleTest::pollReportsLatchedContacts_data() {
    QTest::addColumn<QList<int>>("contacts");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("none") << QList<int>{} << hex("000000");
    QTest::newRow("contact 1") << QList<int>{1} << hex("010000");
    QTest::newRow("contact 6") << QList<int>{6} << hex("200000");
    QTest::newRow("contact 7") << QList<int>{7} << hex("000100");
    QTest::newRow("contact 12") << QList<int>{12} << hex("002000");
    QTest::newRow("contact 13") << QList<int>{13} << hex("000004");
    QTest::newRow("contact 17") << QList<int>{17} << hex("000040");
    QTest::newRow("one per port") << QList<int>{3, 8, 15} << hex("040210");
    QTest::newRow("all") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}
                         << hex("3F3F7C");
}

// polls() counts each poll frame the module answered.
void SimContactModuleTest::pollReportsLatchedContacts() {
    QFETCH(QList<int>, contacts);
    Simulator simulator;
    for (int contact : contacts) simulator.contacts().trigger(contact);
    QTEST(simulator.receive(kPoll, LineProtocol::XpressNet), "reply");
    QCOMPARE(simulator.contacts().polls(), 1);
}

void SimContactModuleTest::acknowledgeResetsOnlyItsContact_data() {
    QTest::addColumn<int>("contact");
    QTest::addColumn<QByteArray>("acknowledge");
    // Port bytes of the acknowledgement: the contact's own bit, and bit 7 of port C.
    QTest::newRow("contact 1") << 1 << hex("013F3FFC010080");
    QTest::newRow("contact 6") << 6 << hex("013F3FFC200080");
    QTest::newRow("contact 7") << 7 << hex("013F3FFC000180");
    QTest::newRow("contact 12") << 12 << hex("013F3FFC002080");
    QTest::newRow("contact 13") << 13 << hex("013F3FFC000084");
    QTest::newRow("contact 17") << 17 << hex("013F3FFC0000C0");
}

// A second contact is latched so the test can show that only the acknowledged one clears. The
// reply equals a plain poll of a simulator holding just the other contact, so the acknowledgement
// answers with the state after clearing.
void SimContactModuleTest::acknowledgeResetsOnlyItsContact() {
    QFETCH(int, contact);
    QFETCH(QByteArray, acknowledge);
    Simulator simulator;
    const int other = contact == 1 ? 17 : 1;
    simulator.contacts().trigger(contact);
    simulator.contacts().trigger(other);
    const QByteArray reply = simulator.receive(acknowledge, LineProtocol::XpressNet);
    QCOMPARE(reply.size(), 3);
    QVERIFY(!simulator.contacts().contact(contact));
    QVERIFY(simulator.contacts().contact(other));
    QCOMPARE(simulator.contacts().acknowledgements(), 1);
    Simulator onlyOther;
    onlyOther.contacts().trigger(other);
    QCOMPARE(reply, onlyOther.receive(kPoll, LineProtocol::XpressNet));
}

// Repeated polls do not clear a latched contact. setContact sets or clears a contact directly,
// without any acknowledgement; contact 9 appears as 0x04 in the second byte.
void SimContactModuleTest::contactsStayUntilAcknowledged() {
    Simulator simulator;
    simulator.contacts().trigger(3);
    QCOMPARE(simulator.receive(kPoll, LineProtocol::XpressNet), hex("040000"));
    QCOMPARE(simulator.receive(kPoll, LineProtocol::XpressNet), hex("040000"));
    // Port bits without the reset bit do not acknowledge.
    QCOMPARE(simulator.receive(hex("013F3FFC040000"), LineProtocol::XpressNet), hex("040000"));
    QCOMPARE(simulator.receive(hex("013F3FFC040080"), LineProtocol::XpressNet), hex("000000"));
    QCOMPARE(simulator.receive(kPoll, LineProtocol::XpressNet), hex("000000"));
    simulator.contacts().setContact(9, true);
    QCOMPARE(simulator.receive(kPoll, LineProtocol::XpressNet), hex("000400"));
    simulator.contacts().setContact(9, false);
    QCOMPARE(simulator.receive(kPoll, LineProtocol::XpressNet), hex("000000"));
}

// The last three bytes fed are an unfinished poll, so only two exchanges come back. The next
// receive completes the frame as an acknowledgement of contact 2 (0x02 plus reset bit 0x80). This
// shows leftover bytes are kept across calls even when they belong to the contact module.
void SimContactModuleTest::sharesTheLineWithTheCommandStation() {
    Simulator simulator;
    simulator.contacts().trigger(2);
    const QList<Simulator::Exchange> exchanges = simulator.feed(hex("013F3FFC000000"
                                                                    "52058DDA"
                                                                    "013F3F"),
                                                                LineProtocol::XpressNet);
    QCOMPARE(exchanges.size(), 2);
    QCOMPARE(exchanges.at(0).answer, hex("020000"));
    QCOMPARE(exchanges.at(0).answerText, QStringLiteral("Kontaktbaustein: Kontakt 2 gemeldet"));
    QCOMPARE(exchanges.at(1).answer, hex("010405"));
    QCOMPARE(simulator.receive(hex("FC020080"), LineProtocol::XpressNet), hex("000000"));
    QVERIFY(!simulator.contacts().contact(2));
    QCOMPARE(simulator.station().rejectedRequests(), 0);
}

QTEST_GUILESS_MAIN(SimContactModuleTest)
#include "test_sim_contactmodule.moc"
