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

    // A new layout is not saved yet, yet the emergency commands of the menu and the toolbar
    // reach the program's command station.
    void emergencyOnNewLayoutReachesTheSimulator_data() {
        QTest::addColumn<QString>("item");  // a menu item, or a toolbar key
        QTest::addColumn<bool>("powerOff");
        QTest::addColumn<QString>("message");
        // Both close the train key panel and say how it comes back.
        const QString powerOff =
            LayoutPower::kPowerOffMessage + u'\n' + LayoutPower::kPanelClosedLine;
        const QString allStopped =
            LayoutPower::kAllStoppedMessage + u'\n' + LayoutPower::kPanelClosedLine;
        QTest::newRow("Alles aus") << "mnuSteuernAllesaus" << true << powerOff;
        QTest::newRow("toolbar stop") << "Allesaus" << true << powerOff;
        QTest::newRow("Halt aller Züge") << "mnuSteuernHaltallerZüge" << false << allStopped;
        QTest::newRow("toolbar Halt") << "HaltZug" << false << allStopped;
    }

    void emergencyOnNewLayoutReachesTheSimulator() {
        QFETCH(QString, item);
        QFETCH(bool, powerOff);
        QFETCH(QString, message);
        test::ShellFixture f;
        f.choose(3);
        QCOMPARE(f.program.state.Anlagendatei, QStringLiteral(" "));
        const sim::CommandStation& simulated = f.program.station.simulator.station();
        QVERIFY(simulated.trackPower());
        QVERIFY(!simulated.allLocosStopped());
        f.prompts.shown.clear();

        if (item.startsWith(QLatin1String("mnu")))
            f.trigger(item);
        else
            f.window.dispatchToolbarKey(item);
        QCOMPARE(f.prompts.messages(), QStringList{message});
        QCOMPARE(simulated.trackPower(), !powerOff);
        QCOMPARE(simulated.allLocosStopped(), !powerOff);
    }

    // The contact buttons of the protocol monitor make the simulated module report; with
    // contact release switched on, the toolbar field reads "Auto" and the definition item shows.
    void monitorButtonsReportContacts() {
        test::ShellFixture f;
        f.window.resize(1600, 1000);
        f.saveLayout(m_dir.filePath(QStringLiteral("kontakte.MDB")), {{305, 17}});
        f.prompts.yesNoAnswers.enqueue(true);
        f.trigger(items::mnuExtrasAutoAufl);
        QCOMPARE(f.window.findChild<QLineEdit*>(QStringLiteral("Autoaufl"))->text(),
                 QStringLiteral("Auto"));
        QVERIFY(f.window.action(items::mnuExtrasAutoAufl)->isChecked());
        QVERIFY(f.window.action(items::mnuExtrasOptionenAutodef)->isVisible());

        auto* monitorItem =
            f.window.findChild<QAction*>(QStringLiteral("mnuExtrasZentraleMonitor"));
        QVERIFY(monitorItem);
        monitorItem->trigger();
        QWidget* monitor = f.window.findChild<QWidget*>(QStringLiteral("ZentraleMonitor"));
        QVERIFY(monitor);
        for (int contact : {3, 17}) {
            auto* button =
                monitor->findChild<QAbstractButton*>(QStringLiteral("Kontakt%1").arg(contact));
            QVERIFY(button);
            button->click();
        }
        const sim::ContactModule& module = f.program.station.simulator.contacts();
        QCOMPARE(module.contacts(), (1u << 2) | (1u << 16));
        QVERIFY(monitor->findChild<QAbstractButton*>(QStringLiteral("Kontakt1")));
        QVERIFY(!monitor->findChild<QAbstractButton*>(QStringLiteral("Kontakt18")));

        // Off again: the field and the item follow.
        f.trigger(items::mnuExtrasAutoAufl);
        QCOMPARE(f.window.findChild<QLineEdit*>(QStringLiteral("Autoaufl"))->text(),
                 QStringLiteral("manu"));
        QVERIFY(!f.window.action(items::mnuExtrasOptionenAutodef)->isVisible());
    }
};

QTEST_MAIN(TestShellStationWiring)
#include "test_shell_stationwiring.moc"
