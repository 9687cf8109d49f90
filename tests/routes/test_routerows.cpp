// Reading a route's rows, the signal numbers of a track and the throttle a train key loads.
#include <QtTest>

#include "driving/throttlestate.h"
#include "layoutfile/layoutdatabase.h"
#include "routes/routerows.h"
#include "trains/trainkeypanel.h"

using namespace korvat;

namespace {

// One Fahrstr row as "FahrstrNr|ZugFahrRaWeg|xyneu|SigArt".
Row fahrstrRow(const QString& line) {
    const QStringList f = line.split(QLatin1Char('|'));
    Row row = LayoutDatabase::newRow(tables::Fahrstr);
    row.set(u"FahrstrNr", f[0].toInt()).set(u"ZugFahrRaWeg", f[1]).set(u"xyneu", f[2].toInt());
    row.set(u"SigArt", f[3]);
    return row;
}

QList<int> cellsOf(const QList<Row>& rows) {
    QList<int> cells;
    for (const Row& row : rows) cells << row.integer(u"xyneu");
    return cells;
}

}  // namespace

class TestRouteRows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void signalNumbers_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("free") << " " << QList<int>{};
        QTest::newRow("one") << " 3 " << QList<int>{3};
        QTest::newRow("two digits") << " 3 12 " << QList<int>{3, 12};
        // The field is cut at its size: a last number without its blank still counts.
        QTest::newRow("no trailing blank") << " 3 12" << QList<int>{3, 12};
        QTest::newRow("one character left") << " 3 1" << QList<int>{3};
        QTest::newRow("empty") << "" << QList<int>{};
    }
    void signalNumbers() {
        QFETCH(QString, field);
        QFETCH(QList<int>, numbers);
        QCOMPARE(signalNumbersOf(field), numbers);
    }

    // Route 2 of each kind: the train route's rows are the first run only, and the shunting
    // route with the same number is another route.
    void routeRowsTakeTheRunOfOneKind() {
        const QList<Row> rows = {
            fahrstrRow("1|Zugfahrstr|101|Anfangs Hauptsignal Nr. 1"),
            fahrstrRow("1|Zugfahrstr|102|End Hauptsignal Nr. 2"),
            fahrstrRow("2|Zugfahrstr|201|Anfangs Hauptsignal Nr. 3"),
            fahrstrRow("2|Zugfahrstr|202|"),
            fahrstrRow("2|Zugfahrstr|203|End Hauptsignal Nr. 4"),
            fahrstrRow("2|Rangierweg|301|Anfangs Rangiersignal Nr. 1"),
            fahrstrRow("2|Rangierweg|302|End Prellbock"),
            fahrstrRow("2|Zugfahrstr|999|stray row of a later run"),
        };
        QCOMPARE(cellsOf(routeRows(rows, kTrainRoute, 2)), (QList<int>{201, 202, 203}));
        QCOMPARE(cellsOf(routeRows(rows, kShuntingRoute, 2)), (QList<int>{301, 302}));
        QVERIFY(routeRows(rows, kShuntingRoute, 1).isEmpty());
        QVERIFY(isRouteFirstRow(rows[2]) && !isRouteLastRow(rows[2]));
        QVERIFY(isRouteLastRow(rows[4]));
        QCOMPARE(routeKey(kTrainRoute, 12), QStringLiteral("Zugfahrstr 12"));
        QCOMPARE(routeKindOfKey(QStringLiteral("Rangierweg 5")), kShuntingRoute);
    }

    void labels() {
        QVERIFY(isOccupiedLabel(QStringLiteral("Gleis Nr. 1; Güterzug 7")));
        QVERIFY(isOccupiedLabel(QStringLiteral("Gleis Nr. 1; Wagen")));
        QVERIFY(isOccupiedLabel(QStringLiteral("Gleis Nr. 1; Lok 3")));
        QVERIFY(!isOccupiedLabel(QStringLiteral("Gleis Nr. 1")));
        // The tests are case-sensitive as the labels are written.
        QVERIFY(!isOccupiedLabel(QStringLiteral("Zug")));
        QCOMPARE(trackNameOfLabel(QStringLiteral("Gleis Nr. 1; IC 5; Lok 2")),
                 QStringLiteral("Gleis Nr. 1"));
        QCOMPARE(trackNameOfLabel(QStringLiteral("Gleis Nr. 1")), QStringLiteral("Gleis Nr. 1"));
    }

    // The key's data go to the throttle; of two keys of one train, the later stays loaded.
    void departingTrainLoadsItsKeys() {
        TrainKeyPanel panel;
        TrainKeySlot& loco = panel.editSlot(3);
        loco.caption = QStringLiteral("3");
        loco.tag = QStringLiteral("IC 5, Lok 3, Wagen 1, Wagen 2");
        loco.toolTip = QStringLiteral("Lok 3, Wagen 1, Wagen 2");
        TrainKeySlot& other = panel.editSlot(4);
        other.caption = QStringLiteral("4");
        other.toolTip = QStringLiteral("Lok 4");
        panel.Geschwindigkeit[2] = QStringLiteral("120");
        panel.Fahrstufen[2] = QStringLiteral("28");
        panel.Decoder[2] = QStringLiteral("3");
        panel.IstGeschw[2] = QStringLiteral("7.6");
        panel.Lichtanaus[2] = QStringLiteral("1");
        panel.RichtLR[2] = QStringLiteral("1");

        ThrottleState throttle;
        QCOMPARE(
            loadDepartingTrain(panel, throttle, QStringLiteral("IC 5, Lok 3, Wagen 1, Wagen 2"),
                               KeyColour::Highlight, true),
            1);
        QVERIFY(panel.slot(3).highlighted);
        QVERIFY(!panel.slot(4).highlighted);
        QVERIFY(throttle.shown);
        QCOMPARE(throttle.slot, 3);
        QCOMPARE(throttle.Zugnr, QStringLiteral("3"));
        QCOMPARE(throttle.Fahrstufe, 28);
        QCOMPARE(throttle.Regler, 8);
        QVERIFY(throttle.Licht);
        QVERIFY(throttle.direction2);
        QCOMPARE(throttle.Zugbez, QStringLiteral("IC 5"));
        QCOMPARE(throttle.Lokbez, QStringLiteral(" Lok 3"));
        QCOMPARE(throttle.Wagenbez, QStringLiteral(" Wagen 1, Wagen 2"));

        // Releasing gives the key its normal face and leaves the direction as the throttle has it.
        throttle.direction2 = false;
        loadDepartingTrain(panel, throttle,
                           QStringLiteral("Gleis Nr. 2; IC 5, Lok 3, Wagen 1, Wagen 2"),
                           KeyColour::Normal, false);
        QVERIFY(!panel.slot(3).highlighted);
        QVERIFY(!throttle.direction2);

        // No train, no key: an empty text would otherwise match every key.
        ThrottleState untouched;
        QCOMPARE(loadDepartingTrain(panel, untouched, QString(), KeyColour::Highlight, true), 0);
        QVERIFY(!untouched.shown);
    }
};

QTEST_GUILESS_MAIN(TestRouteRows)
#include "test_routerows.moc"
