#include <QtTest>

#include "compiler/outputtable.h"
#include "outputsfixture.h"
#include "support/scriptedprompts.h"
#include "support/tablerows.h"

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
    for (const Row& row : tableRows(db, tables::IN_OUT))
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(row.integer(u"xyFeld"))
                    .arg(row.text(u"ElementNr"), row.text(u"Stellung"))
                    .arg(row.integer(u"Ausgang"));
    return rows;
}

// Elements written "cell:label:positions" as rows with default addresses, numbered on from 1.
QList<OutputRow> defaultRows(const QStringList& elements) {
    QList<OutputRow> rows;
    for (const QString& element : elements) {
        const QStringList parts = element.split(QLatin1Char(':'));
        for (int p = 0; p < parts.value(2).toInt(); ++p) {
            OutputRow row;
            row.xyFeld = p == 0 ? parts.value(0).toInt() : 0;
            row.ElementNr = p == 0 ? parts.value(1) : QStringLiteral(" ");
            row.Stellung = QStringLiteral("Stellung %1").arg(p + 1);
            row.Ausgang = int(rows.size()) + 1;
            fillDefaultAddress(row, QStringLiteral("D"));
            rows << row;
        }
    }
    return rows;
}

// The same rows with addresses as a user would enter them, unlike any default.
QList<OutputRow> enteredRows(const QStringList& elements) {
    QList<OutputRow> rows = defaultRows(elements);
    for (qsizetype k = 0; k < rows.size(); ++k) {
        rows[k].Ausgang = int(300 + k);
        rows[k].DecoderNr = int(70 + k);
        rows[k].DecoderAusgang = int(4 - k % 4);
        rows[k].DecAusgStellung = k % 2 ? QStringLiteral("0") : QStringLiteral("1");
        rows[k].MM_Ausgang = int(500 + k);
    }
    return rows;
}

bool sameAddress(const OutputRow& a, const OutputRow& b) {
    return a.Ausgang == b.Ausgang && a.DecoderNr == b.DecoderNr &&
           a.DecoderAusgang == b.DecoderAusgang && a.DecAusgStellung == b.DecAusgStellung &&
           a.MM_Ausgang == b.MM_Ausgang;
}

// Per element of `result`, "K" when its rows carry the addresses the element at its cell had in
// `before`, "D" when they carry the defaults of `defaults`, "?" for anything else.
QString addressOrigins(const QList<OutputRow>& result, const QList<OutputRow>& defaults,
                       const QList<OutputRow>& before) {
    QString origins;
    for (qsizetype k = 0; k < result.size(); ++k) {
        if (result[k].xyFeld == 0)
            continue;
        qsizetype count = 1;
        while (k + count < result.size() && result[k + count].xyFeld == 0) ++count;
        qsizetype old = 0;
        while (old < before.size() && before[old].xyFeld != result[k].xyFeld) ++old;
        bool kept = old < before.size() && old + count <= before.size();
        bool defaulted = true;
        for (qsizetype p = 0; p < count; ++p) {
            kept = kept && sameAddress(result[k + p], before[old + p]);
            defaulted = defaulted && sameAddress(result[k + p], defaults[k + p]);
            // Only the addresses move; what the rows are stays.
            if (result[k + p].Stellung != defaults[k + p].Stellung ||
                result[k + p].ElementNr != defaults[k + p].ElementNr ||
                result[k + p].xyFeld != defaults[k + p].xyFeld)
                return QStringLiteral("row %1 changed").arg(k + p);
        }
        origins += kept ? QLatin1Char('K') : defaulted ? QLatin1Char('D') : QLatin1Char('?');
    }
    return origins;
}

// The address fields of the table as "Ausgang DecoderNr DecoderAusgang DecAusgStellung
// MM_Ausgang", Null as \N.
QStringList addressRows(LayoutDatabase& db) {
    QStringList rows;
    for (const Row& row : tableRows(db, tables::IN_OUT))
        rows << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(row.integer(u"Ausgang"))
                    .arg(row.integer(u"DecoderNr"))
                    .arg(row.integer(u"DecoderAusgang"))
                    .arg(row.isNull(u"DecAusgStellung") ? QStringLiteral("\\N")
                                                        : row.text(u"DecAusgStellung"))
                    .arg(row.integer(u"MM_Ausgang"));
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
        for (const Row& row : tableRows(layout.db, tables::IN_OUT))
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
        Row edited = tableRows(layout.db, tables::IN_OUT).first();
        edited.set(u"DecoderNr", 40);
        QVERIFY(layout.db.update(edited));
        QVERIFY(IN_OUT_Erstell(layout.db, QStringLiteral("M"), prompts, nullptr));
        const QList<Row> rows = tableRows(layout.db, tables::IN_OUT);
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

    void keepsTheAddressesOfElementsStillInPlace_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("origins");

        QTest::newRow("unchanged element")
            << QStringList{"103:Weiche Nr. 1:2"} << QStringList{"103:Weiche Nr. 1:2"} << "K";
        QTest::newRow("one moved, one in place")
            << QStringList{"103:Weiche Nr. 1:2", "105:Hauptsignal Nr. 1:2"}
            << QStringList{"103:Weiche Nr. 1:2", "106:Hauptsignal Nr. 1:2"} << "KD";
        QTest::newRow("renumbered in place") << QStringList{"105:Hauptsignal Nr. 2:2"}
                                             << QStringList{"105:Hauptsignal Nr. 1:2"} << "K";
        QTest::newRow("addresses follow the cell, not the number")
            << QStringList{"103:Weiche Nr. 1:2", "104:Weiche Nr. 2:2"}
            << QStringList{"104:Weiche Nr. 1:2", "103:Weiche Nr. 2:2"} << "KK";
        QTest::newRow("other kind at the same cell")
            << QStringList{"105:Hauptsignal Nr. 1:2"} << QStringList{"105:Rangiersignal Nr. 1:2"}
            << "D";
        QTest::newRow("kind is the whole text before the number")
            << QStringList{"105:Abstellgleis Drehscheibe Nr. 1:2", "106:überwachtes Gleis Nr. 4:2"}
            << QStringList{"105:Abstellgleis Nr. 1:2", "106:überwachtes Gleis Nr. 1:2"} << "DK";
        QTest::newRow("crossing turnout in place of a turnout")
            << QStringList{"103:Weiche Nr. 1:2"}
            << QStringList{"103:Einfache Kreuzungsweiche Nr. 1:3"} << "D";
        QTest::newRow("same kind with other positions")
            << QStringList{"103:Weiche Nr. 1:3"} << QStringList{"103:Weiche Nr. 1:2"} << "D";
        QTest::newRow("new element beside a removed one")
            << QStringList{"103:Weiche Nr. 1:2", "104:Weiche Nr. 2:2"}
            << QStringList{"104:Weiche Nr. 1:2", "2535:Hauptsignal Nr. 1:2"} << "KD";
        QTest::newRow("nothing before")
            << QStringList{} << QStringList{"103:Weiche Nr. 1:2"} << "D";
    }
    void keepsTheAddressesOfElementsStillInPlace() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QString, origins);
        const QList<OutputRow> old = enteredRows(before);
        const QList<OutputRow> defaults = defaultRows(after);
        QList<OutputRow> result = defaults;
        const KeptAddresses counts = keepEnteredAddresses(result, old);
        QCOMPARE(addressOrigins(result, defaults, old), origins);
        QCOMPARE(counts.kept, int(origins.count(QLatin1Char('K'))));
        QCOMPARE(counts.defaulted, int(origins.count(QLatin1Char('D'))));
    }

    void keptAddressesMessage_data() {
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("defaulted");
        QTest::addColumn<QString>("message");
        QTest::newRow("many") << 12 << 2
                              << "12 Elemente haben ihre Schaltadressen behalten, 2 Elemente "
                                 "erhielten neue Standardadressen.";
        QTest::newRow("one each") << 1 << 1
                                  << "1 Element hat seine Schaltadressen behalten, 1 Element "
                                     "erhielt neue Standardadressen.";
        QTest::newRow("none kept") << 0 << 3
                                   << "0 Elemente haben ihre Schaltadressen behalten, 3 Elemente "
                                      "erhielten neue Standardadressen.";
    }
    void keptAddressesMessage() {
        QFETCH(int, kept);
        QFETCH(int, defaulted);
        QTEST(korvat::keptAddressesMessage({kept, defaulted}), "message");
    }

    void unsendableElements_data() {
        // Rows "cell|label|Ausgang|DecoderNr".
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("decoder 255 is the last one a frame carries")
            << QStringList{"101|Weiche Nr. 1|2039|255", "0| |2040|255"} << QStringList{};
        QTest::newRow("decoder 256")
            << QStringList{"101|Weiche Nr. 1|2039|255", "0| |2040|255",
                           "102|Hauptsignal Nr. 1|2041|256", "0| |2042|256"}
            << QStringList{"Hauptsignal Nr. 1"};
        QTest::newRow("a further position beyond names its element once")
            << QStringList{"101|Doppelte Kreuzungsweiche Nr. 1|2039|255",
                           "0| |2040|255",
                           "0| |2041|256",
                           "0| |2042|256",
                           "102|Weiche Nr. 2|2043|256",
                           "0| |2044|256"}
            << QStringList{"Doppelte Kreuzungsweiche Nr. 1", "Weiche Nr. 2"};
        QTest::newRow("a position not switched does not count")
            << QStringList{"101|Abstellgleis Nr. 1|0|300", "0| |0|300"} << QStringList{};
    }
    void unsendableElements() {
        QFETCH(QStringList, rows);
        QList<OutputRow> outputs;
        for (const QString& text : rows) {
            const QStringList f = text.split(QLatin1Char('|'));
            OutputRow row;
            row.xyFeld = f[0].toInt();
            row.ElementNr = f[1];
            row.Ausgang = f[2].toInt();
            row.DecoderNr = f[3].toInt();
            outputs << row;
        }
        QTEST(korvat::unsendableElements(outputs), "labels");
    }

    void unsendableMessageNamesTheElements() {
        QCOMPARE(unsendableMessage({"Weiche Nr. 511", "Hauptsignal Nr. 2"}),
                 QStringLiteral("Diese Elemente haben keine sendbare Decoderadresse "
                                "(Decodernummer über 255): Weiche Nr. 511, Hauptsignal Nr. 2."));
    }

    // The file's rows: entered addresses (one position never written) survive where the element
    // stayed; a moved element and one of another kind at the old cell get defaults.
    void rebuildKeepsEnteredAddressesInTheFile_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("messages");
        const QString count = QStringLiteral("Es sind 6 Ausgänge = 1 Decoder erforderlich.");
        QTest::newRow("kept") << true
                              << QStringList{"300 70 4 \\N 500", "301 71 3 0 501", "3 1 2 0 2",
                                             "4 1 2 1 2",        "5 1 3 0 3",      "6 1 3 1 3"}
                              << QStringList{count,
                                             "1 Element hat seine Schaltadressen behalten, 2 "
                                             "Elemente erhielten neue Standardadressen."};
        QTest::newRow("defaults") << false << QStringList{"1 1 1 0 1", "2 1 1 1 1", "3 1 2 0 2",
                                                          "4 1 2 1 2", "5 1 3 0 3", "6 1 3 1 3"}
                                  << QStringList{count};
    }
    void rebuildKeepsEnteredAddressesInTheFile() {
        QFETCH(bool, keep);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, messages);
        LayoutFixture layout;
        addCells(layout, {"101 Weiche 1", "102 Hauptsignal 1", "103 Hauptsignal 2"});
        test::ScriptedPrompts prompts;
        QVERIFY(IN_OUT_Erstell(layout.db, QStringLiteral("D"), prompts, nullptr));
        const QList<OutputRow> entered = enteredRows({"101:a:2", "102:b:2", "103:c:2"});
        QList<Row> rows = tableRows(layout.db, tables::IN_OUT);
        for (qsizetype k = 0; k < rows.size(); ++k) {
            rows[k]
                .set(u"Ausgang", entered[k].Ausgang)
                .set(u"DecoderNr", entered[k].DecoderNr)
                .set(u"DecoderAusgang", entered[k].DecoderAusgang)
                .set(u"DecAusgStellung", entered[k].DecAusgStellung)
                .set(u"MM_Ausgang", entered[k].MM_Ausgang);
            if (k == 0)
                rows[k].setNull(u"DecAusgStellung");
            QVERIFY(layout.db.update(rows[k]));
        }
        // The turnout stays, a shunting signal takes the first signal's cell, the second signal
        // moves on (and becomes number 1).
        QVERIFY(layout.db.clear(tables::Gleisbild));
        addCells(layout, {"101 Weiche 1", "102 Rangiersignal 1", "104 Hauptsignal 1"});
        prompts.shown.clear();
        RuntimeError error;
        QVERIFY2(IN_OUT_Erstell(layout.db, QStringLiteral("D"), prompts, &error,
                                keep ? EnteredAddresses::Keep : EnteredAddresses::Defaults),
                 qPrintable(error.message()));
        QCOMPARE(addressRows(layout.db), addresses);
        QCOMPARE(prompts.texts(), messages);
    }

    void firstRebuildSaysNothingAboutKeptAddresses() {
        LayoutFixture layout;
        addCells(layout, {"101 Weiche 1"});
        test::ScriptedPrompts prompts;
        QVERIFY(IN_OUT_Erstell(layout.db, QStringLiteral("D"), prompts, nullptr,
                               EnteredAddresses::Keep));
        QCOMPARE(prompts.texts(),
                 QStringList{QStringLiteral("Es sind 2 Ausgänge = 1 Decoder erforderlich.")});
    }

    void defaultsBeyondDecoder255AreReported() {
        // 512 double crossing turnouts need 2048 outputs: the last two lie on decoder 256.
        LayoutFixture layout;
        QList<Row> cells;
        int number = 0;
        for (int r = 1; r <= 25 && number < 512; ++r) {
            for (int c = 1; c <= 35 && number < 512; ++c) {
                Row row = LayoutDatabase::newRow(tables::Gleisbild);
                row.set(u"xyIndex", r * 100 + c)
                    .set(u"Bildnr", 9)
                    .set(u"Art", QStringLiteral("Doppelte Kreuzungsweiche"))
                    .set(u"ArtNr", ++number)
                    .set(u"SigBelegung", QStringLiteral(" "))
                    .set(u"ZugBelegung", QStringLiteral(" "));
                cells << row;
            }
        }
        QVERIFY(layout.db.append(cells));
        test::ScriptedPrompts prompts;
        QVERIFY(IN_OUT_Erstell(layout.db, QStringLiteral("D"), prompts, nullptr));
        QCOMPARE(prompts.shown.size(), 2);
        QCOMPARE(prompts.shown[0].text,
                 QStringLiteral("Es sind 2048 Ausgänge = 256 Decoder erforderlich."));
        QCOMPARE(prompts.shown[1].text,
                 QStringLiteral("Diese Elemente haben keine sendbare Decoderadresse "
                                "(Decodernummer über 255): Doppelte Kreuzungsweiche Nr. 511, "
                                "Doppelte Kreuzungsweiche Nr. 512."));
        QCOMPARE(prompts.shown[1].icon, MessageIcon::Warning);
    }
};

QTEST_GUILESS_MAIN(TestOutputTable)
#include "test_outputtable.moc"
