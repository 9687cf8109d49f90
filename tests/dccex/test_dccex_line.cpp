// What tells the line that DCC-EX text travels on it: the line settings the kernel gives its
// port, the station's own TCP port when the mapping names none, and the monitor's meanings.
#include <QtTest>

#include "base/settingsstore.h"
#include "station/dccex/messages.h"
#include "station/framemonitor.h"
#include "station/linesettings.h"
#include "station/mappedserialport.h"

using namespace korvat;

class TestDccExLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineSettings_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("protocol");
        QTest::newRow("DCC-EX") << dccex::kLineSettings << true << int(LineProtocol::DccEx);
        QTest::newRow("same rate, XpressNet")
            << "115200, N, 8, 1" << true << int(LineProtocol::XpressNet);
        QTest::newRow("Maerklin") << "2400, N, 8, 2" << true << int(LineProtocol::MaerklinMotorola);
        QTest::newRow("another tag")
            << "115200, N, 8, 1, Z21" << false << int(LineProtocol::XpressNet);
        QTest::newRow("six fields")
            << "115200, N, 8, 1, DCC-EX, x" << false << int(LineProtocol::XpressNet);
    }
    void lineSettings() {
        QFETCH(QString, settings);
        QFETCH(bool, valid);
        QFETCH(int, protocol);
        LineSettings parsed;
        QCOMPARE(LineSettings::parse(settings, &parsed), valid);
        QCOMPARE(int(protocolForSettings(settings)), protocol);
        if (valid) {
            QCOMPARE(parsed.rate, settings.startsWith(u"2400") ? 2400 : 115200);
            QCOMPARE(parsed.dataBits, 8);
        }
    }

    // Where a LAN mapping leads: the port written, else the station's own (2560 for DCC-EX,
    // 5550 for the XpressNet LAN interface).
    void defaultTcpPort_data() {
        QTest::addColumn<QString>("mapping");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("reached");
        QTest::newRow("DCC-EX without port")
            << "127.0.0.1" << dccex::kLineSettings << "127.0.0.1:2560";
        QTest::newRow("DCC-EX with port") << "127.0.0.1:7" << dccex::kLineSettings << "127.0.0.1:7";
        QTest::newRow("XpressNet without port") << "127.0.0.1"
                                                << "19200, N, 8, 1"
                                                << "127.0.0.1:5550";
    }
    void defaultTcpPort() {
        QFETCH(QString, mapping);
        QFETCH(QString, settings);
        QFETCH(QString, reached);
        MemorySettingsStore store;
        PortMapping(store).setValue(1, mapping);
        FrameMonitor monitor;
        MappedSerialPort port(1, store, nullptr, &monitor);
        port.setLanConnectTimeout(500);
        port.setSettings(settings);
        RuntimeError error;
        // Whether something listens there or not, the address tried is named.
        const QString named = port.open(&error) ? port.label() : monitor.entries().value(0).text;
        QVERIFY2(named.contains(reached), qPrintable(named));
    }

    void monitorMeanings() {
        FrameMonitor monitor;
        monitor.recordSent(1, QStringLiteral("Com1"), "<a 2 1 0>", LineProtocol::DccEx);
        monitor.recordReceived(1, QStringLiteral("Com1"), "<p1>\n<Q 3>\n");
        monitor.recordSent(2, QStringLiteral("Com2"), QByteArray::fromHex("2181A0"),
                           LineProtocol::XpressNet);
        monitor.recordReceived(1, QStringLiteral("Com1"), "<X>\n");
        const QList<FrameMonitor::Entry>& entries = monitor.entries();
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries[0].text, QStringLiteral("Zubehördecoder 2, Ausgangspaar 2, Ausgang 0"));
        QCOMPARE(entries[1].text, QStringLiteral("Fahrstrom ein; Melder 3 belegt"));
        QVERIFY(entries[2].text != entries[0].text);
        // Another port's XpressNet does not change how this one is read.
        QCOMPARE(entries[3].text, QStringLiteral("Zentrale hat den Befehl abgelehnt"));
    }
};

QTEST_GUILESS_MAIN(TestDccExLine)
#include "test_dccex_line.moc"
