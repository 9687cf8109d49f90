// DCC-EX text commands and replies: the command lines byte for byte, the replies and broadcasts
// the kernel reads, the accessory and speed arithmetic against the station's own counting.
#include <QtTest>

#include "station/dccex/messages.h"

using namespace korvat;
using namespace korvat::dccex;

class TestDccExMessages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row holds the bytes a builder produced, the bytes the station must receive and the text
    // describeCommand must give for them, so encoding and description are pinned together.
    void commandLines_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("meaning");
        QTest::newRow("status") << status() << QByteArray("<s>") << "Zustand der Zentrale abfragen";
        QTest::newRow("power on") << powerOn() << QByteArray("<1>") << "Fahrstrom ein";
        QTest::newRow("power off") << powerOff() << QByteArray("<0>") << "Fahrstrom aus (Notaus)";
        QTest::newRow("stop all") << emergencyStopAll() << QByteArray("<!>")
                                  << "Nothalt aller Loks";
        // The middle field is the subaddress, counted from 0 on the wire but described as an
        // output pair counted from 1: 0 reads as pair 1, 3 as pair 4.
        QTest::newRow("accessory on") << accessory(1, 0, 1) << QByteArray("<a 1 0 1>")
                                      << "Zubehördecoder 1, Ausgangspaar 1, Ausgang 1";
        QTest::newRow("accessory highest") << accessory(256, 3, 0) << QByteArray("<a 256 3 0>")
                                           << "Zubehördecoder 256, Ausgangspaar 4, Ausgang 0";
        // Speed -1 is sent unchanged and described as an emergency stop, 0 as a halt; the last
        // field is 1 for forward and 0 for reverse.
        QTest::newRow("throttle forward") << throttle(3, 50, true) << QByteArray("<t 3 50 1>")
                                          << "Lok 3: Geschwindigkeit 50 von 126, vorwärts";
        QTest::newRow("throttle emergency stop")
            << throttle(1234, -1, false) << QByteArray("<t 1234 -1 0>")
            << "Lok 1234: Nothalt, rückwärts";
        QTest::newRow("throttle stands")
            << throttle(24, 0, true) << QByteArray("<t 24 0 1>") << "Lok 24: Halt, vorwärts";
        QTest::newRow("light on") << function(24, 0, true) << QByteArray("<F 24 0 1>")
                                  << "Lok 24: Funktion F0 ein";
        QTest::newRow("F12 off") << function(24, 12, false) << QByteArray("<F 24 12 0>")
                                 << "Lok 24: Funktion F12 aus";
    }
    void commandLines() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, expected);
        QFETCH(QString, meaning);
        QCOMPARE(line, expected);
        // describeCommand sees only the finished line, so this also checks that the fields can be
        // read back out of it.
        QCOMPARE(describeCommand(line), meaning);
    }

    // The station's linear address n is decoder (n - 1) / 4 + 1, subaddress (n - 1) % 4, and the
    // XpressNet turnout 4 * DecoderNr + pair is the same output: turnout 1 is decoder 0, pair 1.
    void accessoryArithmetic_data() {
        QTest::addColumn<int>("DecoderNr");
        QTest::addColumn<int>("pair");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("subaddress");
        // Worked through: decoder 1, pair 1 is turnout 4 * 1 + 1 = 5, so address (5 - 1) / 4 + 1 =
        // 2 and subaddress (5 - 1) % 4 = 0.
        QTest::newRow("first turnout") << 0 << 1 << 1 << 0;
        QTest::newRow("fourth output of decoder 0") << 0 << 4 << 1 << 3;
        QTest::newRow("decoder 1 pair 1 = turnout 5") << 1 << 1 << 2 << 0;
        // Decoder 255, pair 4 is turnout 1024, so address 1023 / 4 + 1 = 256 and subaddress 1023 %
        // 4 = 3, the highest accessory command above.
        QTest::newRow("last byte") << 255 << 4 << 256 << 3;
    }
    void accessoryArithmetic() {
        QFETCH(int, DecoderNr);
        QFETCH(int, pair);
        QFETCH(int, address);
        QFETCH(int, subaddress);
        // accessoryOutput is checked against the table and against the station's formula applied
        // to the XpressNet turnout number, so all three agree on every row.
        const AccessoryOutput output = accessoryOutput(DecoderNr, pair);
        QCOMPARE(output.address, address);
        QCOMPARE(output.subaddress, subaddress);
        const int linear = 4 * DecoderNr + pair;  // the XpressNet turnout number
        QCOMPARE((linear - 1) / 4 + 1, address);
        QCOMPARE((linear - 1) % 4, subaddress);
    }

    void throttleSpeeds_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("speed");
        // With 128 steps the step is sent as the speed; 28, 27 and 14 steps are stretched onto the
        // 126 speeds and top out at 125 or 120.
        QTest::newRow("stop 28") << 28 << 0 << 0;
        QTest::newRow("128: step 1") << 128 << 1 << 1;
        QTest::newRow("128: top") << 128 << 126 << 126;
        QTest::newRow("28: step 1") << 28 << 1 << 1;
        QTest::newRow("28: step 2") << 28 << 2 << 5;
        QTest::newRow("28: step 14") << 28 << 14 << 60;
        QTest::newRow("28: top") << 28 << 28 << 125;
        QTest::newRow("27: top") << 27 << 27 << 120;
        // 14-step step 1 gives the same speed as 28-step step 2, and both tops give 125.
        QTest::newRow("14: step 1 = 28-step 2") << 14 << 1 << 5;
        QTest::newRow("14: top") << 14 << 14 << 125;
    }
    void throttleSpeeds() {
        QFETCH(int, steps);
        QFETCH(int, step);
        QFETCH(int, speed);
        QCOMPARE(throttleSpeed(steps, step), speed);
    }

    // Every 28-step step is reached, and the station turns the speed back into that step.
    void speedRoundTrip() {
        // The check on speed - 1 makes each step's speed the lowest the station still reads as
        // that step: step 2 gives 5, which reads as 2, while 4 reads as 1.
        for (int step = 1; step <= 28; ++step) {
            const int speed = throttleSpeed(28, step);
            QCOMPARE(stationStep28(speed), step);
            QVERIFY(speed == 1 || stationStep28(speed - 1) == step - 1);
        }
    }

    void replies_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("meaning");
        using Kind = Reply::Kind;
        // The version text is kept in the description, and it yields no numbers although it
        // contains digits.
        QTest::newRow("version")
            << QByteArray("<iDCC-EX V-5.0.7 / MEGA / STANDARD_MOTOR_SHIELD G-9db6d36>")
            << int(Kind::Version) << QList<int>{}
            << "Zentrale meldet sich: DCC-EX V-5.0.7 / MEGA / STANDARD_MOTOR_SHIELD G-9db6d36";
        // The power state sits inside the keyword, p1 or p0, so no numbers are listed; a track
        // name after it, as MAIN, shows in the description.
        QTest::newRow("power on") << QByteArray("<p1>") << int(Kind::Power) << QList<int>{}
                                  << "Fahrstrom ein";
        QTest::newRow("power off main") << QByteArray("<p0 MAIN>") << int(Kind::Power)
                                        << QList<int>{} << "Fahrstrom aus (MAIN)";
        // The third field holds speed and direction together: 178 is described as speed 49
        // forward, and 1 as an emergency stop in reverse.
        QTest::newRow("loco broadcast")
            << QByteArray("<l 3 0 178 1>") << int(Kind::Loco) << QList<int>{3, 0, 178, 1}
            << "Lok 3: Geschwindigkeit 49 von 126, vorwärts";
        QTest::newRow("loco emergency stop")
            << QByteArray("<l 3 0 1 0>") << int(Kind::Loco) << QList<int>{3, 0, 1, 0}
            << "Lok 3: Nothalt, rückwärts";
        QTest::newRow("turnout") << QByteArray("<H 12 1>") << int(Kind::Turnout)
                                 << QList<int>{12, 1} << "Weiche 12: abzweigend";
        QTest::newRow("sensor active")
            << QByteArray("<Q 5>") << int(Kind::SensorActive) << QList<int>{5} << "Melder 5 belegt";
        QTest::newRow("sensor inactive")
            << QByteArray("<q 5>") << int(Kind::SensorInactive) << QList<int>{5} << "Melder 5 frei";
        // Unrecognised replies are described with their text between the angle brackets, quoted.
        QTest::newRow("refused") << QByteArray("<X>") << int(Kind::Error) << QList<int>{}
                                 << "Zentrale hat den Befehl abgelehnt";
        QTest::newRow("unknown") << QByteArray("<* LCD1:Ready *>") << int(Kind::Unknown)
                                 << QList<int>{} << "Meldung \"* LCD1:Ready *\"";
        // A loco reply with too few fields falls back to Unknown yet still reports the numbers it
        // parsed, here 3.
        QTest::newRow("loco with too few fields")
            << QByteArray("<l 3>") << int(Kind::Unknown) << QList<int>{3} << "Meldung \"l 3\"";
    }
    void replies() {
        QFETCH(QByteArray, line);
        QFETCH(int, kind);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, meaning);
        // parseReply and describeReply each read the raw line on their own.
        const Reply reply = parseReply(line);
        QCOMPARE(int(reply.kind), kind);
        QCOMPARE(reply.numbers, numbers);
        QCOMPARE(describeReply(line), meaning);
    }

    // Messages arrive in pieces and between diagnostics; broken and over-long ones vanish.
    void lineReader_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("messages");
        QTest::addColumn<int>("dropped");
        // "<p" waits in the reader until "1>" arrives, and "<H 1" waits for the third chunk; both
        // \n and \r\n after a message are passed over.
        QTest::newRow("split over reads") << QList<QByteArray>{"<p", "1>\n<H 1", " 0>\r\n"}
                                          << QList<QByteArray>{"<p1>", "<H 1 0>"} << 0;
        QTest::newRow("text between messages passed over")
            << QList<QByteArray>{"DIAG ready\n<p0>\nfree text <q 3>"}
            << QList<QByteArray>{"<p0>", "<q 3>"} << 0;
        // A new opening bracket abandons the unfinished message before it, and that loss is not
        // counted as dropped.
        QTest::newRow("lost end: the next message counts")
            << QList<QByteArray>{"<H 1 <p1>"} << QList<QByteArray>{"<p1>"} << 0;
        // A line end inside brackets discards the message, also uncounted; the stray "0>" yields
        // nothing.
        QTest::newRow("line end breaks a message")
            << QList<QByteArray>{"<H 1\n0> <Q 2>"} << QList<QByteArray>{"<Q 2>"} << 0;
        // Only over-long messages count: the first chunk already holds kLongestLine bytes after
        // the bracket, so the message is dropped once and "yy>" is passed over up to the next
        // bracket.
        QTest::newRow("over-long dropped, next read")
            << QList<QByteArray>{"<" + QByteArray(kLongestLine, 'x'), "yy> <p1>"}
            << QList<QByteArray>{"<p1>"} << 1;
        // kLongestLine - 1 bytes between the brackets is the most that is kept.
        QTest::newRow("longest kept")
            << QList<QByteArray>{"<" + QByteArray(kLongestLine - 1, 'x') + ">"}
            << QList<QByteArray>{"<" + QByteArray(kLongestLine - 1, 'x') + ">"} << 0;
    }
    void lineReader() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, messages);
        QFETCH(int, dropped);
        LineReader reader;
        QList<QByteArray> got;
        // feed returns the messages completed by this chunk and keeps partial input, so one reader
        // must see every chunk in order.
        for (const QByteArray& chunk : chunks) got += reader.feed(chunk);
        QCOMPARE(got, messages);
        QCOMPARE(reader.dropped(), dropped);
    }
};

QTEST_GUILESS_MAIN(TestDccExMessages)
#include "test_dccex_messages.moc"
