// korvat4w-cli play runs the program as a whole: the user's settings and what they switch on,
// the event loop while the script waits.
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
};

QTEST_GUILESS_MAIN(TestCliPlayProgram)
#include "test_cli_playprogram.moc"
