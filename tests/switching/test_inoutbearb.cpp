// The IN/OUT definition editor: picking an element, writing its addresses into IN_OUT, taking
// it out of switching, the sidings, and the decoder test on the simulated command station.
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "base/appstate.h"
#include "base/settingsstore.h"
#include "compiler/outputsfixture.h"
#include "station/commandstationsession.h"
#include "support/fakeclock.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"
#include "support/tablerows.h"
#include "switching/inoutbearbform.h"

using namespace korvat;
using korvat::test::FakeClock;
using korvat::test::ScriptedPrompts;

namespace {

// One IN_OUT row as "Ausgang DecoderNr MM_Ausgang DecoderAusgang DecAusgStellung".
QString outputs(const Row& row) {
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(row.integer(u"Ausgang"))
        .arg(row.integer(u"DecoderNr"))
        .arg(row.integer(u"MM_Ausgang"))
        .arg(row.integer(u"DecoderAusgang"))
        .arg(row.text(u"DecAusgStellung"));
}

// A saved layout's IN_OUT as the save leaves it for format "D", opened for editing, with the
// command station simulated on port 1.
struct Rig {
    test::LayoutFixture layout;
    AppState state;
    FakeClock clock;
    ScriptedPrompts prompts;
    MemorySettingsStore store;
    CommandStationSession session{state, store, clock, prompts};
    InoutBearbForm form{state, layout.db, session, prompts};

    explicit Rig(const QString& format = QStringLiteral("D")) {
        layout.markLoaded(state);
        test::useInterface(state, format, false, QStringLiteral("1"), QStringLiteral("0"));
        CommandStationSession::mapSimulatorOnFirstStart(store);
        LayoutTransaction rows(layout.db);
        int cell = 101;
        for (const auto& [name, positions] :
             QList<std::pair<QString, int>>{{QStringLiteral("Weiche Nr. 1"), 2},
                                            {QStringLiteral("Hauptsignal Nr. 1"), 2},
                                            {QStringLiteral("Einfache Kreuzungsweiche Nr. 2"), 3},
                                            {QStringLiteral("Doppelte Kreuzungsweiche Nr. 3"), 4},
                                            {QStringLiteral("Abstellgleis Nr. 1"), 2},
                                            {QStringLiteral("überwachtes Gleis Nr. 1"), 2},
                                            {QStringLiteral("Abstellgleis Nr. 2"), 2},
                                            {QStringLiteral("Schaltelement Nr. 1"), 2}})
            addElement(name, cell++, positions);
        QVERIFY(rows.commit());
        form.load();
    }

    void addElement(const QString& name, int cell, int positions) {
        for (int position = 1; position <= positions; ++position) {
            const int a = tableRowCount(layout.db, tables::IN_OUT) + 1;
            Row row = LayoutDatabase::newRow(tables::IN_OUT);
            row.set(u"xyFeld", position == 1 ? cell : 0)
                .set(u"ElementNr", position == 1 ? name : QStringLiteral(" "))
                .set(u"Stellung", QStringLiteral("Stellung %1").arg(position))
                .set(u"Ausgang", a)
                .set(u"DecoderNr", (a + 7) / 8)
                .set(u"DecoderAusgang", 1 + ((a + 7) % 8) / 2)
                .set(u"DecAusgStellung", a % 2 ? QStringLiteral("0") : QStringLiteral("1"))
                .set(u"MM_Ausgang", (a + 1) / 2);
            QVERIFY(layout.db.append(row));
        }
    }

    QStringList table() {
        QStringList lines;
        for (const Row& row : tableRows(layout.db, tables::IN_OUT)) lines << outputs(row);
        return lines;
    }

    QString caption(const char* name) const {
        return form.control(QString::fromUtf8(name)).caption;
    }
    QString text(const char* name) const { return form.control(QString::fromUtf8(name)).text; }
    bool visible(const char* name) const { return form.control(QString::fromUtf8(name)).visible; }

    // Picks the element, its position and way of writing, types the entry and confirms it.
    void enter(const QString& element, int position, bool decoderMode, const QString& number,
               const QString& pair, const QString& bit) {
        form.selectElement(element);
        if (decoderMode)
            QVERIFY(form.press(QStringLiteral("Dec2")));
        QVERIFY(form.press(QStringLiteral("Stellung%1").arg(position)));
        QVERIFY(form.set(QStringLiteral("Decodnr"), number));
        if (decoderMode)
            QVERIFY(form.set(QStringLiteral("Decoderausg"), pair));
        QVERIFY(form.set(QStringLiteral("Decoderstellg"), bit));
        QVERIFY(form.press(QStringLiteral("ok")));
    }

    QList<QByteArray> sentFrames() const {
        QList<QByteArray> frames;
        for (const FrameMonitor::Entry& entry : session.monitor.entries()) {
            if (entry.direction == FrameMonitor::Direction::Sent && entry.portNumber == 1)
                frames << entry.bytes;
        }
        return frames;
    }
};

const QStringList kEntry{"Dec1",       "Dec2",       "Überschrift2", "Überschrift3",
                         "Decodtext1", "Decodtext3", "Decodnr",      "Decoderstellg",
                         "Stellung1",  "Stellung2",  "Testen"};

}  // namespace

class InoutBearbTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opening() {
        Rig rig;
        QCOMPARE(rig.form.caption(), QStringLiteral("INOUT Definition bearbeiten"));
        QCOMPARE(rig.caption("Überschrift"),
                 QStringLiteral("Bitte ein Element auf dem Gleisbild anklicken!"));
        QCOMPARE(rig.caption("ok"), QStringLiteral("fertig"));
        QCOMPARE(rig.caption("Testen"), QStringLiteral("Testen der Decoder- schaltung"));
        QCOMPARE(rig.caption("Reduzieren"), QStringLiteral("Speichern der Änderungen"));
        QCOMPARE(rig.caption("Ende"), QStringLiteral("Beenden"));
        QCOMPARE(rig.caption("Abbruch"), QStringLiteral("Abbrechen"));
        QVERIFY(rig.form.control(QStringLiteral("Dec1")).checked);
        QVERIFY(!rig.form.control(QStringLiteral("Dec2")).checked);
        QVERIFY(!rig.visible("Testfeld"));
        // Nothing to enter before an element is picked.
        QVERIFY(!rig.form.press(QStringLiteral("Testen")));
        QVERIFY(rig.form.press(QStringLiteral("ok")));
        QCOMPARE(rig.prompts.shown.size(), 0);
        // The sidings of this layout have outputs.
        QVERIFY(rig.form.sidingsSwitched());
        QCOMPARE(rig.caption("Einzelabstell"), QStringLiteral("Abstellgleise werden geschaltet"));
    }

    void openingPreparesTheDccPortOnly_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("prepared");
        QTest::newRow("D") << "D" << true;
        QTest::newRow("R") << "R" << false;
        QTest::newRow("M") << "M" << false;
    }

    void openingPreparesTheDccPortOnly() {
        QFETCH(QString, format);
        QFETCH(bool, prepared);
        Rig rig(format);
        QCOMPARE(rig.session.xmComm1.settings() == QStringLiteral("19200, N, 8, 1"), prepared);
        QVERIFY(!rig.session.xmComm1.isOpen());
        QVERIFY(rig.sentFrames().isEmpty());
    }

    void closing_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Beenden") << "Ende";
        QTest::newRow("Abbrechen") << "Abbruch";
    }

    void closing() {
        QFETCH(QString, button);
        Rig rig;
        rig.enter(QStringLiteral("Weiche Nr. 1"), 1, false, QStringLiteral("14"), {},
                  QStringLiteral("0"));
        const QStringList stored = rig.table();
        QSignalSpy close(&rig.form, &Form::closeRequested);
        QSignalSpy changed(&rig.form, &Form::changed);
        QVERIFY(rig.form.press(button));
        QCOMPARE(close.size(), 1);
        QCOMPARE(changed.size(), 1);
        // What "fertig" stored stays.
        QCOMPARE(rig.table(), stored);
    }

    void selection_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QStringList>("positions");
        QTest::addColumn<QString>("decodnr");
        QTest::addColumn<QString>("bit");
        QTest::newRow("turnout") << "Weiche Nr. 1"
                                 << "Weiche Nr. 1" << QStringList{"gerade", "Abzweig"} << "1"
                                 << "0";
        QTest::newRow("main signal")
            << "Hauptsignal Nr. 1"
            << "Hauptsignal Nr. 1" << QStringList{"Fahrt frei", "Halt"} << "2"
            << "0";
        QTest::newRow("single slip") << "Einfache Kreuzungsweiche Nr. 2"
                                     << "Einfache Kreuzungsweiche Nr. 2"
                                     << QStringList{"Stellung 1", "Stellung 2", "Stellung 3"} << "3"
                                     << "0";
        QTest::newRow("double slip")
            << "Doppelte Kreuzungsweiche Nr. 3"
            << "Doppelte Kreuzungsweiche Nr. 3"
            << QStringList{"Stellung 1", "Stellung 2", "Stellung 3", "Stellung 4"} << "4"
            << "1";
        QTest::newRow("element") << "Schaltelement Nr. 1"
                                 << "Schaltelement Nr. 1"
                                 << QStringList{"Element einschalten", "Element ausschalten"} << "9"
                                 << "1";
        // A train standing on the track is no part of the element's name.
        QTest::newRow("track with a train")
            << "überwachtes Gleis Nr. 1; Zug 1 Güterzug"
            << "überwachtes Gleis Nr. 1" << QStringList{"stromführend", "stromlos"} << "7"
            << "1";
    }

    void selection() {
        QFETCH(QString, label);
        QFETCH(QString, element);
        QFETCH(QStringList, positions);
        QFETCH(QString, decodnr);
        QFETCH(QString, bit);
        Rig rig;
        // A slip switch first, so that options it showed must be hidden again.
        rig.form.selectElement(QStringLiteral("Doppelte Kreuzungsweiche Nr. 3"));
        QSignalSpy changed(&rig.form, &Form::changed);
        rig.form.selectElement(label);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(rig.caption("Testfeld"), element);
        QCOMPARE(rig.caption("xyText"), element);
        QCOMPARE(rig.caption("Überschrift"),
                 QStringLiteral("Bitte mittels Schalter das Element schalten bzw. nicht schalten "
                                "sowie ggf. die Decoderadresse eingeben und mit >ok< bestätigen"));
        QCOMPARE(rig.caption("Einzelanaus"), "Element " + element + " wird geschaltet");
        QVERIFY(rig.visible("Einzelanaus"));
        for (int position = 1; position <= 4; ++position) {
            const Control& option = rig.form.control(QStringLiteral("Stellung%1").arg(position));
            QCOMPARE(option.visible, position <= positions.size());
            if (position <= positions.size())
                QCOMPARE(option.caption, positions[position - 1]);
            QCOMPARE(option.checked, position == 1);
        }
        for (const QString& name : kEntry)
            QVERIFY2(rig.form.control(name).visible, qPrintable(name));
        // Output-number mode: the decoder's output is no separate field.
        QCOMPARE(rig.caption("Decodtext1"), QStringLiteral("Nummer des Ausgangs"));
        QVERIFY(!rig.visible("Decoderausg"));
        QVERIFY(!rig.visible("Decodtext2"));
        QCOMPARE(rig.text("Decodnr"), decodnr);
        QCOMPARE(rig.text("Decoderstellg"), bit);
    }

    void notSwitchable_data() {
        QTest::addColumn<QString>("label");
        QTest::newRow("bridge in the editor") << "Brücke";
        QTest::newRow("bridge in operation") << "";
        QTest::newRow("flat crossing") << "Kreuzung";
        QTest::newRow("buffer stop") << "Prellbock";
        QTest::newRow("turntable") << "Drehscheibe";
    }

    void notSwitchable() {
        QFETCH(QString, label);
        Rig rig;
        rig.form.selectElement(QStringLiteral("Weiche Nr. 1"));
        rig.form.selectElement(label);
        QCOMPARE(rig.caption("Überschrift"),
                 QStringLiteral("Dieses Element ist nicht schaltbar! Bitte ein anderes Element auf "
                                "dem Gleisbild anklicken"));
        QCOMPARE(rig.caption("Testfeld"), QString());
        QCOMPARE(rig.caption("xyText"), QString());
        QCOMPARE(rig.caption("Einzelanaus"), QString());
        // The turnout's entry is gone, and nothing can be stored or sent for it.
        for (const QString& name : kEntry)
            QVERIFY2(!rig.form.control(name).visible, qPrintable(name));
        const QStringList before = rig.table();
        // No element, no switch to toggle: the empty button is not even shown.
        QVERIFY(!rig.visible("Einzelanaus"));
        QVERIFY(!rig.form.press(QStringLiteral("Einzelanaus")));
        QVERIFY(rig.form.press(QStringLiteral("ok")));
        QCOMPARE(rig.table(), before);
        QVERIFY(rig.sentFrames().isEmpty());
    }

    void elementWithoutRows() {
        Rig rig;
        rig.form.selectElement(QStringLiteral("Weiche Nr. 1"));
        // Placed after the last save: no rows yet.
        rig.form.selectElement(QStringLiteral("Weiche Nr. 9"));
        QCOMPARE(rig.caption("Testfeld"), QStringLiteral("Weiche Nr. 9"));
        QCOMPARE(rig.caption("Einzelanaus"), QString());
        QCOMPARE(rig.text("Decodnr"), QString());
        QVERIFY(!rig.visible("Testen"));
        const QStringList before = rig.table();
        QVERIFY(rig.form.press(QStringLiteral("ok")));
        QCOMPARE(rig.table(), before);
    }

    // Both ways of writing an address end in the same row; Ausgang follows decoder, pair and bit.
    void addressRelations_data() {
        QTest::addColumn<bool>("decoderMode");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("stored");  // Ausgang DecoderNr MM_Ausgang DecoderAusgang bit
        QTest::newRow("decoder 3 output 2 bit 1") << true << "3"
                                                  << "2"
                                                  << "1"
                                                  << "20 3 14 2 1";
        QTest::newRow("output 14 bit 0") << false << "14"
                                         << ""
                                         << "0"
                                         << "19 3 14 2 0";
        QTest::newRow("output 1 bit 0") << false << "1"
                                        << ""
                                        << "0"
                                        << "-7 0 1 1 0";
        QTest::newRow("output 3 bit 1") << false << "3"
                                        << ""
                                        << "1"
                                        << "-2 0 3 3 1";
        // Decoder 0's last output must not read as "not switched".
        QTest::newRow("output 4 bit 1") << false << "4"
                                        << ""
                                        << "1"
                                        << "-8 0 4 4 1";
        QTest::newRow("decoder 0 output 4 bit 1") << true << "0"
                                                  << "4"
                                                  << "1"
                                                  << "-8 0 4 4 1";
        QTest::newRow("highest output") << false << "1024"
                                        << ""
                                        << "1"
                                        << "2040 255 1024 4 1";
        QTest::newRow("highest decoder") << true << "255"
                                         << "4"
                                         << "0"
                                         << "2039 255 1024 4 0";
        QTest::newRow("blanks around") << true << " 7 "
                                       << " 1"
                                       << "0 "
                                       << "49 7 29 1 0";
    }

    void addressRelations() {
        QFETCH(bool, decoderMode);
        QFETCH(QString, number);
        QFETCH(QString, pair);
        QFETCH(QString, bit);
        QFETCH(QString, stored);
        Rig rig;
        QStringList expected = rig.table();
        // The main signal's "Halt": the second row of the element's block.
        rig.enter(QStringLiteral("Hauptsignal Nr. 1"), 2, decoderMode, number, pair, bit);
        expected[3] = stored;
        QCOMPARE(rig.table(), expected);
        QCOMPARE(rig.prompts.shown.size(), 0);

        // Picked again, the element reads switched and its position shows what was stored.
        rig.form.selectElement(QStringLiteral("Hauptsignal Nr. 1"));
        QCOMPARE(rig.caption("Einzelanaus"),
                 QStringLiteral("Element Hauptsignal Nr. 1 wird geschaltet"));
        QVERIFY(rig.form.press(QStringLiteral("Stellung2")));
        const QStringList fields = stored.split(QLatin1Char(' '));
        QCOMPARE(rig.text("Decodnr"), decoderMode ? fields[1] : fields[2]);
        QCOMPARE(rig.text("Decoderstellg"), fields[4]);
    }

    void positionsAndModes() {
        Rig rig;
        rig.form.selectElement(QStringLiteral("Doppelte Kreuzungsweiche Nr. 3"));
        // Rows 8 to 11: output numbers 4, 5, 5, 6.
        QVERIFY(rig.form.press(QStringLiteral("Stellung4")));
        QVERIFY(!rig.form.control(QStringLiteral("Stellung1")).checked);
        QCOMPARE(rig.text("Decodnr"), QStringLiteral("6"));
        QCOMPARE(rig.text("Decoderstellg"), QStringLiteral("0"));

        // Decoder mode: the decoder and its output come from the same row, the typed bit stays.
        QVERIFY(rig.form.set(QStringLiteral("Decoderstellg"), QStringLiteral("1")));
        QVERIFY(rig.form.press(QStringLiteral("Dec2")));
        QVERIFY(!rig.form.control(QStringLiteral("Dec1")).checked);
        QCOMPARE(rig.caption("Decodtext1"), QStringLiteral("Nummer des Decoders"));
        QVERIFY(rig.visible("Decoderausg"));
        QVERIFY(rig.visible("Decodtext2"));
        QCOMPARE(rig.text("Decodnr"), QStringLiteral("2"));
        QCOMPARE(rig.text("Decoderausg"), QStringLiteral("2"));
        QCOMPARE(rig.text("Decoderstellg"), QStringLiteral("1"));
        QVERIFY(rig.form.press(QStringLiteral("Stellung1")));
        QCOMPARE(rig.text("Decodnr"), QStringLiteral("1"));
        QCOMPARE(rig.text("Decoderausg"), QStringLiteral("4"));
        QCOMPARE(rig.text("Decoderstellg"), QStringLiteral("1"));

        // The mode stays for the next element; back to output numbers with Dec1.
        rig.form.selectElement(QStringLiteral("Weiche Nr. 1"));
        QCOMPARE(rig.caption("Decodtext1"), QStringLiteral("Nummer des Decoders"));
        QCOMPARE(rig.text("Decoderausg"), QStringLiteral("1"));
        QVERIFY(rig.form.press(QStringLiteral("Dec1")));
        QVERIFY(!rig.form.control(QStringLiteral("Dec2")).checked);
        QCOMPARE(rig.caption("Decodtext1"), QStringLiteral("Nummer des Ausgangs"));
        QVERIFY(!rig.visible("Decoderausg"));
        QCOMPARE(rig.text("Decodnr"), QStringLiteral("1"));
    }

    void refusedEntry_data() {
        QTest::addColumn<bool>("decoderMode");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("field");
        QTest::newRow("decoder no number") << true << "drei"
                                           << "1"
                                           << "0"
                                           << "Nummer des Decoders";
        QTest::newRow("decoder empty") << true << ""
                                       << "1"
                                       << "0"
                                       << "Nummer des Decoders";
        QTest::newRow("decoder fraction") << true << "3,5"
                                          << "1"
                                          << "0"
                                          << "Nummer des Decoders";
        QTest::newRow("decoder 256") << true << "256"
                                     << "1"
                                     << "0"
                                     << "Nummer des Decoders";
        QTest::newRow("decoder negative") << true << "-1"
                                          << "1"
                                          << "0"
                                          << "Nummer des Decoders";
        QTest::newRow("pair 0") << true << "3"
                                << "0"
                                << "0"
                                << "Ausgang des Decoders";
        QTest::newRow("pair 5") << true << "3"
                                << "5"
                                << "1"
                                << "Ausgang des Decoders";
        QTest::newRow("pair no number") << true << "3"
                                        << "x"
                                        << "1"
                                        << "Ausgang des Decoders";
        QTest::newRow("output 0") << false << "0"
                                  << ""
                                  << "0"
                                  << "Nummer des Ausgangs";
        QTest::newRow("output 1025") << false << "1025"
                                     << ""
                                     << "0"
                                     << "Nummer des Ausgangs";
        QTest::newRow("output no number") << false << "14a"
                                          << ""
                                          << "0"
                                          << "Nummer des Ausgangs";
        QTest::newRow("bit 2") << false << "14"
                               << ""
                               << "2"
                               << "Schaltstellung (0 oder 1)";
        QTest::newRow("bit empty") << true << "3"
                                   << "2"
                                   << ""
                                   << "Schaltstellung (0 oder 1)";
        QTest::newRow("bit text") << false << "14"
                                  << ""
                                  << "ja"
                                  << "Schaltstellung (0 oder 1)";
    }

    void refusedEntry() {
        QFETCH(bool, decoderMode);
        QFETCH(QString, number);
        QFETCH(QString, pair);
        QFETCH(QString, bit);
        QFETCH(QString, field);
        Rig rig;
        const QStringList before = rig.table();
        rig.enter(QStringLiteral("Weiche Nr. 1"), 2, decoderMode, number, pair, bit);
        QCOMPARE(rig.table(), before);
        const QStringList messages = rig.prompts.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("Weiche Nr. 1")), qPrintable(messages[0]));
        QVERIFY2(messages[0].contains("\"" + field + "\""), qPrintable(messages[0]));
        QVERIFY2(messages[0].contains(QStringLiteral("nicht gespeichert")),
                 qPrintable(messages[0]));
    }

    // Taking an element out of switching clears every one of its positions and nothing else.
    void notSwitched_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("rows");
        QTest::newRow("turnout") << "Weiche Nr. 1" << 0 << 2;
        QTest::newRow("single slip") << "Einfache Kreuzungsweiche Nr. 2" << 4 << 3;
        QTest::newRow("double slip") << "Doppelte Kreuzungsweiche Nr. 3" << 7 << 4;
        QTest::newRow("last element") << "Schaltelement Nr. 1" << 17 << 2;
    }

    void notSwitched() {
        QFETCH(QString, element);
        QFETCH(int, firstRow);
        QFETCH(int, rows);
        Rig rig;
        QStringList expected = rig.table();
        rig.form.selectElement(element);
        QVERIFY(rig.form.press(QStringLiteral("Einzelanaus")));
        QCOMPARE(rig.caption("Einzelanaus"), "Element " + element + " wird nicht geschaltet");
        for (const QString& name : kEntry)
            QVERIFY2(!rig.form.control(name).visible, qPrintable(name));
        QVERIFY(!rig.form.control(QStringLiteral("Stellung3")).visible);
        QCOMPARE(rig.table(), expected);  // nothing before "fertig"

        QVERIFY(rig.form.press(QStringLiteral("ok")));
        for (int row = firstRow; row < firstRow + rows; ++row) expected[row] = "0 0 0 0 0";
        QCOMPARE(rig.table(), expected);

        rig.form.selectElement(element);
        QCOMPARE(rig.caption("Einzelanaus"), "Element " + element + " wird nicht geschaltet");
        QVERIFY(!rig.visible("Testen"));

        // Switched again: the entry comes back at position 1 with the cleared values.
        QVERIFY(rig.form.press(QStringLiteral("Einzelanaus")));
        QCOMPARE(rig.caption("Einzelanaus"), "Element " + element + " wird geschaltet");
        QVERIFY(rig.visible("Testen"));
        QVERIFY(rig.form.control(QStringLiteral("Stellung1")).checked);
        QCOMPARE(rig.form.control(QStringLiteral("Stellung3")).visible, rows >= 3);
        QCOMPARE(rig.form.control(QStringLiteral("Stellung4")).visible, rows >= 4);
        QCOMPARE(rig.text("Decodnr"), QStringLiteral("0"));
    }

    void clearingIsOneChange() {
        Rig rig;
        QSqlQuery query(rig.layout.db.connection());
        QVERIFY2(query.exec(QStringLiteral(
                     "CREATE TRIGGER refuse BEFORE UPDATE ON IN_OUT WHEN OLD.Ausgang = 11 "
                     "BEGIN SELECT RAISE(ABORT, 'voll'); END")),
                 qPrintable(query.lastError().text()));
        const QStringList before = rig.table();
        rig.form.selectElement(QStringLiteral("Doppelte Kreuzungsweiche Nr. 3"));
        QVERIFY(rig.form.press(QStringLiteral("Einzelanaus")));
        QVERIFY(rig.form.press(QStringLiteral("ok")));
        // The fourth row was refused, so the first three keep their outputs too.
        QCOMPARE(rig.table(), before);
        QCOMPARE(rig.prompts.shown.size(), 1);
        QCOMPARE(rig.prompts.shown[0].title, QStringLiteral("Laufzeitfehler"));
    }

    void sidings() {
        Rig rig;
        QStringList expected = rig.table();
        // The caption alone stores nothing, and "geschaltet" takes nothing away.
        QVERIFY(rig.form.press(QStringLiteral("Einzelabstell")));
        QCOMPARE(rig.caption("Einzelabstell"),
                 QStringLiteral("Abstellgleise werden nicht geschaltet"));
        QVERIFY(rig.form.press(QStringLiteral("Einzelabstell")));
        QVERIFY(rig.form.press(QStringLiteral("Reduzieren")));
        QCOMPARE(rig.table(), expected);

        rig.form.selectElement(QStringLiteral("Abstellgleis Nr. 2"));
        QVERIFY(rig.form.press(QStringLiteral("Einzelabstell")));
        QCOMPARE(rig.table(), expected);
        QVERIFY(rig.form.press(QStringLiteral("Reduzieren")));
        for (const int row : {11, 12, 15, 16}) expected[row] = "0 0 0 0 0";
        QCOMPARE(rig.table(), expected);
        QVERIFY(!rig.form.sidingsSwitched());
        // The siding on screen reads as taken out, so "fertig" cannot bring its address back.
        QCOMPARE(rig.caption("Einzelanaus"),
                 QStringLiteral("Element Abstellgleis Nr. 2 wird nicht geschaltet"));
        QVERIFY(!rig.visible("Decodnr"));
        QVERIFY(rig.form.press(QStringLiteral("ok")));
        QCOMPARE(rig.table(), expected);

        // Opened again, the window knows the sidings are off; a click on one shows it too.
        InoutBearbForm reopened(rig.state, rig.layout.db, rig.session, rig.prompts);
        reopened.load();
        QVERIFY(!reopened.sidingsSwitched());
        QCOMPARE(reopened.control(QStringLiteral("Einzelabstell")).caption,
                 QStringLiteral("Abstellgleise werden nicht geschaltet"));
        reopened.selectElement(QStringLiteral("Abstellgleis Nr. 2"));
        QCOMPARE(reopened.control(QStringLiteral("Einzelanaus")).caption,
                 QStringLiteral("Element Abstellgleis Nr. 2 wird nicht geschaltet"));

        // One siding switched again by hand sets the flag at the next click.
        reopened.selectElement(QStringLiteral("Abstellgleis Nr. 1"));
        QVERIFY(reopened.press(QStringLiteral("Einzelanaus")));
        QVERIFY(reopened.set(QStringLiteral("Decodnr"), QStringLiteral("7")));
        QVERIFY(reopened.set(QStringLiteral("Decoderstellg"), QStringLiteral("0")));
        QVERIFY(reopened.press(QStringLiteral("ok")));
        reopened.selectElement(QStringLiteral("Weiche Nr. 1"));
        QVERIFY(reopened.sidingsSwitched());
        QCOMPARE(reopened.control(QStringLiteral("Einzelabstell")).caption,
                 QStringLiteral("Abstellgleise werden geschaltet"));
    }

    // Testen sends the stored row of the selected position, not what the boxes hold.
    void testSendsTheStoredPosition_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QList<QByteArray>>("frames");
        const QByteArray dcc = test::hex("52058DDA");
        QTest::newRow("D") << "D" << QList<QByteArray>{dcc, dcc};
        QTest::newRow("R") << "R" << QList<QByteArray>{dcc, dcc};
        // Output 23 = decoder 5, pair 3; the solenoid of bit 1, then the current off.
        QTest::newRow("M") << "M" << QList<QByteArray>{test::hex("2217"), test::hex("20")};
    }

    void testSendsTheStoredPosition() {
        QFETCH(QString, format);
        QFETCH(QList<QByteArray>, frames);
        Rig rig(format);
        rig.enter(QStringLiteral("Einfache Kreuzungsweiche Nr. 2"), 3, true, QStringLiteral("5"),
                  QStringLiteral("3"), QStringLiteral("1"));
        QVERIFY(rig.form.set(QStringLiteral("Decodnr"), QStringLiteral("9")));
        QVERIFY(rig.form.set(QStringLiteral("Decoderstellg"), QStringLiteral("0")));
        QVERIFY(rig.form.press(QStringLiteral("Testen")));
        QCOMPARE(rig.sentFrames(), frames);
        QCOMPARE(rig.prompts.shown.size(), 0);
        if (format == QLatin1String("M"))
            QCOMPARE(rig.session.simulator.station().solenoidPosition(23), 1);
        else
            QCOMPARE(rig.session.simulator.station().accessoryPosition(5, 3), 1);
    }

    void testOfAnUnsendableRowNamesTheElement() {
        Rig rig;
        // A row written by another program: a pair no frame can carry.
        Row row = tableRows(rig.layout.db, tables::IN_OUT)[1];
        row.set(u"DecoderAusgang", 7);
        QVERIFY(rig.layout.db.update(row));
        rig.form.selectElement(QStringLiteral("Weiche Nr. 1"));
        QVERIFY(rig.form.press(QStringLiteral("Stellung2")));
        QVERIFY(rig.form.press(QStringLiteral("Testen")));
        QVERIFY(rig.sentFrames().isEmpty());
        QCOMPARE(rig.prompts.messages().size(), 1);
        QVERIFY2(rig.prompts.messages()[0].contains(QStringLiteral("Weiche Nr. 1")),
                 qPrintable(rig.prompts.messages()[0]));
    }
};

QTEST_GUILESS_MAIN(InoutBearbTest)
#include "test_inoutbearb.moc"
