#include <QtTest>
#include <QtWidgets>

#include "app/frmmain.h"
#include "app/menuitems.h"
#include "app/program.h"
#include "app/settingsstore.h"
#include "app/stationwiring.h"
#include "support/fakeclock.h"
#include "support/scriptedprompts.h"

using namespace korvat;

// Without any hardware the program talks to the built-in simulator from the first start on.
class TestShellStationWiring : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { qputenv("KORVAT4W_USER_DIR", m_dir.filePath("user").toLocal8Bit()); }

    void newLayoutSwitchesTheSimulatedTrackPowerOn() {
        test::ScriptedPrompts prompts;
        test::FakeClock clock;
        MemorySettingsStore settings;
        Program program{prompts, clock, settings};
        FrmMain window{program};
        window.show();
        QCOMPARE(settings.value(QStringLiteral("Ports"), QStringLiteral("Com1")).toString(),
                 QStringLiteral("Simulator"));
        window.station()->simulator.station().setTrackPower(false);

        window.findChild<QAbstractButton*>(QStringLiteral("Anfangsauswahl3"))->click();
        QVERIFY2(window.station()->simulator.station().trackPower(),
                 qPrintable(prompts.texts().join('\n')));
        QVERIFY(!window.station()->monitor.entries().isEmpty());
    }
};

QTEST_MAIN(TestShellStationWiring)
#include "test_shell_stationwiring.moc"
