#include <QtTest>

#include "station/sim/simulator.h"
#include "support/fakeclock.h"
#include "support/stationfixture.h"

using korvat::LineProtocol;
using korvat::sim::Simulator;

// The simulated station finds its way back into a stream that went wrong, as a real interface
// does: after a stray byte, a damaged frame or half a frame left lying.
class SimResyncTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void strayBytesCostAtMostOneFrame_data();
    void strayBytesCostAtMostOneFrame();
};

void SimResyncTest::strayBytesCostAtMostOneFrame_data() {
    // Each step is a read of hex bytes, or "+ms" for a pause on the line.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("answers");
    QTest::addColumn<int>("rejected");
    QTest::newRow("stray byte before a frame")
        << QStringList{"0052058DDA"} << korvat::test::hex("010405") << 0;
    QTest::newRow("stray byte, the frame in the next read")
        << QStringList{"00", "52058DDA"} << korvat::test::hex("010405") << 0;
    QTest::newRow("two stray bytes")
        << QStringList{"A37E52058DDA"} << korvat::test::hex("010405") << 0;
    QTest::newRow("stray byte between frames") << QStringList{"2180A1", "00", "2181A0", "8080"}
                                               << korvat::test::hex("610061610160810081") << 0;
    QTest::newRow("stray byte before a USB frame")
        << QStringList{"00FFFE52058DDA"} << korvat::test::hex("FFFE010405") << 0;
    QTest::newRow("stray byte before a contact poll")
        << QStringList{"00013F3FFC000000"} << korvat::test::hex("000000") << 0;
    // A damaged frame keeps its length: it is answered with a transfer error and the next one
    // is read from its own first byte.
    QTest::newRow("damaged frame, then a good one")
        << QStringList{"52058DDB52058DDA"} << korvat::test::hex("6180E1010405") << 1;
    // 0F announces a frame of 17 bytes that never comes; the pause before the program's next
    // transmission ends it.
    QTest::newRow("stray byte opening a long frame, then a pause")
        << QStringList{"0F52058DDA", "+150", "52058DDA"} << korvat::test::hex("010405") << 0;
    QTest::newRow("half a frame, then a pause")
        << QStringList{"5205", "+150", "2181A0"} << korvat::test::hex("610160") << 0;
    QTest::newRow("a frame split within the pause limit")
        << QStringList{"5205", QString("+%1").arg(Simulator::kStaleInputMs), "8DDA"}
        << korvat::test::hex("010405") << 0;
}

void SimResyncTest::strayBytesCostAtMostOneFrame() {
    QFETCH(QStringList, steps);
    korvat::test::FakeClock clock;
    Simulator simulator(&clock);
    QByteArray answers;
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1Char('+')))
            clock.advance(step.mid(1).toInt());
        else
            answers +=
                simulator.receive(QByteArray::fromHex(step.toLatin1()), LineProtocol::XpressNet);
    }
    QTEST(answers, "answers");
    QTEST(simulator.station().rejectedRequests(), "rejected");
}

QTEST_GUILESS_MAIN(SimResyncTest)
#include "test_sim_resync.moc"
