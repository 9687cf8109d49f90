#include <QtTest>

#include "station/framedecoder.h"

using korvat::LineProtocol;
namespace framedecoder = korvat::framedecoder;

class PortsFrameDecoderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requests_data();
    void requests();
    void replies_data();
    void replies();
    void contactReplies_data();
    void contactReplies();
    void frameLengths_data();
    void frameLengths();
};

void PortsFrameDecoderTest::requests_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("maerklin");
    QTest::addColumn<QString>("text");
    auto row = [](const char* name, const char* hex, bool mm, const char* text) {
        QTest::newRow(name) << QByteArray::fromHex(hex) << mm << QString::fromUtf8(text);
    };
    row("accessory", "52058DDA", false, "Weichendecoder 5, Ausgang 3, Stellung 1");
    row("accessory USB", "FFFE52058DDA", false, "Weichendecoder 5, Ausgang 3, Stellung 1");
    row("accessory pair 1", "520188DB", false, "Weichendecoder 1, Ausgang 1, Stellung 0");
    row("accessory off", "520585D2", false, "Weichendecoder 5, Ausgang 3, Stellung 1, abschalten");
    row("bad check", "52058DDB", false,
        "Weichendecoder 5, Ausgang 3, Stellung 1 (Prüfbyte falsch)");
    row("speed 28", "E412000318ED", false, "Lok 3, Fahrstufe 14 von 28, Richtung 1");
    row("speed dir 2", "E4120003986D", false, "Lok 3, Fahrstufe 14 von 28, Richtung 2");
    row("speed 14", "E41000038F78", false, "Lok 3, Fahrstufe 14 von 14, Richtung 2");
    row("speed stop", "E412000300F5", false, "Lok 3, Fahrstufe 0 von 28, Richtung 1");
    row("group 1", "E420000310D7", false, "Lok 3, Licht an, F1 aus, F2 aus, F3 aus, F4 aus");
    row("group 2", "E421000302C4", false, "Lok 3, F5 aus, F6 an, F7 aus, F8 aus");
    row("group 3", "E422000309CC", false, "Lok 3, F9 an, F10 aus, F11 aus, F12 an");
    row("power on", "2181A0", false, "Alles ein: Betrieb fortsetzen");
    row("power off USB", "FFFE2180A1", false, "Notaus: Gleisspannung aus");
    row("stop all", "8080", false, "Nothalt aller Loks");
    row("two frames", "2181A08080", false, "Alles ein: Betrieb fortsetzen; Nothalt aller Loks");
    row("unknown", "2199B8", false, "unbekannter XpressNet-Befehl");
    row("poll", "013F3FFC000000", false, "Kontaktbaustein: Abfrage");
    row("acknowledge 13", "013F3FFC000084", false, "Kontaktbaustein: Quittung Kontakt 13");
    row("mm solenoid", "210C", true, "MM-Magnetartikel 12, Stellung 0");
    row("mm solenoid 1", "220C", true, "MM-Magnetartikel 12, Stellung 1");
    row("mm off", "20", true, "MM-Magnetartikel aus");
    row("mm speed", "170C", true, "MM-Lok 12, Fahrstufe 7, Licht an");
    row("mm reverse", "0F0C", true, "MM-Lok 12, Richtungswechsel, Licht aus");
    row("mm go", "60", true, "MM-Go: Gleisspannung ein");
    row("mm stop", "61", true, "MM-Stop: Gleisspannung aus");
    row("mm stop locos", "00030007", true,
        "MM-Lok 3, Fahrstufe 0, Licht aus; MM-Lok 7, Fahrstufe 0, Licht aus");
    row("mm incomplete", "21", true, "unvollständiger Rahmen");
}

void PortsFrameDecoderTest::requests() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, maerklin);
    QTEST(framedecoder::describeRequests(
              bytes, maerklin ? LineProtocol::MaerklinMotorola : LineProtocol::XpressNet),
          "text");
}

void PortsFrameDecoderTest::replies_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    auto row = [](const char* name, const char* hex, const char* text) {
        QTest::newRow(name) << QByteArray::fromHex(hex) << QString::fromUtf8(text);
    };
    row("ok", "010405", "Zentrale: Befehl angenommen");
    row("ok USB", "FFFE010405", "Zentrale: Befehl angenommen");
    row("power on broadcast", "FFFD610160", "Zentrale: Normalbetrieb, Gleisspannung ein");
    row("power off", "610061", "Zentrale: Gleisspannung aus (Notaus)");
    row("stop all", "810081", "Zentrale: Nothalt aller Loks");
    row("transfer error", "6180E1", "Zentrale: Übertragungsfehler (Prüfbyte)");
    row("not supported", "6182E3", "Zentrale: Befehl nicht unterstützt");
    row("status", "62220343", "Zentrale: Status Notaus, Nothalt");
    row("status normal", "62220040", "Zentrale: Status Normalbetrieb");
    row("version", "6321360074", "Zentrale: Version 3.6");
    row("interface timeout", "010203",
        "Interface: Übertragungsfehler zwischen Interface und Zentrale");
    row("two", "010405610160",
        "Zentrale: Befehl angenommen; Zentrale: Normalbetrieb, Gleisspannung ein");
    row("bad check", "010404", "Zentrale: Befehl angenommen (Prüfbyte falsch)");
    row("cut short", "0104", "unvollständige Antwort");
}

void PortsFrameDecoderTest::replies() {
    QFETCH(QByteArray, bytes);
    QTEST(framedecoder::describeReplies(bytes), "text");
}

void PortsFrameDecoderTest::contactReplies_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QByteArray::fromHex("000000")
                          << QStringLiteral("Kontaktbaustein: kein Kontakt gemeldet");
    QTest::newRow("three") << QByteArray::fromHex("040210")
                           << QStringLiteral("Kontaktbaustein: Kontakt 3, 8, 15 gemeldet");
    // Bits that carry no contact (port C bits 0, 1, 7; bits 6, 7 of A and B) are ignored.
    QTest::newRow("unused bits") << QByteArray::fromHex("C0C083")
                                 << QStringLiteral("Kontaktbaustein: kein Kontakt gemeldet");
    QTest::newRow("short") << QByteArray::fromHex("0400")
                           << QStringLiteral("Kontaktbaustein: unvollständige Antwort");
}

void PortsFrameDecoderTest::contactReplies() {
    QFETCH(QByteArray, bytes);
    QTEST(framedecoder::describeContactReply(bytes), "text");
}

void PortsFrameDecoderTest::frameLengths_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("maerklin");
    QTest::addColumn<int>("length");
    auto row = [](const char* name, const char* hex, bool mm, int length) {
        QTest::newRow(name) << QByteArray::fromHex(hex) << mm << length;
    };
    row("empty", "", false, 0);
    row("accessory", "52058DDA2181", false, 4);
    row("accessory incomplete", "52058D", false, 0);
    row("prefix incomplete", "FF", false, 0);
    row("prefixed", "FFFE2181A0", false, 5);
    row("stray FF", "FF52", false, 1);
    row("contact frame", "013F3FFC00000052", false, 7);
    row("contact frame incomplete", "013F3FFC00", false, 0);
    row("mm two bytes", "210C20", true, 2);
    row("mm one byte", "20210C", true, 1);
    row("mm needs address", "17", true, 0);
}

void PortsFrameDecoderTest::frameLengths() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, maerklin);
    QTEST(framedecoder::requestLength(
              bytes, maerklin ? LineProtocol::MaerklinMotorola : LineProtocol::XpressNet),
          "length");
}

QTEST_GUILESS_MAIN(PortsFrameDecoderTest)
#include "test_ports_framedecoder.moc"
