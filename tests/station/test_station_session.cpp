// The program's command station as one piece: the first start maps the simulator, the format
// of the layout picks the protocol, and the contact module answers its poll on its own port.
#include <QtTest>

#include "base/appstate.h"
#include "base/settingsstore.h"
#include "station/commandstationsession.h"
#include "station/contactcheck.h"
#include "station/portmapping.h"
#include "support/fakeclock.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"

using namespace korvat;
using korvat::test::FakeClock;
using korvat::test::ScriptedPrompts;

namespace {

struct Rig {
    AppState state;
    FakeClock clock;
    ScriptedPrompts prompts;
    MemorySettingsStore store;
    CommandStationSession session{state, store, clock, prompts};

    explicit Rig(const QString& format) {
        test::showLayout(state);
        test::useInterface(state, format, false, QStringLiteral("1"), QStringLiteral("0"));
        state.interface.comfeld2 = QStringLiteral("5");
        CommandStationSession::mapSimulatorOnFirstStart(store);
    }
};

}  // namespace

class StationSessionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartMapsTheSimulatorOnce() {
        MemorySettingsStore store;
        CommandStationSession::mapSimulatorOnFirstStart(store);
        PortMapping mapping(store);
        QCOMPARE(mapping.value(1), QStringLiteral("Simulator"));
        QCOMPARE(mapping.value(5), QStringLiteral("Simulator"));
        // A user's own choice is never overwritten.
        mapping.setValue(1, QString());
        mapping.setValue(5, QString());
        mapping.setValue(3, QStringLiteral("/dev/ttyUSB0"));
        CommandStationSession::mapSimulatorOnFirstStart(store);
        QCOMPARE(mapping.value(1), QString());
    }

    void formatPicksTheProtocol_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("trackPower");
        QTest::addColumn<bool>("z21Power");
        QTest::newRow("D") << "D" << true << false << true;
        QTest::newRow("R") << "R" << true << false << true;
        QTest::newRow("M") << "M" << true << false << true;
        // The simulator serves the Z21 on the same port, with a station of its own.
        QTest::newRow("Z21") << "Z" << true << true << false;
        QTest::newRow("unknown") << "Q" << false << true << true;
    }

    void formatPicksTheProtocol() {
        QFETCH(QString, format);
        QFETCH(bool, sent);
        QFETCH(bool, trackPower);
        QFETCH(bool, z21Power);
        Rig rig(format);
        QCOMPARE(rig.session.power.allesAus(), sent);
        QCOMPARE(rig.session.simulator.station().trackPower(), trackPower);
        QCOMPARE(rig.session.simulator.z21().trackPower(), z21Power);
        QCOMPARE(rig.session.simulator.station().rejectedRequests(), 0);
    }

    // The contacts the module latched come back, and the first of them and of those still
    // waiting is acknowledged, so the module lets it go.
    void contactModuleAnswersItsPoll_data() {
        QTest::addColumn<QList<int>>("triggered");
        QTest::addColumn<quint32>("waiting");
        QTest::addColumn<int>("acknowledged");
        QTest::newRow("nothing reported") << QList<int>{} << 0u << 0;
        QTest::newRow("two reported, the lower one first") << QList<int>{9, 4} << 0u << 4;
        QTest::newRow("one still waiting comes before") << QList<int>{9} << (1u << 1) << 2;
    }
    void contactModuleAnswersItsPoll() {
        QFETCH(QList<int>, triggered);
        QFETCH(quint32, waiting);
        QFETCH(int, acknowledged);
        Rig rig(QStringLiteral("D"));
        quint32 latched = 0;
        for (const int contact : triggered) {
            rig.session.simulator.contacts().trigger(contact);
            latched |= 1u << (contact - 1);
        }
        ContactCheck check;
        RuntimeError error;
        QVERIFY(rig.session.station.pollContactModule(waiting, &check, &error));
        QCOMPARE(rig.session.xmComm5.settings(), StationLink::kFeedbackSettings);
        QCOMPARE(rig.session.xmComm5.portNumber(), 5);
        QCOMPARE(check.reported, latched);
        QCOMPARE(check.acknowledged, acknowledged);
        for (const int contact : triggered)
            QCOMPARE(rig.session.simulator.contacts().contact(contact), contact != acknowledged);
        QVERIFY(rig.prompts.shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(StationSessionTest)
#include "test_station_session.moc"
