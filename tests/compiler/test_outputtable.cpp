#include <QtTest>

#include "compiler/outputtable.h"
#include "outputsfixture.h"
#include "support/scriptedprompts.h"

using namespace korvat;
using korvat::test::LayoutFixture;

namespace {

// One diagram cell of a fixture: "1203 Weiche 7" = cell 1203, kind Weiche, number 7.
// Kinds with blanks are written with underscores ("1203 überwachtes_Gleis 2").
struct CellEntry {
    int cell;
    QString art;
    int number;
};

CellEntry parse(const QString& description) {
    const QStringList parts = description.split(QLatin1Char(' '));
    QString art = parts.value(1);
    art.replace(QLatin1Char('_'), QLatin1Char(' '));
    return {parts.value(0).toInt(), art, parts.value(2).toInt()};
}

// A plausible tile for the kind, only so that the rows look like a saved diagram.
int tileFor(const QString& art) {
    if (art.contains(u"Doppelte"))
        return 9;
    if (art.contains(u"Einfache"))
        return 13;
    if (art.contains(u"Weiche"))
        return 17;
    if (art.contains(u"Hauptsignal"))
        return 25;
    if (art.contains(u"Rangiersignal"))
        return 33;
    if (art.contains(u"Prell"))
        return 41;
    if (art.contains(u"Schaltelement"))
        return 45;
    if (art == u"Kreuzung")
        return 11;
    if (art == u"Drehscheibe")
        return 12;
    return 1;
}

void addCells(LayoutFixture& layout, const QStringList& descriptions) {
    for (const QString& text : descriptions) {
        const CellEntry placed = parse(text);
        layout.addCell(placed.cell, tileFor(placed.art), placed.art, placed.number);
    }
}

// The written rows as "xyFeld|ElementNr|Stellung|Ausgang".
QStringList writtenRows(LayoutDatabase& db) {
    QStringList rows;
    for (const Row& row : db.rows(tables::IN_OUT))
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(row.integer(u"xyFeld"))
                    .arg(row.text(u"ElementNr"), row.text(u"Stellung"))
                    .arg(row.integer(u"Ausgang"));
    return rows;
}

}  // namespace

class TestOutputTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void elementNumberIsTheNumberAfterTheLastNr_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("number");
        QTest::newRow("one digit") << "Weiche Nr. 7" << 7;
        QTest::newRow("two digits") << "Hauptsignal Nr. 12" << 12;
        QTest::newRow("three digits") << "Hauptsignal Nr. 105" << 105;
        QTest::newRow("kind with blanks") << "Abstellgleis Drehscheibe Nr. 2" << 2;
        QTest::newRow("last marker counts") << "Nr. 3 überwachtes Gleis Nr. 40" << 40;
        QTest::newRow("no number") << "Prellbock" << 0;
        QTest::newRow("empty label") << "" << 0;
        QTest::newRow("marker without number") << "Weiche Nr. " << 0;
    }
    void elementNumberIsTheNumberAfterTheLastNr() {
        QFETCH(QString, label);
        QFETCH(int, number);
        QCOMPARE(elementNumber(label), number);
    }

    void defaultAddresses_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("ausgang");
        QTest::addColumn<int>("decoder");
        QTest::addColumn<int>("pair");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("address");
        const struct {
            int a, decoder, pair;
            const char* output;
            int d, r;
        } table[] = {{1, 1, 1, "0", 1, 5}, {2, 1, 1, "1", 1, 5},   {3, 1, 2, "0", 2, 6},
                     {4, 1, 2, "1", 2, 6}, {7, 1, 4, "0", 4, 8},   {8, 1, 4, "1", 4, 8},
                     {9, 2, 1, "0", 5, 9}, {16, 2, 4, "1", 8, 12}, {17, 3, 1, "0", 9, 13}};
        for (const auto& t : table) {
            for (const char* format : {"D", "R", "M"}) {
                const int address = QByteArray(format) == "D"   ? t.d
                                    : QByteArray(format) == "R" ? t.r
                                                                : 0;
                QTest::addRow("%s output %d", format, t.a)
                    << QString::fromLatin1(format) << t.a << t.decoder << t.pair
                    << QString::fromLatin1(t.output) << address;
            }
        }
        QTest::newRow("unknown format gets no address") << "X" << 5 << 1 << 3 << "0" << 0;
    }
    void defaultAddresses() {
        QFETCH(QString, format);
        QFETCH(int, ausgang);
        OutputRow row;
        row.Ausgang = ausgang;
        fillDefaultAddress(row, format);
        QTEST(row.DecoderNr, "decoder");
        QTEST(row.DecoderAusgang, "pair");
        QTEST(row.DecAusgStellung, "output");
        QTEST(row.MM_Ausgang, "address");
    }

    void writesTheBlocksOfTheElements_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("message");

        QTest::newRow("one turnout and one main signal")
            << QStringList{"305 Hauptsignal 1", "1203 Weiche 1"}
            << QStringList{"1203|Weiche Nr. 1|gerader Strang|1", "0| |abzweigender Strang|2",
                           "305|Hauptsignal Nr. 1|Fahrt frei|3", "0| |Halt|4"}
            << "Es sind 4 Ausgänge = 1 Decoder erforderlich.";
        QTest::newRow("nothing switchable")
            << QStringList{"101 Prellbock 0", "102 _ 0", "103 Kreuzung 0", "104 Drehscheibe 0"}
            << QStringList() << "Es sind 0 Ausgänge = 0 Decoder erforderlich.";
        QTest::newRow("crossing turnouts share the turnout count")
            << QStringList{"201 Weiche 2", "101 Einfache_Kreuzungsweiche 1",
                           "301 Doppelte_Kreuzungsweiche 3"}
            << QStringList{"101|Einfache Kreuzungsweiche Nr. 1|gerader Strang oben-unten|1",
                           "0| |gerader Strang links-rechts|2",
                           "0| |abzweigender Strang|3",
                           "201|Weiche Nr. 2|gerader Strang|4",
                           "0| |abzweigender Strang|5",
                           "301|Doppelte Kreuzungsweiche Nr. 3|gerader Strang oben-unten|6",
                           "0| |gerader Strang links-rechts|7",
                           "0| |abzweigender Strang von oder nach oben|8",
                           "0| |abzweigender Strang von oder nach unten|9"}
            << "Es sind 9 Ausgänge = 2 Decoder erforderlich.";
        QTest::newRow("kinds in table order, whatever their place on the grid")
            << QStringList{"101 Rangiersignal 1", "102 Abstellgleis 1",  "103 überwachtes_Gleis 1",
                           "104 Hauptsignal 1",   "105 Schaltelement 1", "106 Weiche 1"}
            << QStringList{"106|Weiche Nr. 1|gerader Strang|1",
                           "0| |abzweigender Strang|2",
                           "105|Schaltelement Nr. 1|Element eingeschaltet|3",
                           "0| |Element ausgeschaltet|4",
                           "104|Hauptsignal Nr. 1|Fahrt frei|5",
                           "0| |Halt|6",
                           "103|überwachtes Gleis Nr. 1|Gleis stromführend|7",
                           "0| |Gleis stromlos|8",
                           "102|Abstellgleis Nr. 1|Abstellgleis stromführend|9",
                           "0| |Abstellgleis stromlos|10",
                           "101|Rangiersignal Nr. 1|Rangierfahrt erlaubt|11",
                           "0| |Rangierfahrt Halt|12"}
            << "Es sind 12 Ausgänge = 2 Decoder erforderlich.";
        QTest::newRow("within a kind by number, not by place")
            << QStringList{"101 Hauptsignal 2", "2535 Hauptsignal 1"}
            << QStringList{"2535|Hauptsignal Nr. 1|Fahrt frei|1", "0| |Halt|2",
                           "101|Hauptsignal Nr. 2|Fahrt frei|3", "0| |Halt|4"}
            << "Es sind 4 Ausgänge = 1 Decoder erforderlich.";
        QTest::newRow("turntable siding and its shunting signal")
            << QStringList{"501 Rangiersignal_Drehscheibe 1", "502 Abstellgleis_Drehscheibe 1",
                           "503 Drehscheibe 0"}
            << QStringList{"502|Abstellgleis Drehscheibe Nr. 1|Abstellgleis stromführend|1",
                           "0| |Abstellgleis stromlos|2",
                           "501|Rangiersignal Drehscheibe Nr. 1|Rangierfahrt erlaubt|3",
                           "0| |Rangierfahrt Halt|4"}
            << "Es sind 4 Ausgänge = 1 Decoder erforderlich.";
        QTest::newRow("section numbers with a gap")
            << QStringList{"101 überwachtes_Gleis 3", "102 überwachtes_Gleis 1",
                           "103 überwachtes_Gleis 1"}
            << QStringList{"102|überwachtes Gleis Nr. 1|Gleis stromführend|1",
                           "0| |Gleis stromlos|2",
                           "101|überwachtes Gleis Nr. 3|Gleis stromführend|3",
                           "0| |Gleis stromlos|4"}
            << "Es sind 4 Ausgänge = 1 Decoder erforderlich.";
        QTest::newRow("numbers beyond 99 stay apart from their last two digits")
            << QStringList{"101 überwachtes_Gleis 105", "102 überwachtes_Gleis 5"}
            << QStringList{"102|überwachtes Gleis Nr. 5|Gleis stromführend|1",
                           "0| |Gleis stromlos|2",
                           "101|überwachtes Gleis Nr. 105|Gleis stromführend|3",
                           "0| |Gleis stromlos|4"}
            << "Es sind 4 Ausgänge = 1 Decoder erforderlich.";
        QTest::newRow("two digits: Nr. 12 after Nr. 7")
            << QStringList{"101 Abstellgleis 12", "102 Abstellgleis 7"}
            << QStringList{"102|Abstellgleis Nr. 7|Abstellgleis stromführend|1",
                           "0| |Abstellgleis stromlos|2",
                           "101|Abstellgleis Nr. 12|Abstellgleis stromführend|3",
                           "0| |Abstellgleis stromlos|4"}
            << "Es sind 4 Ausgänge = 1 Decoder erforderlich.";
        // The table lists cells column by column; the search goes row by row.
        QTest::newRow("a doubled number is served by the first cell row by row")
            << QStringList{"201 Weiche 1", "105 Weiche 1"}
            << QStringList{"105|Weiche Nr. 1|gerader Strang|1", "0| |abzweigender Strang|2"}
            << "Es sind 2 Ausgänge = 1 Decoder erforderlich.";
        QTest::newRow("counted kinds stop at their count")
            << QStringList{"101 Hauptsignal 1", "102 Hauptsignal 3"}
            << QStringList{"101|Hauptsignal Nr. 1|Fahrt frei|1", "0| |Halt|2"}
            << "Es sind 2 Ausgänge = 1 Decoder erforderlich.";
    }
    void writesTheBlocksOfTheElements() {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, expected);
        QFETCH(QString, message);
        LayoutFixture layout;
        addCells(layout, cells);
        test::ScriptedPrompts prompts;
        RuntimeError error;
        QVERIFY2(IN_OUT_Erstell(layout.db, QStringLiteral("D"), prompts, &error),
                 qPrintable(error.message()));
        QCOMPARE(writtenRows(layout.db), expected);
        QCOMPARE(prompts.texts(), QStringList{message});
    }

    void addressesFollowTheOutputNumberAcrossBlocks() {
        // The single crossing turnout shifts the plain turnout onto two pairs.
        LayoutFixture layout;
        addCells(layout, {"101 Einfache_Kreuzungsweiche 1", "102 Weiche 2"});
        test::ScriptedPrompts prompts;
        QVERIFY(IN_OUT_Erstell(layout.db, QStringLiteral("R"), prompts, nullptr));
        QStringList addresses;
        for (const Row& row : layout.db.rows(tables::IN_OUT))
            addresses << QStringLiteral("%1 %2 %3 %4")
                             .arg(row.integer(u"DecoderNr"))
                             .arg(row.integer(u"DecoderAusgang"))
                             .arg(row.text(u"DecAusgStellung"))
                             .arg(row.integer(u"MM_Ausgang"));
        QCOMPARE(addresses, QStringList({"1 1 0 5", "1 1 1 5", "1 2 0 6", "1 2 1 6", "1 3 0 7"}));
    }

    void replacesTheWholeTable() {
        LayoutFixture layout;
        addCells(layout, {"101 Weiche 1"});
        test::ScriptedPrompts prompts;
        QVERIFY(IN_OUT_Erstell(layout.db, QStringLiteral("D"), prompts, nullptr));
        // Edited addresses do not survive a rebuild.
        Row edited = layout.db.rows(tables::IN_OUT).first();
        edited.set(u"DecoderNr", 40);
        QVERIFY(layout.db.update(edited));
        QVERIFY(IN_OUT_Erstell(layout.db, QStringLiteral("M"), prompts, nullptr));
        const QList<Row> rows = layout.db.rows(tables::IN_OUT);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].integer(u"DecoderNr"), 1);
        QCOMPARE(rows[0].integer(u"MM_Ausgang"), 0);
        QCOMPARE(rows[1].integer(u"MM_Ausgang"), 0);
    }

    void refusedWriteKeepsTheOldTableAndShowsNoCount() {
        LayoutFixture layout;
        addCells(layout, {"101 Weiche 1"});
        test::ScriptedPrompts prompts;
        QVERIFY(IN_OUT_Erstell(layout.db, QStringLiteral("D"), prompts, nullptr));
        addCells(layout, {"102 Hauptsignal 1"});
        layout.refuseInserts(tables::IN_OUT, QStringLiteral("NEW.Stellung = 'Halt'"));
        prompts.shown.clear();
        RuntimeError error;
        QVERIFY(!IN_OUT_Erstell(layout.db, QStringLiteral("D"), prompts, &error));
        QVERIFY(error.isSet());
        QVERIFY(prompts.shown.isEmpty());
        QCOMPARE(writtenRows(layout.db),
                 QStringList({"101|Weiche Nr. 1|gerader Strang|1", "0| |abzweigender Strang|2"}));
    }
};

QTEST_GUILESS_MAIN(TestOutputTable)
#include "test_outputtable.moc"
