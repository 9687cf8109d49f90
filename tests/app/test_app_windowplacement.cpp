#include <QtTest>

#include "app/windowplacement.h"
#include "base/settingsstore.h"

Q_DECLARE_METATYPE(korvat::TwipRect)

using namespace korvat;

class TestAppWindowPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void freshInstallationTakesDefaults() {
        MemorySettingsStore settings;
        QCOMPARE(loadMainWindowPlacement(settings), (TwipRect{1000, 1000, 6500, 6500}));
        QCOMPARE(twipsToPixels(loadMainWindowPlacement(settings)), QRect(67, 67, 433, 433));
    }

    void storedValues_data() {
        QTest::addColumn<QVariant>("left");
        QTest::addColumn<QVariant>("top");
        QTest::addColumn<QVariant>("width");
        QTest::addColumn<QVariant>("height");
        QTest::addColumn<TwipRect>("expected");
        QTest::newRow("decimal texts")
            << QVariant(QStringLiteral("1500")) << QVariant("300") << QVariant("12000")
            << QVariant("9000") << TwipRect{1500, 300, 12000, 9000};
        QTest::newRow("single-precision fractions")
            << QVariant(QStringLiteral("1234.5")) << QVariant(" 15 ") << QVariant("7500")
            << QVariant("6000") << TwipRect{1234.5, 15, 7500, 6000};
        QTest::newRow("negative position (screen on the left)")
            << QVariant(QStringLiteral("-1500")) << QVariant("-30") << QVariant("7500")
            << QVariant("6000") << TwipRect{-1500, -30, 7500, 6000};
        QTest::newRow("unreadable values take their defaults")
            << QVariant(QStringLiteral("abc")) << QVariant("") << QVariant("7500")
            << QVariant("nan") << TwipRect{1000, 1000, 7500, 6500};
        QTest::newRow("numbers stored by another tool")
            << QVariant(2000) << QVariant(3000.0) << QVariant(4000) << QVariant(5000)
            << TwipRect{2000, 3000, 4000, 5000};
    }
    void storedValues() {
        QFETCH(QVariant, left);
        QFETCH(QVariant, top);
        QFETCH(QVariant, width);
        QFETCH(QVariant, height);
        QFETCH(TwipRect, expected);
        MemorySettingsStore settings;
        settings.setValue(QStringLiteral("Settings"), QStringLiteral("MainLeft"), left);
        settings.setValue(QStringLiteral("Settings"), QStringLiteral("MainTop"), top);
        settings.setValue(QStringLiteral("Settings"), QStringLiteral("MainWidth"), width);
        settings.setValue(QStringLiteral("Settings"), QStringLiteral("MainHeight"), height);
        QCOMPARE(loadMainWindowPlacement(settings), expected);
    }

    void onlyMissingKeysTakeDefaults() {
        MemorySettingsStore settings;
        settings.setValue(QStringLiteral("Settings"), QStringLiteral("MainWidth"),
                          QStringLiteral("9000"));
        settings.setValue(QStringLiteral("Other"), QStringLiteral("MainLeft"), QStringLiteral("5"));
        QCOMPARE(loadMainWindowPlacement(settings), (TwipRect{1000, 1000, 9000, 6500}));
    }

    void storesDecimalTextOfTwips() {
        MemorySettingsStore settings;
        storeMainWindowPlacement(settings, pixelsToTwips(QRect(-10, 20, 800, 600)), false);
        const auto text = [&](const char* key) {
            return settings.value(QStringLiteral("Settings"), QString::fromLatin1(key));
        };
        QCOMPARE(text("MainLeft"), QVariant(QStringLiteral("-150")));
        QCOMPARE(text("MainTop"), QVariant(QStringLiteral("300")));
        QCOMPARE(text("MainWidth"), QVariant(QStringLiteral("12000")));
        QCOMPARE(text("MainHeight"), QVariant(QStringLiteral("9000")));
        QCOMPARE(twipsToPixels(loadMainWindowPlacement(settings)), QRect(-10, 20, 800, 600));
    }

    void minimisedWindowKeepsLastNormalPosition() {
        MemorySettingsStore settings;
        storeMainWindowPlacement(settings, {1500, 1500, 9000, 9000}, false);
        storeMainWindowPlacement(settings, {0, 29000, 2400, 400}, true);
        QCOMPARE(loadMainWindowPlacement(settings), (TwipRect{1500, 1500, 9000, 9000}));

        MemorySettingsStore fresh;
        storeMainWindowPlacement(fresh, {0, 29000, 2400, 400}, true);
        QVERIFY(!fresh.contains(QStringLiteral("Settings"), QStringLiteral("MainLeft")));
        QVERIFY(!fresh.contains(QStringLiteral("Settings"), QStringLiteral("MainHeight")));
    }

    void childPlacementsInPixels_data() {
        QTest::addColumn<TwipRect>("place");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("Gleisbild") << placements::Gleisbild << QRect(0, 0, 841, 601);
        QTest::newRow("Vorlagen") << placements::Vorlagen << QRect(842, 27, 121, 473);
        QTest::newRow("seriell") << placements::seriellForNewLayout << QRect(233, 33, 220, 587);
        QTest::newRow("Zugdefinition") << placements::Zugdefinition << QRect(100, 7, 598, 640);
        QTest::newRow("Anfang keeps its size") << placements::Anfang << QRect(153, 94, 0, 0);
    }
    // The monitor opens beside the side windows where the area has room for it, over the
    // diagram only where it has not.
    void monitorOpensBesideTheSideWindows_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("1024x768") << QSize(1024, 680) << twipsToPixels(placements::ZentraleMonitor);
        QTest::newRow("1600x1000")
            << QSize(1600, 910) << twipsToPixels(placements::ZentraleMonitor);
        QTest::newRow("1920x1080") << QSize(1920, 990) << QRect(1021, 0, 600, 333);
        QTest::newRow("wide and low") << QSize(1920, 300) << QRect(1021, 0, 600, 300);
    }
    void monitorOpensBesideTheSideWindows() {
        QFETCH(QSize, area);
        QFETCH(QRect, pixels);
        const QRect shown =
            twipsToPixels(placements::zentraleMonitorIn(pixelsToTwips(QRect(QPoint(0, 0), area))));
        QCOMPARE(shown, pixels);
        const QRect side = twipsToPixels(placements::Fahrregler);
        if (area.width() > 1600)
            QVERIFY(!shown.intersects(side) && shown.left() > side.right());
    }

    void childPlacementsInPixels() {
        QFETCH(TwipRect, place);
        QFETCH(QRect, pixels);
        QCOMPARE(twipsToPixels(place), pixels);
    }
};

QTEST_GUILESS_MAIN(TestAppWindowPlacement)
#include "test_app_windowplacement.moc"
