#include <QtTest>

#include "gui/support/shellfixture.h"
#include "station/commandstationsession.h"

using namespace korvat;

// Without any hardware the program talks to the built-in simulator from the first start on.
class TestShellStationWiring : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { qputenv("KORVAT4W_USER_DIR", m_dir.filePath("user").toLocal8Bit()); }

    void newLayoutSwitchesTheSimulatedTrackPowerOn() {
        test::ShellFixture f;
        FrmMain& window = f.window;
        QCOMPARE(f.settings.value(QStringLiteral("Ports"), QStringLiteral("Com1")).toString(),
                 QStringLiteral("Simulator"));
        window.station().simulator.station().setTrackPower(false);

        f.choose(3);
        QVERIFY2(window.station().simulator.station().trackPower(),
                 qPrintable(f.prompts.texts().join('\n')));
        QVERIFY(!window.station().monitor.entries().isEmpty());
    }
};

QTEST_MAIN(TestShellStationWiring)
#include "test_shell_stationwiring.moc"
