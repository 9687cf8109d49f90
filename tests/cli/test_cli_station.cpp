// korvat4w-cli switch and power: the frames reach the device named with --device (here a
// pseudo-terminal), success is silent, failures explain themselves on stderr.
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>

#include "base/interfacesettings.h"
#include "cli/clirun.h"
#include "layoutfile/interfacesettingsrow.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/pipelinefixture.h"
#include "station/commandstation.h"
#include "station/stationlink.h"
#include "support/brokentable.h"
#include "support/ptypair.h"
#include "support/stationfixture.h"

using namespace korvat;
using namespace korvat::test;

namespace {

Row inOut(const QString& element, int decoder, int pair, const char* position, int mmOutput) {
    Row row = LayoutDatabase::newRow(tables::IN_OUT);
    row.set(u"xyFeld", 27).set(u"ElementNr", element).set(u"Ausgang", 1);
    row.set(u"MM_Ausgang", mmOutput).set(u"DecoderNr", decoder).set(u"DecoderAusgang", pair);
    row.set(u"DecAusgStellung", QString::fromLatin1(position));
    return row;
}

// A signal whose decoder number was never entered.
Row withoutDecoder(const QString& element) {
    Row row = inOut(element, 0, 1, "1", 17);
    row.set(u"DecoderNr", QVariant());
    return row;
}

}  // namespace

class TestCliStation : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    // A layout in the given format: a two-position turnout on decoder 5, pair 3, a one-position
    // signal right after it and another two-position turnout.
    QString layout(const QString& format, const QString& usb = QStringLiteral("0"),
                   const QString& rate = QStringLiteral("19200"),
                   const QString& warte = QStringLiteral("0")) {
        const QString path = freshLayout(m_dir, QStringLiteral("anlage%1.MDB").arg(++m_files));
        LayoutDatabase db;
        if (!db.open(path))
            qFatal("cannot open %s", qPrintable(path));
        InterfaceSettings settings;
        loadInterfaceSettings(db, &settings, nullptr);
        settings.comfeld = QStringLiteral("1");
        settings.Formatfeld = format;
        settings.Ratenfeld2 = rate;
        settings.deriveRatenfeld();
        settings.Warte = warte;
        settings.USBfeld = usb;
        const bool written = storeInterfaceSettings(db, settings, nullptr) &&
                             db.append({inOut(QStringLiteral("Weiche Nr. 1"), 5, 3, "1", 12),
                                        inOut(QStringLiteral(" "), 5, 3, "0", 13),
                                        inOut(QStringLiteral("Signal Nr. 2"), 6, 1, "1", 14),
                                        inOut(QStringLiteral("Weiche Nr. 3"), 7, 2, "1", 15),
                                        inOut(QStringLiteral(" "), 7, 2, "0", 16),
                                        withoutDecoder(QStringLiteral("Signal Nr. 4"))});
        if (!written)
            qFatal("cannot fill %s", qPrintable(path));
        return path;
    }

private Q_SLOTS:
    void framesOnDevice_data();
    void framesOnDevice();
    void simulatorIsSilent();
    void lineFromLayout_data();
    void lineFromLayout();
    void refusals_data();
    void refusals();
    void unreadableTableIsAnError();
    void peerThatHangsUpFailsTheStop();
};

void TestCliStation::framesOnDevice_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("usb");
    QTest::addColumn<QStringList>("command");  // LAYOUT stands for the layout file
    QTest::addColumn<QByteArray>("wire");

    const QString layoutArg = QStringLiteral("LAYOUT");
    QTest::newRow("switch position 1")
        << "D"
        << "0" << QStringList{"switch", layoutArg, "Weiche Nr. 1", "1"} << hex("52058DDA52058DDA");
    QTest::newRow("switch position 2")
        << "D"
        << "0" << QStringList{"switch", layoutArg, "Weiche Nr. 1", "2"} << hex("52058CDB52058CDB");
    QTest::newRow("switch over USB") << "R"
                                     << "1" << QStringList{"switch", layoutArg, "Signal Nr. 2", "1"}
                                     << hex("FFFE520689DDFFFE520689DD");
    QTest::newRow("switch Märklin-Motorola")
        << "M"
        << "0" << QStringList{"switch", layoutArg, "Weiche Nr. 1", "2"} << hex("210D20");
    QTest::newRow("power on") << "D"
                              << "0" << QStringList{"power", "on", layoutArg}
                              << hex("2181A02181A0");
    QTest::newRow("power off") << "D"
                               << "1" << QStringList{"power", "off", layoutArg}
                               << hex("FFFE2180A1FFFE2180A1");
    QTest::newRow("stop all") << "D"
                              << "0" << QStringList{"power", "stop", layoutArg} << hex("80808080");
    QTest::newRow("power on Märklin-Motorola")
        << "M"
        << "0" << QStringList{"power", "on", layoutArg} << hex("60");
}

void TestCliStation::framesOnDevice() {
    QFETCH(QString, format);
    QFETCH(QString, usb);
    QFETCH(QStringList, command);
    QFETCH(QByteArray, wire);
    PtyPair pty;
    QVERIFY(pty.isValid());
    command.replaceInStrings(QStringLiteral("LAYOUT"), layout(format, usb));
    const CliRun run = runCli(command << QStringLiteral("--device") << pty.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(pty.read(wire.size()).toHex(' '), wire.toHex(' '));
    QCOMPARE(pty.read(1, 50).toHex(), QByteArray());
}

void TestCliStation::simulatorIsSilent() {
    const QString path = layout(QStringLiteral("D"));
    for (const QStringList& command :
         {QStringList{"switch", path, "Weiche Nr. 1", "2", "--device", "sim"},
          QStringList{"power", "stop", path, "--device", "sim"}}) {
        const CliRun run = runCli(command);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out + run.err, QString());
    }
}

// Every power command sets the line from the layout before it sends, as the switching does. The
// line is looked at while the command pauses before its second transmission: the device gets
// its old settings back when the port closes.
void TestCliStation::lineFromLayout_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("usb");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("rtsCts");
    const QList<std::pair<const char*, QByteArray>> commands = {
        {"on", hex("2181A0")}, {"off", hex("2180A1")}, {"stop", hex("8080")}};
    for (const auto& [what, frame] : commands) {
        QTest::addRow("power %s", what) << "D"
                                        << "0" << what << frame << true;
        QTest::addRow("power %s, usb", what) << "R"
                                             << "1" << what << hex("FFFE") + frame << false;
    }
}

void TestCliStation::lineFromLayout() {
    QFETCH(QString, format);
    QFETCH(QString, usb);
    QFETCH(QString, what);
    QFETCH(QByteArray, frame);
    QFETCH(bool, rtsCts);
    PtyPair pty;
    QVERIFY(pty.isValid());
    const QString path = layout(format, usb, QStringLiteral("57600"), QStringLiteral("400"));
    QProcess cli;
    cli.start(QStringLiteral(KORVAT_BIN_DIR "/korvat4w-cli"),
              {QStringLiteral("power"), what, path, QStringLiteral("--device"), pty.path()});
    QCOMPARE(pty.read(frame.size(), 5000).toHex(' '), frame.toHex(' '));
    QCOMPARE(pty.baudRate(), 57600);
    QCOMPARE(pty.stopBits(), 1);
    QCOMPARE(pty.dataBits(), 8);
    QCOMPARE(pty.hardwareHandshake(), rtsCts);
    QVERIFY(!pty.softwareHandshake());
    QCOMPARE(pty.read(frame.size(), 5000).toHex(' '), frame.toHex(' '));
    QVERIFY(cli.waitForFinished(10000));
    QCOMPARE(cli.exitCode(), 0);
}

void TestCliStation::refusals_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    const QString layoutArg = QStringLiteral("LAYOUT");
    const QStringList missing{"--device", "/dev/korvat-no-such-device"};
    QTest::newRow("device missing")
        << "D" << (QStringList{"switch", layoutArg, "Weiche Nr. 1", "1"} + missing) << 1
        << StationLink::kOfflineMessage;
    QTest::newRow("power without device")
        << "D" << (QStringList{"power", "on", layoutArg} + missing) << 1
        << StationLink::kOfflineMessage;
    QTest::newRow("unknown element")
        << "D" << QStringList{"switch", layoutArg, "Weiche Nr. 9", "1", "--device", "sim"} << 1
        << "Das Element \"Weiche Nr. 9\" steht nicht in der IN/OUT Definition.";
    QTest::newRow("position beyond the element")
        << "D" << QStringList{"switch", layoutArg, "Weiche Nr. 1", "3", "--device", "sim"} << 1
        << "Das Element \"Weiche Nr. 1\" hat keine Stellung 3.";
    QTest::newRow("position of the next element")
        << "D" << QStringList{"switch", layoutArg, "Signal Nr. 2", "2", "--device", "sim"} << 1
        << "Das Element \"Signal Nr. 2\" hat keine Stellung 2.";
    QTest::newRow("position through the next element")
        << "D" << QStringList{"switch", layoutArg, "Signal Nr. 2", "3", "--device", "sim"} << 1
        << "Das Element \"Signal Nr. 2\" hat keine Stellung 3.";
    QTest::newRow("position out of range")
        << "D" << QStringList{"switch", layoutArg, "Weiche Nr. 1", "5"} << 2
        << "Aufruf: korvat4w-cli switch LAYOUT.MDB \"ELEMENT\" STELLUNG(1-4) [--device DEV]";
    QTest::newRow("unknown power command")
        << "D" << QStringList{"power", "halb", layoutArg} << 2
        << "Aufruf: korvat4w-cli power on|off|stop LAYOUT.MDB [--device DEV]";
    QTest::newRow("device without value")
        << "D" << QStringList{"power", "on", layoutArg, "--device"} << 2
        << "--device braucht einen Anschluss: Gerätepfad, host:port oder sim";
    QTest::newRow("unknown option")
        << "D" << QStringList{"power", "--sofort", "on", layoutArg} << 2
        << "Aufruf: korvat4w-cli power on|off|stop LAYOUT.MDB [--device DEV]";
    for (const char* what : {"on", "off", "stop"}) {
        QTest::addRow("power %s, unknown format", what)
            << "Q" << QStringList{"power", what, layoutArg, "--device", "sim"} << 1
            << UnknownFormatStation::refusal(QStringLiteral("Q"));
    }
    QTest::newRow("switch, unknown format")
        << "Q" << QStringList{"switch", layoutArg, "Weiche Nr. 1", "1", "--device", "sim"} << 1
        << UnknownFormatStation::refusal(QStringLiteral("Q"));
    QTest::newRow("stop Märklin-Motorola, no trains")
        << "M" << QStringList{"power", "stop", layoutArg, "--device", "sim"} << 1
        << "Im Märklin-Motorola-Format hält jeder Zug einzeln an, und auf dem Zugtastenfeld "
           "steht kein Zug: es wurde kein Haltbefehl gesendet!";
    QTest::newRow("blank element")
        << "D" << QStringList{"switch", layoutArg, " ", "1", "--device", "sim"} << 1
        << "Das Element \" \" hat keinen Namen: ein leerer Elementname kennzeichnet in der "
           "IN/OUT Definition nur die weiteren Stellungen eines Elements.";
    QTest::newRow("decoder number empty")
        << "D" << QStringList{"switch", layoutArg, "Signal Nr. 4", "1", "--device", "sim"} << 1
        << "Das Element \"Signal Nr. 4\" (Ausgang 1) kann nicht geschaltet werden: die "
           "Decodernummer ist leer. Bitte die IN/OUT Definition berichtigen!";
}

void TestCliStation::refusals() {
    QFETCH(QString, format);
    QFETCH(QStringList, command);
    QFETCH(int, status);
    QFETCH(QString, message);
    command.replaceInStrings(QStringLiteral("LAYOUT"), layout(format));
    const CliRun run = runCli(command);
    QCOMPARE(run.errLines(), QStringList{message});
    QCOMPARE(run.out, QString());
    QCOMPARE(run.status, status);
}

// An IN_OUT that cannot be read is not "no such element": the runtime error is what the user reads.
void TestCliStation::unreadableTableIsAnError() {
    const QString path = layout(QStringLiteral("D"));
    breakTable(path, tables::IN_OUT);
    const CliRun run = runCli({"switch", path, "Weiche Nr. 1", "1", "--device", "sim"});
    QCOMPARE(run.errLines().size(), 1);
    QVERIFY2(run.err.contains(QStringLiteral("Fehler in der Anlagendatei")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("(Nr. 3049)")), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QCOMPARE(run.status, 1);
}

QTEST_GUILESS_MAIN(TestCliStation)
#include "test_cli_station.moc"

// A LAN interface that takes both frames of the stop and then hangs up without ever reading
// or answering has not confirmed anything: the command fails instead of claiming the stop.
void TestCliStation::peerThatHangsUpFailsTheStop() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString path = layout(QStringLiteral("D"), QStringLiteral("1"));
    QProcess cli;
    cli.start(QStringLiteral(KORVAT_BIN_DIR "/korvat4w-cli"),
              {QStringLiteral("power"), QStringLiteral("stop"), path, QStringLiteral("--device"),
               QStringLiteral("127.0.0.1:%1").arg(server.serverPort())});
    QVERIFY(cli.waitForStarted());
    QVERIFY(server.waitForNewConnection(10000));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
    const QByteArray stopTwice = hex("FFFE8080FFFE8080");
    while (peer->bytesAvailable() < stopTwice.size() && peer->waitForReadyRead(10000)) {
    }
    QCOMPARE(peer->peek(stopTwice.size()).toHex(' '), stopTwice.toHex(' '));
    peer->close();
    QVERIFY(cli.waitForFinished(10000));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QVERIFY(cli.exitCode() != 0);
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    QVERIFY2(err.contains(StationLink::kOfflineMessage), qPrintable(err));
}
