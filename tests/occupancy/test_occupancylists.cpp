// The lines of the two occupancy lists: which trains they show, on which track, and where the
// train text stands.
#include <QtTest>

#include "layoutfile/layoutdatabase.h"
#include "layoutfile/schema.h"
#include "occupancy/occupancylines.h"
#include "occupancy/occupancylists.h"

using namespace korvat;

namespace {

const QString kEilzug = QStringLiteral("Eilzug (E), BR 24, Eilzugwagen");
const QString kGueterzug = QStringLiteral("Güterzug (G), BR 50, Kesselwagen");
const QString kLokzug = QStringLiteral("Lokzug, V 60, ohne Wagen");

// A `Zugdef` row as "ZugArt|GleisNr"; a missing track stays Null.
QList<Row> zugdef(const QStringList& trains) {
    QList<Row> rows;
    for (const QString& train : trains) {
        const QStringList fields = train.split(QLatin1Char('|'));
        Row row = LayoutDatabase::newRow(tables::Zugdef);
        row.set(u"ZugNr", QStringLiteral("Zug %1").arg(rows.size() + 1));
        row.set(u"ZugArt", fields.at(0));
        if (fields.size() > 1)
            row.set(u"GleisNr", fields.at(1));
        rows << row;
    }
    return rows;
}

// `Gleisbild` rows as "xyIndex|Art|ArtNr|ZugBelegung"; a missing occupancy stays Null.
QList<Row> gleisbild(const QStringList& cells) {
    QList<Row> rows;
    for (const QString& cell : cells) {
        const QStringList fields = cell.split(QLatin1Char('|'));
        Row row = LayoutDatabase::newRow(tables::Gleisbild);
        row.set(u"xyIndex", fields.at(0).toInt()).set(u"Bildnr", 1);
        row.set(u"Art", fields.at(1)).set(u"ArtNr", fields.at(2).toInt());
        if (fields.size() > 3)
            row.set(u"ZugBelegung", fields.at(3));
        rows << row;
    }
    return rows;
}

}  // namespace

class TestOccupancyLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void standardList_data() {
        QTest::addColumn<QStringList>("trains");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("siding two tabs, approach section one")
            << QStringList{kEilzug + "|Abstellgleis Nr. 2", kGueterzug + "|überwachtes Gleis Nr. 5"}
            << QStringList{"Abstellgleis Nr. 2\t\t" + kEilzug,
                           "überwachtes Gleis Nr. 5\t" + kGueterzug};
        QTest::newRow("turntable siding two tabs")
            << QStringList{kEilzug + "|Abstellgleis Drehscheibe Nr. 1"}
            << QStringList{"Abstellgleis Drehscheibe Nr. 1\t\t" + kEilzug};
        QTest::newRow("trains without a track left out, table order kept")
            << QStringList{kLokzug + "|überwachtes Gleis Nr. 3", kEilzug + "| ", kGueterzug,
                           kEilzug + "|", kGueterzug + "|Abstellgleis Nr. 1"}
            << QStringList{"überwachtes Gleis Nr. 3\t" + kLokzug,
                           "Abstellgleis Nr. 1\t\t" + kGueterzug};
        QTest::newRow("no train placed")
            << QStringList{kEilzug + "| ", kGueterzug + "| "} << QStringList();
        QTest::newRow("no train defined") << QStringList() << QStringList();
    }
    void standardList() {
        QFETCH(QStringList, trains);
        QTEST(standardOccupancyLines(zugdef(trains)), "lines");
    }

    void currentList_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("a train on two cells once, at its first cell")
            << QStringList{"305|überwachtes Gleis|4|" + kEilzug,
                           "306|überwachtes Gleis|4|" + kEilzug, "307|Hauptsignal|2| "}
            << QStringList{"überwachtes Gleis Nr. 4\t" + kEilzug};
        QTest::newRow("siding two tabs, free cells left out")
            << QStringList{"101|Abstellgleis|1| ",
                           "102|Abstellgleis|2|" + kGueterzug,
                           "103|Abstellgleis|2|" + kGueterzug,
                           "104|Weiche|1|",
                           "201|Gerade|0",
                           "202|überwachtes Gleis|7|" + kLokzug}
            << QStringList{"Abstellgleis Nr. 2\t\t" + kGueterzug,
                           "überwachtes Gleis Nr. 7\t" + kLokzug};
        // The list names a train by its whole text: one whose text is the start of another
        // train's is a train of its own.
        QTest::newRow("a train whose text is part of another's")
            << QStringList{"101|Abstellgleis|1|" + kEilzug + " (4)",
                           "305|überwachtes Gleis|4|" + kEilzug}
            << QStringList{"Abstellgleis Nr. 1\t\t" + kEilzug + " (4)",
                           "überwachtes Gleis Nr. 4\t" + kEilzug};
        QTest::newRow("nothing on the layout")
            << QStringList{"101|Abstellgleis|1| ", "305|überwachtes Gleis|4| "} << QStringList();
    }
    void currentList() {
        QFETCH(QStringList, cells);
        QTEST(currentOccupancyLines(gleisbild(cells)), "lines");
    }

    // The editors read the track and the train back from a line the same way.
    void linesSplitIntoTrackAndTrain() {
        const QStringList lines =
            standardOccupancyLines(zugdef(
                {kEilzug + "|Abstellgleis Nr. 2", kGueterzug + "|überwachtes Gleis Nr. 5"})) +
            currentOccupancyLines(gleisbild({"305|Abstellgleis|3|" + kLokzug}));
        const QStringList tracks = {"Abstellgleis Nr. 2", "überwachtes Gleis Nr. 5",
                                    "Abstellgleis Nr. 3"};
        const QStringList trains = {kEilzug, kGueterzug, kLokzug};
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(trackOfLine(lines.at(i)), tracks.at(i));
            QCOMPARE(trainOfLine(lines.at(i)), trains.at(i));
        }
    }
};

QTEST_MAIN(TestOccupancyLists)
#include "test_occupancylists.moc"
