// korvat4w-cli play runs the program as a whole: every item of the menu bar, the user's settings
// and what they switch on, the event loop while the script waits, the script read line by line
// as it comes.
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "base/menuitems.h"
#include "cli/clirun.h"
#include "support/ptypair.h"
#include "support/savedstation.h"

using namespace korvat;
using namespace korvat::test;

namespace {

// A port nobody listens on right now.
quint16 freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        qFatal("no free port");
    return probe.serverPort();
}

// The settings file of a settings folder, as the program lays it out.
void writeSettings(const QString& folder, const QString& content) {
    QDir().mkpath(folder + QStringLiteral("/Korvat4W"));
    QFile file(folder + QStringLiteral("/Korvat4W/Korvat4W.conf"));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the settings");
    file.write(content.toUtf8());
}

// Opening for operation with the stored occupancy; the station has no trains yet.
const QStringList kOpening = {
    QStringLiteral("Frage: Drücken Sie 'Ja' wenn sie mit Ihrer letzten Gleisbelegung "
                   "weitermachen wollen;  Drücken Sie 'Nein' wenn Sie die Standardgleisbelegung "
                   "laden wollen;  Drücken Sie 'Abbrechen' wenn Sie keine Gleisbelegung laden "
                   "wollen -> Ja"),
    QStringLiteral("Meldung: Sie haben noch keine Gleisbelegung definiert!"),
    QStringLiteral("Meldung: Bitte stellen Sie die Züge und Loks auf die Anlage und beachten Sie "
                   "die Fahrtrichtung der Lok!")};

// Reads the process's output until it holds `count` lines.
QStringList outputLines(QProcess& process, qsizetype count) {
    QByteArray out;
    while (out.count('\n') < count && process.waitForReadyRead(60000))
        out += process.readAllStandardOutput();
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// One field of the first row of a table, as `korvat4w-cli dump` shows it.
QString firstRowField(const QString& layout, const QString& table, const QString& field) {
    const QStringList lines = runCli({"dump", layout, table}).outLines();
    if (lines.size() < 2)
        return QStringLiteral("(keine Zeile)");
    return lines[1]
        .split(QLatin1Char('\t'))
        .value(lines[0].split(QLatin1Char('\t')).indexOf(field));
}

QString readSettings(const QString& folder) {
    QFile file(folder + QStringLiteral("/Korvat4W/Korvat4W.conf"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

class TestCliPlayProgram : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_station;
    int m_files = 0;

    QString scriptFile(const QString& text) { return scriptBytes(text.toUtf8()); }
    QString scriptBytes(const QByteArray& bytes) {
        const QString path = m_dir.filePath(QStringLiteral("skript%1.txt").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(bytes);
        return path;
    }
    QString stationCopy() {
        const QString path = m_dir.filePath(QStringLiteral("anlage%1.MDB").arg(++m_files));
        QFile::copy(m_station, path);
        return path;
    }
    // A run whose user has nothing stored yet: settings and the working copies of new layouts
    // stay in folders of the test.
    CliRun playAsNewUser(const QString& layout, const QString& script) {
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), newFolder());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), newFolder());
        cli.setProcessEnvironment(environment);
        cli.start(QStringLiteral(KORVAT_BIN_DIR "/korvat4w-cli"),
                  {"play", "--device", "sim", "--fake-clock", layout, scriptFile(script)});
        CliRun run;
        if (!cli.waitForFinished(120000))
            return run;
        run.status = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
        run.out = QString::fromUtf8(cli.readAllStandardOutput());
        run.err = QString::fromUtf8(cli.readAllStandardError());
        return run;
    }
    QString newFolder() {
        const QString path = m_dir.filePath(QStringLiteral("einstellungen%1").arg(++m_files));
        QDir().mkpath(path);
        return path;
    }

private Q_SLOTS:
    void initTestCase() { m_station = savedStation(m_dir.filePath(QStringLiteral("bahnhof.MDB"))); }

    // The user's settings switch the phone-throttle server on; while the script waits in real
    // time, the server greets a phone that connects.
    void phoneThrottleAnswersDuringWait_data() {
        QTest::addColumn<bool>("byOption");
        QTest::addColumn<bool>("onDevice");
        QTest::newRow("configuration folder of the user") << false << false;
        QTest::newRow("configuration folder, ports led to a device") << false << true;
        QTest::newRow("folder named by --settings") << true << true;
    }
    void phoneThrottleAnswersDuringWait() {
        QFETCH(bool, byOption);
        QFETCH(bool, onDevice);
        const QString folder = newFolder();
        const quint16 port = freePort();
        writeSettings(folder, QStringLiteral("[WiThrottle]\nEnabled=true\nPort=%1\n").arg(port));
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QStringList args{"play"};
        if (onDevice)
            args << "--device"
                 << "sim";
        if (byOption)
            args << "--settings" << folder;
        else
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
        cli.setProcessEnvironment(environment);
        cli.start(QStringLiteral(KORVAT_BIN_DIR "/korvat4w-cli"),
                  args << m_station << scriptFile(QStringLiteral("answer Abbrechen\nwait 60\n")));
        QVERIFY(cli.waitForStarted());

        QTcpSocket phone;
        for (int attempt = 0; attempt < 600 && phone.state() != QAbstractSocket::ConnectedState;
             ++attempt) {
            QVERIFY2(cli.state() == QProcess::Running, cli.readAllStandardError().constData());
            phone.abort();
            phone.connectToHost(QHostAddress::LocalHost, port);
            if (!phone.waitForConnected(1000))
                QTest::qWait(100);
        }
        QCOMPARE(phone.state(), QAbstractSocket::ConnectedState);
        QVERIFY(phone.waitForReadyRead(60000));
        const QByteArray greeting = phone.readLine();
        cli.kill();
        cli.waitForFinished();
        QVERIFY2(greeting.startsWith("VN"), greeting.constData());
    }

    // Without --device the ports lead where the settings folder's mapping says.
    void portsFromTheSettingsFolder() {
        PtyPair pty;
        QVERIFY(pty.isValid());
        const QString folder = newFolder();
        writeSettings(folder, QStringLiteral("[Ports]\nCom1=%1\n").arg(pty.path()));
        const CliRun run =
            runCli({"play", "--settings", folder, "--fake-clock", m_station,
                    scriptFile(QStringLiteral("answer Abbrechen\nmenu mnuSteuernAllesaus\n"))});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // Power on at the opening, then off, each frame twice.
        const QByteArray wire = QByteArray::fromHex("2181A02181A02180A12180A1");
        QCOMPARE(pty.read(wire.size()).toHex(' '), wire.toHex(' '));
    }

    // --device leads the ports elsewhere for one run; the user's own mapping stays as it was.
    void deviceLeavesTheUsersMapping() {
        const QString folder = newFolder();
        const QString mapping = QStringLiteral("[Ports]\nCom1=/dev/ttyKorvatNirgends\n");
        writeSettings(folder, mapping);
        const CliRun run =
            runCli({"play", "--device", "sim", "--settings", folder, "--fake-clock", m_station,
                    scriptFile(QStringLiteral("answer Abbrechen\n"
                                              "menu mnuSteuernAllesaus\n"))});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QVERIFY2(!run.out.contains(QStringLiteral("8002")), qPrintable(run.out));
        QCOMPARE(readSettings(folder), mapping);
    }

    // Every item of the menu bar can be chosen in a script, each in a run of its own; none ends
    // the script as unknown. An item added to the menu without a way to choose it here fails.
    void everyMenuItem_data() {
        QTest::addColumn<QString>("item");
        for (const MenuEntry& entry : menuEntries()) {
            if (!entry.isMenu)
                QTest::newRow(entry.name.toUtf8().constData()) << entry.name;
        }
    }
    void everyMenuItem() {
        QFETCH(QString, item);
        const CliRun run = playAsNewUser(stationCopy(), "answer Ja\nmenu " + item + "\n");
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
    }

    // The list windows of menu Ansicht open as the main window opens them, show their heading
    // and close with their button; without a layout they refuse with their own name.
    void listWindows_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("routes, closed by Schließen")
            << "menu mnuViewFahrstraßen\nprint FahrstrListe Überschrift\n"
               "press FahrstrListe Schließen\nprint FahrstrListe Überschrift"
            << QStringList{"Nummer   Art der Fahrstr       Index(x, y)   Name der Anfangs- und "
                           "Endpunkte"}
            << "Zeile 5: Fenster FahrstrListe ist nicht offen\n";
        QTest::newRow("locomotives of a layout without trains")
            << "menu mnuViewLokdefinition\nprint Lokliste Loks"
            << QStringList{"Meldung: Sie haben noch keine Züge und Loks definiert!", ""}
            << QString();
        QTest::newRow("outputs after the layout was closed")
            << "menu mnuFileClose\nmenu mnuViewINOUTBelegung\nprint IN_OUT_Liste Ausgang"
            << QStringList{"Meldung: Bitte erst eine Anlagendatei laden, dann 'IN/OUT-Anzeige' "
                           "neu starten!"}
            << "Zeile 4: Fenster IN_OUT_Liste ist nicht offen\n";
    }
    void listWindows() {
        QFETCH(QString, script);
        QFETCH(QStringList, out);
        QFETCH(QString, err);
        const CliRun run = playAsNewUser(stationCopy(), "answer Ja\n" + script);
        QCOMPARE(run.err, err);
        QCOMPARE(run.out.split(QLatin1Char('\n')).mid(kOpening.size()), out << QString());
        QCOMPARE(run.status, err.isEmpty() ? 0 : 2);
    }

    // "Programm beenden" ends the script there, as a finished one does.
    void exitEndsTheScript() {
        const CliRun run =
            playAsNewUser(stationCopy(), "answer Ja\nmenu mnuFileExit\nprint label 103\n");
        QCOMPARE(run.err, QString());
        QCOMPARE(run.outLines(), kOpening);
        QCOMPARE(run.status, 0);
    }

    // The interface's pause, typed into `Warten`, is held to its range and written to the file.
    void interfacePause() {
        const QString layout = stationCopy();
        const CliRun run =
            playAsNewUser(layout,
                          "answer Ja\nmenu mnuExtrasOptionenWarten\nprint Warten Warte1\n"
                          "set Warten Warte1 2500\npress Warten ok\nprint Warten Warte1\n");
        QCOMPARE(run.err, QStringLiteral("Zeile 6: Fenster Warten ist nicht offen\n"));
        QCOMPARE(run.outLines().mid(kOpening.size()), QStringList{"0"});
        QCOMPARE(firstRowField(layout, QStringLiteral("seriell"), QStringLiteral("Warten")),
                 QStringLiteral("1000"));
    }

    // In `seriell` the command station moves to another port, which the user leads to the
    // simulator; the port goes into the file, where it leads into the user's settings.
    void serialSettings() {
        const QString layout = stationCopy();
        const QString folder = newFolder();
        writeSettings(folder, QStringLiteral("[Ports]\nCom1=Simulator\n"));
        const CliRun run =
            runCli({"play", "--settings", folder, "--fake-clock", layout,
                    scriptFile("answer Ja\nmenu mnuExtrasOptionenSeriell\nprint seriell com1\n"
                               "print seriell comAnschluss\npress seriell com3\n"
                               "set seriell comAnschluss Simulator\npress seriell ok\n")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.outLines().mid(kOpening.size()),
                 (QStringList{"an", "Simulator",
                              "Meldung: Bitte beim Verändern der Digitalnorm auch die IN/Out "
                              "Definition anpassen bzw. neu abspeichern!"}));
        QCOMPARE(firstRowField(layout, QStringLiteral("seriell"), QStringLiteral("com")),
                 QStringLiteral("3"));
        QVERIFY2(readSettings(folder).contains(QStringLiteral("Com3=Simulator")),
                 qPrintable(readSettings(folder)));
    }

    // A script that comes through a pipe runs as far as it has come: each line is taken when it
    // arrives, the run ends when the pipe closes.
    void scriptRunsAsItComes() {
        QProcess cli;
        cli.start(QStringLiteral(KORVAT_BIN_DIR "/korvat4w-cli"),
                  {"play", "--device", "sim", "--fake-clock", m_station});
        cli.write("answer Ja\nprint label 103\n");
        QCOMPARE(outputLines(cli, kOpening.size() + 1), kOpening + QStringList{"Weiche Nr. 1"});
        cli.write("print label 107\n");
        QCOMPARE(outputLines(cli, 1), QStringList{"Weiche Nr. 2"});
        cli.closeWriteChannel();
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
    }

    // A line ends with LF, CR LF or a lone CR, as old Mac files have it.
    void lineEnds_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::newRow("LF") << QByteArray("# Bahnhof\nprint label 103\nprint label 107\n");
        QTest::newRow("CR LF") << QByteArray("# Bahnhof\r\nprint label 103\r\nprint label 107");
        QTest::newRow("CR") << QByteArray("# Bahnhof\rprint label 103\rprint label 107\r");
        QTest::newRow("CR, empty line, LF")
            << QByteArray("# Bahnhof\r\rprint label 103\r\n\nprint label 107\n");
    }
    void lineEnds() {
        QFETCH(QByteArray, script);
        const CliRun run = runCli({"play", "--device", "sim", "--fake-clock", m_station,
                                   scriptBytes("answer Ja\n" + script)});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.outLines(), kOpening + QStringList({"Weiche Nr. 1", "Weiche Nr. 2"}));
        QCOMPARE(run.status, 0);
    }

    // A line over 64 KiB is refused with its number. From a file nothing runs; through a pipe
    // the lines before it have run.
    void overlongLine_data() {
        QTest::addColumn<int>("length");  // of the comment on line 3, in bytes
        QTest::addColumn<bool>("piped");
        QTest::addColumn<QStringList>("out");
        QTest::addColumn<int>("status");
        const QStringList ran = kOpening + QStringList{"Weiche Nr. 1", "Weiche Nr. 2"};
        QTest::newRow("64 KiB in a file") << 64 * 1024 << false << ran << 0;
        QTest::newRow("one byte more in a file") << 64 * 1024 + 1 << false << QStringList() << 2;
        QTest::newRow("one byte more through a pipe")
            << 64 * 1024 + 1 << true << kOpening + QStringList{"Weiche Nr. 1"} << 2;
    }
    void overlongLine() {
        QFETCH(int, length);
        QFETCH(bool, piped);
        QFETCH(QStringList, out);
        QFETCH(int, status);
        const QByteArray script =
            "answer Ja\nprint label 103\n#" + QByteArray(length - 1, 'x') + "\nprint label 107\n";
        QProcess cli;
        QStringList args{"play", "--device", "sim", "--fake-clock", m_station};
        if (!piped)
            args << scriptBytes(script);
        cli.start(QStringLiteral(KORVAT_BIN_DIR "/korvat4w-cli"), args);
        if (piped)
            cli.write(script);
        cli.closeWriteChannel();
        QVERIFY(cli.waitForFinished(60000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput())
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 out);
        QCOMPARE(err, status == 0 ? QString() : QStringLiteral("Zeile 3 ist länger als 64 KiB\n"));
        QCOMPARE(cli.exitCode(), status);
    }
};

QTEST_GUILESS_MAIN(TestCliPlayProgram)
#include "test_cli_playprogram.moc"
