// Phones find the throttle server by DNS-SD. The test runs its own Avahi daemon (and a system
// bus when none runs), limited to the loopback interface and publishing no address or
// workstation records, so nothing is announced beyond this machine; both daemons are stopped
// by their process ids.
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include "app/program.h"
#include "base/settingsstore.h"
#include "driving/serviceannouncer.h"
#include "driving/withrottleoptionsform.h"
#include "support/fakeclock.h"
#include "support/scriptedprompts.h"

using namespace korvat;
using korvat::test::FakeClock;
using korvat::test::ScriptedPrompts;

namespace {

const QString kSystemBus = QStringLiteral("/run/dbus/system_bus_socket");

QString tool(const QString& name) {
    return QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin"),
               QStringLiteral("/bin")});
}

bool systemBusAnswers() {
    QLocalSocket socket;
    socket.connectToServer(kSystemBus);
    return socket.waitForConnected(1000);
}

// avahi-browse writes a space of a name as "\032" (a decimal byte) in its parsable output.
QString unescaped(const QString& field) {
    QByteArray bytes;
    const QByteArray raw = field.toUtf8();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) == '\\' && i + 3 < raw.size()) {
            bool ok = false;
            const int value = raw.mid(i + 1, 3).toInt(&ok);
            if (ok) {
                bytes += char(value);
                i += 3;
                continue;
            }
        }
        bytes += raw.at(i);
    }
    return QString::fromUtf8(bytes);
}

// What `avahi-browse` sees of the service type, one parsable line per record, unescaped.
QStringList browse() {
    QProcess browser;
    browser.start(tool(QStringLiteral("avahi-browse")),
                  {QStringLiteral("-rpt"), QString::fromLatin1(ServiceAnnouncer::kServiceType)});
    if (!browser.waitForFinished(30000))
        browser.kill();
    QStringList lines;
    const QStringList raw =
        QString::fromUtf8(browser.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : raw) lines << unescaped(line);
    return lines;
}

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

}  // namespace

class WiThrottleDnsSdTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void announcedOnLoopback();
    void optionsWindowFollowsTheDaemon();

private:
    bool startAvahi();
    void stopAvahi();

    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_avahi;
};

void WiThrottleDnsSdTest::initTestCase() {
    const QStringList needed{QStringLiteral("dbus-daemon"), QStringLiteral("avahi-daemon"),
                             QStringLiteral("avahi-browse")};
    for (const QString& name : needed) {
        if (tool(name).isEmpty()) {
            // scripts/deps.sh installs them; a CI run must not pass without the test.
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL(qPrintable(name + QStringLiteral(" fehlt")));
            QSKIP(qPrintable(name + QStringLiteral(" fehlt: scripts/deps.sh installiert es")));
        }
    }
    QVERIFY(m_dir.isValid());
    if (!systemBusAnswers()) {
        QDir().mkpath(QStringLiteral("/run/dbus"));
        QFile::remove(kSystemBus);
        m_bus.start(tool(QStringLiteral("dbus-daemon")),
                    {QStringLiteral("--system"), QStringLiteral("--nofork"),
                     QStringLiteral("--nopidfile")});
        QVERIFY(m_bus.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(systemBusAnswers(), 10000);
    }
    QVERIFY(startAvahi());
}

bool WiThrottleDnsSdTest::startAvahi() {
    const QString config = m_dir.filePath(QStringLiteral("avahi-daemon.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(
        "[server]\n"
        "use-ipv4=yes\n"
        "use-ipv6=no\n"
        "allow-interfaces=lo\n"
        "enable-dbus=yes\n"
        "[wide-area]\n"
        "enable-wide-area=no\n"
        "[publish]\n"
        "publish-addresses=no\n"
        "publish-hinfo=no\n"
        "publish-workstation=no\n"
        "publish-domain=no\n"
        "publish-aaaa-on-ipv4=no\n"
        "publish-a-on-ipv6=no\n"
        "[reflector]\n"
        "enable-reflector=no\n");
    file.close();
    QDir().mkpath(QStringLiteral("/run/avahi-daemon"));
    m_avahi.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_avahi.start(tool(QStringLiteral("avahi-daemon")),
                  {QStringLiteral("--file=") + config, QStringLiteral("--no-drop-root"),
                   QStringLiteral("--no-chroot"), QStringLiteral("--no-rlimits")});
    return m_avahi.waitForStarted();
}

void WiThrottleDnsSdTest::stopAvahi() {
    if (m_avahi.state() == QProcess::NotRunning)
        return;
    m_avahi.terminate();
    if (!m_avahi.waitForFinished(10000))
        m_avahi.kill();
}

void WiThrottleDnsSdTest::cleanupTestCase() {
    stopAvahi();
    if (m_bus.state() != QProcess::NotRunning) {
        m_bus.terminate();
        if (!m_bus.waitForFinished(10000))
            m_bus.kill();
        QFile::remove(kSystemBus);
    }
}

// The name and type a phone lists, on the loopback interface only.
void WiThrottleDnsSdTest::announcedOnLoopback() {
    ServiceAnnouncer announcer;
    const QString name = QStringLiteral("Korvat4W Test %1").arg(QCoreApplication::applicationPid());
    announcer.announce(name, 12090);
    QTRY_COMPARE_WITH_TIMEOUT(announcer.state(), ServiceAnnouncer::State::Announced, 30000);
    QCOMPARE(announcer.name(), name);
    const QStringList seen = browse();
    const QString found = QStringLiteral("+;lo;IPv4;%1;_withrottle._tcp;local").arg(name);
    QVERIFY2(seen.contains(found), qPrintable(seen.join(QLatin1Char('\n'))));
    for (const QString& line : seen) {
        if (line.contains(name))
            QVERIFY2(line.section(QLatin1Char(';'), 1, 1) == QLatin1String("lo"), qPrintable(line));
    }
    announcer.withdraw();
    QCOMPARE(announcer.state(), ServiceAnnouncer::State::Off);
}

// The options window says what phones can do: find the server while the daemon runs, enter the
// address when it is gone; the server itself runs on.
void WiThrottleDnsSdTest::optionsWindowFollowsTheDaemon() {
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    settings.store(settingskeys::WiThrottleOn, true);
    settings.store(settingskeys::WiThrottlePort, int(freePort()));
    Program program{prompts, clock, settings};
    const auto shown = [&] {
        return program.withrottleOptions.control(QStringLiteral("Bekanntgabe")).caption;
    };
    QVERIFY(program.withrottle.isListening());
    QTRY_COMPARE_WITH_TIMEOUT(program.withrottleAnnouncer.state(),
                              ServiceAnnouncer::State::Announced, 30000);
    QCOMPARE(shown(), QStringLiteral("Handys finden den Server im Netz als \"%1\".")
                          .arg(ServiceAnnouncer::defaultName()));
    stopAvahi();
    QTRY_COMPARE_WITH_TIMEOUT(program.withrottleAnnouncer.state(),
                              ServiceAnnouncer::State::NoDaemon, 30000);
    QVERIFY2(shown().startsWith(QStringLiteral("Auf diesem Rechner läuft kein Avahi-Dienst")),
             qPrintable(shown()));
    QVERIFY(program.withrottle.isListening());
    // The daemon back: the server is announced again without the user's doing.
    QVERIFY(startAvahi());
    QTRY_COMPARE_WITH_TIMEOUT(program.withrottleAnnouncer.state(),
                              ServiceAnnouncer::State::Announced, 30000);
}

QTEST_GUILESS_MAIN(WiThrottleDnsSdTest)
#include "test_withrottle_dnssd.moc"
