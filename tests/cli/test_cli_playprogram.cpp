// korvat4w-cli play runs the program as a whole: the user's settings and what they switch on,
// the event loop while the script waits, the script read line by line as it comes.
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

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

    QString scriptFile(const QString& text) {
        const QString path = m_dir.filePath(QStringLiteral("skript%1.txt").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(text.toUtf8());
        return path;
    }
    QString scriptBytes(const QByteArray& bytes) {
        const QString path = m_dir.filePath(QStringLiteral("skript%1.txt").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(bytes);
        return path;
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
        QTest::newRow("configuration folder of the user") << false;
        QTest::newRow("folder named by --settings") << true;
    }
    void phoneThrottleAnswersDuringWait() {
        QFETCH(bool, byOption);
        const QString folder = newFolder();
        const quint16 port = freePort();
        writeSettings(folder, QStringLiteral("[WiThrottle]\nEnabled=true\nPort=%1\n").arg(port));
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QStringList args{"play", "--device", "sim"};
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
        QCOMPARE(run.outLines(), kOpening + QStringList{"Weiche Nr. 1", "Weiche Nr. 2"});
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
