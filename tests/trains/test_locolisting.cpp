#include <QtTest>

#include "layoutfile/layoutdatabase.h"
#include "layoutfile/schema.h"
#include "trains/locolisting.h"
#include "trains/trainlists.h"

using namespace korvat;

namespace {

struct Train {
    QString zugArt;
    QString lokNr;
};

// `Zugdef` rows numbered by position unless a locomotive number is given; "Zug n" as train.
QList<Row> zugdef(const QList<Train>& trains) {
    QList<Row> rows;
    int n = 0;
    for (const Train& train : trains) {
        ++n;
        Row row = LayoutDatabase::newRow(tables::Zugdef);
        row.set(u"ZugNr", QStringLiteral("Zug %1").arg(n)).set(u"ZugArt", train.zugArt);
        row.set(u"LokNr", train.lokNr).set(u"Decod", 2 + n).set(u"Fahrstufe", 28);
        rows << row;
    }
    return rows;
}

const QString kIc = QStringLiteral("Intercity (IC), BR 103, IC-Wagen");

}  // namespace

class TestLocoListing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void number_data() {
        QTest::addColumn<QString>("lokNr");
        QTest::addColumn<int>("number");
        QTest::newRow("one digit") << "Lok 7" << 7;
        QTest::newRow("two digits") << "Lok 12" << 12;
        QTest::newRow("three digits read as two") << "Lok 100" << 0;
        QTest::newRow("hundred and five") << "Lok 105" << 5;
        QTest::newRow("with a z counts its length") << "Lokz 9" << 6;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("no number") << "Lok ab" << 0;
    }
    void number() {
        QFETCH(QString, lokNr);
        QTEST(locoNumber(lokNr), "number");
    }

    // The counter only grows with accepted rows, so a row is judged against the rows before it.
    void acceptedRows_data() {
        QTest::addColumn<QList<Train>>("trains");
        QTest::addColumn<QList<bool>>("accepted");
        QTest::newRow("numbered by position")
            << QList<Train>{{kIc, "Lok 1"}, {kIc, "Lok 2"}, {kIc, "Lok 3"}}
            << QList<bool>{true, true, true};
        QTest::newRow("ohne Lok is left out and does not count")
            << QList<Train>{{kIc, "Lok 1"},
                            {"Güterzug, ohne Lok, Kesselwagen", "Lok 2"},
                            {kIc, "Lok 2"}}
            << QList<bool>{true, false, true};
        QTest::newRow("repeated number")
            << QList<Train>{{kIc, "Lok 1"}, {kIc, "Lok 1"}, {kIc, "Lok 2"}}
            << QList<bool>{true, false, true};
        QTest::newRow("number going back")
            << QList<Train>{{kIc, "Lok 3"}, {kIc, "Lok 2"}, {kIc, "Lok 4"}}
            << QList<bool>{true, true, true};
        QTest::newRow("number not above the count")
            << QList<Train>{{kIc, "Lok 2"}, {kIc, "Lok 5"}, {kIc, "Lok 2"}}
            << QList<bool>{true, true, false};
        QTest::newRow("no number")
            << QList<Train>{{kIc, ""}, {kIc, "Lok 1"}} << QList<bool>{false, true};
        QTest::newRow("empty table") << QList<Train>{} << QList<bool>{};
    }
    void acceptedRows() {
        QFETCH(QList<Train>, trains);
        QFETCH(QList<bool>, accepted);
        const QList<Row> rows = zugdef(trains);
        QCOMPARE(acceptedLocoRows(rows), accepted);
        QStringList expected;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (accepted.at(i))
                expected << rows.at(i).text(u"ZugNr");
        }
        QStringList listed;
        for (const Row& row : locoRows(rows)) listed << row.text(u"ZugNr");
        QCOMPARE(listed, expected);
    }

    void name_data() {
        QTest::addColumn<QString>("zugArt");
        QTest::addColumn<QString>("name");
        QTest::newRow("three parts") << "Eilzug (E), BR 24, Eilzugwagen"
                                     << "BR 24";
        QTest::newRow("name with blanks") << "Güterzug, V 200 mit Tender , Kesselwagen"
                                          << "V 200 mit Tender ";
        QTest::newRow("comma without blank after the name") << "Zug, BR 50,Wagen"
                                                            << "BR 50";
        QTest::newRow("one comma") << "Eilzug (E), BR 24"
                                   << "";
        QTest::newRow("no comma") << "Eilzug"
                                  << "";
        QTest::newRow("first comma without blank") << "Eilzug,BR 24, Wagen"
                                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void name() {
        QFETCH(QString, zugArt);
        QTEST(locoName(zugArt), "name");
    }

    void listLines() {
        QList<Row> rows = zugdef({{"Eilzug (E), BR 24, Eilzugwagen", "Lok 1"},
                                  {"Güterzug, ohne Lok, Kesselwagen", "Lok 2"},
                                  {"Nahverkehrszug, V 100", "Lok 3"}});
        rows[2].set(u"Fahrstufe", 128).setNull(u"Decod");
        QCOMPARE(trainListLines(rows), QStringList({"       Zug 1\tEilzug (E), BR 24, Eilzugwagen",
                                                    "       Zug 2\tGüterzug, ohne Lok, Kesselwagen",
                                                    "       Zug 3\tNahverkehrszug, V 100"}));
        QCOMPARE(locoListLines(rows),
                 QStringList({"       Lok 1\t3\t28\tBR 24", "       Lok 3\t\t128\t"}));
        QVERIFY(trainListLines({}).isEmpty());
        QVERIFY(locoListLines({}).isEmpty());
    }
};

QTEST_MAIN(TestLocoListing)
#include "test_locolisting.moc"
