#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/windowplacement.h"
#include "base/settingsstore.h"
#include "station/portmapping.h"

using korvat::PortMapping;
using korvat::QtSettingsStore;
using korvat::TwipRect;

// What the program leaves in the user's settings file is read back by every later version and
// named in the README: the sections, keys and the form of the values never change.
class PortsSettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void storedFormStaysAsUsersHaveIt();
    void nothingStoredReadsAsTheDefaults();

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

void PortsSettingsTest::init() {
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home->path());
}

void PortsSettingsTest::storedFormStaysAsUsersHaveIt() {
    QtSettingsStore store;
    PortMapping(store).setValue(1, QStringLiteral(" Simulator "));
    PortMapping(store).setValue(5, QStringLiteral("/dev/ttyUSB0"));
    PortMapping(store).setValue(9, QStringLiteral("192.168.0.5:5550"));
    const TwipRect placement{1200, 300.5, 9000, 7000};
    korvat::storeMainWindowPlacement(store, placement, false);

    QFile file(m_home->filePath(QStringLiteral("Korvat4W/Korvat4W.conf")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("[Ports]\n"
                                                               "Com1=Simulator\n"
                                                               "Com5=/dev/ttyUSB0\n"
                                                               "Com9=192.168.0.5:5550\n"
                                                               "\n"
                                                               "[Settings]\n"
                                                               "MainHeight=7000\n"
                                                               "MainLeft=1200\n"
                                                               "MainTop=300.5\n"
                                                               "MainWidth=9000\n"));

    QtSettingsStore later;
    QCOMPARE(PortMapping(later).value(5), QStringLiteral("/dev/ttyUSB0"));
    const TwipRect restored = korvat::loadMainWindowPlacement(later);
    QCOMPARE(restored.left, placement.left);
    QCOMPARE(restored.top, placement.top);
    QCOMPARE(restored.width, placement.width);
    QCOMPARE(restored.height, placement.height);
}

void PortsSettingsTest::nothingStoredReadsAsTheDefaults() {
    QtSettingsStore store;
    for (int port = korvat::kFirstPortNumber; port <= korvat::kLastPortNumber; ++port)
        QCOMPARE(PortMapping(store).target(port).kind, korvat::PortTarget::Kind::None);
    const TwipRect placement = korvat::loadMainWindowPlacement(store);
    QCOMPARE(placement.left, 1000.0);
    QCOMPARE(placement.top, 1000.0);
    QCOMPARE(placement.width, 6500.0);
    QCOMPARE(placement.height, 6500.0);
    QVERIFY(!QFile::exists(m_home->filePath(QStringLiteral("Korvat4W/Korvat4W.conf"))));
}

QTEST_GUILESS_MAIN(PortsSettingsTest)
#include "test_ports_settings.moc"
