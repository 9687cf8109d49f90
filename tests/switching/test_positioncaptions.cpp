// Which options the switching windows offer for an element, by its name.
#include <QtTest>

#include "switching/positioncaptions.h"

using namespace korvat;

class PositionCaptionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captionsByName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("main signal") << "Hauptsignal Nr. 3" << QStringList{"Fahrt frei", "Halt"};
        QTest::newRow("shunting signal")
            << "Rangiersignal Nr. 1" << QStringList{"Rangierfahrt erlaubt", "Halt"};
        QTest::newRow("turntable's shunting signal")
            << "Rangiersignal Drehscheibe Nr. 2" << QStringList{"Rangierfahrt erlaubt", "Halt"};
        // Any other signal keeps the caption its first option had.
        QTest::newRow("other signal") << "Vorsignal" << QStringList{QString(), "Halt"};
        QTest::newRow("turnout") << "Weiche Nr. 4" << QStringList{"gerade", "Abzweig"};
        QTest::newRow("single slip") << "Einfache Kreuzungsweiche Nr. 5"
                                     << QStringList{"Stellung 1", "Stellung 2", "Stellung 3"};
        QTest::newRow("double slip")
            << "Doppelte Kreuzungsweiche Nr. 6"
            << QStringList{"Stellung 1", "Stellung 2", "Stellung 3", "Stellung 4"};
        QTest::newRow("approach section")
            << "überwachtes Gleis Nr. 2" << QStringList{"stromführend", "stromlos"};
        QTest::newRow("siding") << "Abstellgleis Nr. 1" << QStringList{"stromführend", "stromlos"};
        QTest::newRow("turntable track")
            << "Drehscheibengleis" << QStringList{"stromführend", "stromlos"};
        QTest::newRow("switchable element")
            << "Schaltelement Nr. 1" << QStringList{"Element einschalten", "Element ausschalten"};
        // The order of the tests decides: a signal beside a turnout is a signal.
        QTest::newRow("signal before turnout")
            << "Hauptsignal Weiche" << QStringList{"Fahrt frei", "Halt"};
        QTest::newRow("lower-case weiche is no turnout") << "Kreuzungsweiche" << QStringList{};
        QTest::newRow("bridge") << "Brücke" << QStringList{};
        QTest::newRow("flat crossing") << "Kreuzung" << QStringList{};
        QTest::newRow("buffer stop") << "Prellbock" << QStringList{};
        QTest::newRow("turntable") << "Drehscheibe" << QStringList{};
        QTest::newRow("plain track") << "" << QStringList{};
        QTest::newRow("case counts") << "HAUPTSIGNAL Nr. 1" << QStringList{};
    }

    void captionsByName() {
        QFETCH(QString, name);
        QFETCH(QStringList, captions);
        const PositionCaptions options = positionCaptions(name);
        QCOMPARE(options.captions, captions);
        QCOMPARE(options.positions, captions.size());
        QCOMPARE(options.switchable(), !captions.isEmpty());
        // Unchanged captions stay null, so a window can tell them from an empty caption.
        for (const QString& caption : options.captions)
            QVERIFY(caption.isNull() || !caption.isEmpty());
    }
};

QTEST_GUILESS_MAIN(PositionCaptionsTest)
#include "test_positioncaptions.moc"
