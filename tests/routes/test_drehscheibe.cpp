// The turntable-track window: opening it from its menu item, filing clicked cells under their
// numbers, and what saving and cancelling leave in table Gleisbild.
#include <QTemporaryDir>
#include <QtTest>

#include "app/program.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/templatebuilder.h"
#include "routes/drehscheibeform.h"
#include "support/fakeclock.h"
#include "support/recordingview.h"
#include "support/scriptedprompts.h"
#include "support/tablerows.h"

using namespace korvat;
using namespace korvat::test;

namespace {

const QString kItem = items::mnuExtrasOptionenDrehscheibendef;
const QString kWindow = DrehscheibeForm::kWindowName;

// One Gleisbild row as "xyIndex|Bildnr|Art|ArtNr|SigBelegung|ZugBelegung"; an empty Art is Null.
Row gleisbildRow(const QString& line) {
    const QStringList f = line.split(QLatin1Char('|'));
    Row row = LayoutDatabase::newRow(tables::Gleisbild);
    row.set(u"xyIndex", f[0].toInt()).set(u"Bildnr", f[1].toInt());
    if (!f[2].isEmpty())
        row.set(u"Art", f[2]);
    row.set(u"ArtNr", f[3].toInt()).set(u"SigBelegung", f[4]).set(u"ZugBelegung", f[5]);
    return row;
}

QString line(const Row& row) {
    return QStringList{row.text(u"xyIndex"), row.text(u"Bildnr"),      row.text(u"Art"),
                       row.text(u"ArtNr"),   row.text(u"SigBelegung"), row.text(u"ZugBelegung")}
        .join(QLatin1Char('|'));
}

// A turntable on 1010 with its siding, three plain tracks next to it and two turntable tracks
// defined before, one of them holding a train.
const QStringList kWithTurntable = {
    "808|33|Rangiersignal Drehscheibe|1| | ",  "909|1||0| | ",
    "1009|1|Abstellgleis Drehscheibe|1| 1 | ", "1010|12|Drehscheibe|0| | ",
    "1011|1|Drehscheibengleis|0| |Güterzug 7", "1109|1||0| | ",
    "1110|1|Drehscheibengleis|0| | ",          "1210|1||0| | ",
};

// The same without the turntable itself: the kinds named after it do not count.
const QStringList kWithoutTurntable = {
    "808|33|Rangiersignal Drehscheibe|1| | ",
    "909|1||0| | ",
    "1009|1|Abstellgleis Drehscheibe|1| 1 | ",
    "1109|1||0| | ",
};

const QStringList kNoTracksYet = {
    "909|1||0| | ",
    "1010|12|Drehscheibe|0| | ",
    "1109|1||0| | ",
    "1210|1||0| | ",
};

QStringList slots(const QStringList& filled) {
    QStringList result = filled;
    for (QString& entry : result) {
        if (entry.isEmpty())
            entry = QStringLiteral(" ");
    }
    while (result.size() < DrehscheibeForm::kTracks) result << QStringLiteral(" ");
    return result;
}

struct Fixture {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    Program program{prompts, clock, settings};
    RecordingView view;

    explicit Fixture(const QStringList& gleisbild) {
        program.attachView(&view);
        program.resetForStart();
        const QString path = dir.filePath(QStringLiteral("anlage.MDB"));
        RuntimeError error;
        if (!buildLayoutTemplate(path, &error) || !program.db.open(path))
            qFatal("layout not prepared");
        QList<Row> rows;
        for (const QString& text : gleisbild) rows << gleisbildRow(text);
        if (!program.db.append(rows))
            qFatal("Gleisbild not written");
        program.state.Anlagendatei = path;
        program.state.diagramVisible = true;
    }

    DrehscheibeForm& form() { return program.clickForms.drehscheibe; }
    bool marked() const { return program.state.marks.isChecked(kItem); }
    QStringList items(const QString& control) { return form().control(control).items; }

    // "click N" clicks cell N on the diagram, "Name" presses a control, "Name=value" types or
    // picks a list entry.
    bool play(const QStringList& steps) {
        for (const QString& step : steps) {
            bool done = true;
            if (step.startsWith(QLatin1String("click "))) {
                done = program.clicks.dispatch(program.state.marks, step.mid(6).toInt()) == kItem;
            } else {
                const qsizetype eq = step.indexOf(QLatin1Char('='));
                done = eq < 0 ? form().press(step) : form().set(step.left(eq), step.mid(eq + 1));
            }
            if (!done) {
                qWarning("step refused: %s", qPrintable(step));
                return false;
            }
        }
        return true;
    }

    QStringList table() {
        QStringList lines;
        for (const Row& row : tableRows(program.db, tables::Gleisbild)) lines << line(row);
        return lines;
    }
    // The cells whose kind is that of a turntable track, in table order.
    QList<int> tracks() {
        QList<int> cells;
        for (const Row& row : tableRows(program.db, tables::Gleisbild)) {
            if (row.text(u"Art") == DrehscheibeForm::kTrackKind)
                cells << row.integer(u"xyIndex");
        }
        return cells;
    }
};

}  // namespace

class TestDrehscheibe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The editor goes off and the palette and the throttle close, also while the window then
    // finds it has nothing to work on.
    void openingFromTheMenu() {
        Fixture f(kWithTurntable);
        f.program.state.marks.setChecked(items::mnuEditEditor, true);
        QVERIFY(f.program.runMenuItem(kItem));
        QCOMPARE(f.view.log, (QStringList{"closePalette", "closeThrottle", "show Drehscheibe"}));
        QVERIFY(f.prompts.shown.isEmpty());
        QVERIFY(f.marked());
        QVERIFY(!f.program.state.marks.isChecked(items::mnuEditEditor));
        QCOMPARE(f.program.openForm(kWindow), &f.form());
        QCOMPARE(f.form().caption(), QStringLiteral("Gleise zur Drehscheibe definieren"));
        QCOMPARE(f.items("NrEing"), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
        QCOMPARE(f.form().control("NrEing").text, QStringLiteral("1"));
        QVERIFY(f.form().control("xyEing").text.isEmpty());
        // The tracks defined before, numbered in table order.
        QCOMPARE(f.items("ListeNr"), slots({"1", "2"}));
        QCOMPARE(f.items("ListexyKoord"), slots({"1011", "1110"}));
    }

    // A second choice keeps the mode and what the window holds.
    void secondChoiceLeavesTheMarkSet() {
        Fixture f(kWithTurntable);
        f.program.runMenuItem(kItem);
        QVERIFY(f.play({"NrEing=4", "click 909", "weiter"}));
        f.view.log.clear();
        QVERIFY(f.program.runMenuItem(kItem));
        QVERIFY(f.marked());
        QCOMPARE(f.view.log, (QStringList{"closePalette", "closeThrottle", "show Drehscheibe"}));
        QCOMPARE(f.items("ListexyKoord"), slots({"1011", "1110", "", "909"}));
        QCOMPARE(f.program.clicks.dispatch(f.program.state.marks, 1210), kItem);
        QCOMPARE(f.form().control("xyEing").text, QStringLiteral("1210"));
    }

    void refusedWithoutTurntable() {
        Fixture f(kWithoutTurntable);
        const QStringList before = f.table();
        f.program.runMenuItem(kItem);
        QCOMPARE(f.prompts.messages(), QStringList{DrehscheibeForm::kNoTurntable});
        QVERIFY(!f.marked());
        QVERIFY(!f.program.openForm(kWindow));
        QVERIFY(!f.view.log.contains("show Drehscheibe"));
        QCOMPARE(f.view.log.last(), QStringLiteral("close Drehscheibe"));
        QCOMPARE(f.program.clicks.dispatch(f.program.state.marks, 909), QString());
        QCOMPARE(f.table(), before);
    }

    void refusedWithoutLayout_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("diagramShown");
        QTest::newRow("nothing opened") << QString() << true;
        QTest::newRow("closed") << QStringLiteral(" ") << true;
        QTest::newRow("diagram hidden") << QStringLiteral("anlage.MDB") << false;
    }
    void refusedWithoutLayout() {
        QFETCH(QString, file);
        QFETCH(bool, diagramShown);
        Fixture f(kWithTurntable);
        f.program.runMenuItem(kItem);  // open, as before the layout went away
        f.view.log.clear();
        f.program.state.Anlagendatei = file;
        f.program.state.diagramVisible = diagramShown;
        f.program.runMenuItem(kItem);
        QCOMPARE(f.prompts.messages(),
                 QStringList{"Bitte erst eine Anlagendatei laden, dann 'Definition der "
                             "Drehscheibengleise' neu starten!"});
        QCOMPARE(f.view.log, QStringList{"close Drehscheibe"});
        QVERIFY(!f.marked());
        QVERIFY(!f.program.openForm(kWindow));
    }

    // Saving marks exactly the filed cells; every other row keeps all its fields, and a track
    // taken back keeps its number and its train.
    void savingMarksTheFiledCells_data() {
        QTest::addColumn<QStringList>("gleisbild");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("tracks");
        QTest::newRow("tracks 1 and 3 on a layout without any")
            << kNoTracksYet
            << QStringList{"click 909", "weiter", "NrEing=3", "click 1210", "weiter"}
            << QList<int>{909, 1210};
        QTest::newRow("new cells under the old numbers replace the old tracks")
            << kWithTurntable
            << QStringList{"click 909", "weiter", "NrEing=2", "click 1210", "weiter"}
            << QList<int>{909, 1210};
        QTest::newRow("tracks defined before stay when a number is added")
            << kWithTurntable << QStringList{"NrEing=3", "click 1109", "weiter"}
            << QList<int>{1011, 1109, 1110};
        QTest::newRow("the last cell filed under a number counts")
            << kWithTurntable
            << QStringList{"click 909", "weiter", "click 1109", "weiter", "click 1210"}
            << QList<int>{1109, 1110};
        QTest::newRow("weiter without a clicked cell files nothing")
            << kNoTracksYet << QStringList{"weiter", "NrEing=2", "weiter"} << QList<int>{};
        QTest::newRow("a cell typed by hand, and one without a row")
            << kNoTracksYet << QStringList{"xyEing=1109", "weiter",   "NrEing=9",     "xyEing=2535",
                                           "weiter",      "NrEing=8", "xyEing=Gleis", "weiter"}
            << QList<int>{1109};
    }
    void savingMarksTheFiledCells() {
        QFETCH(QStringList, gleisbild);
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, tracks);
        Fixture f(gleisbild);
        QStringList expected;
        for (const QString& text : gleisbild) {
            QStringList fields = text.split(QLatin1Char('|'));
            if (fields[2] == DrehscheibeForm::kTrackKind)
                fields[2] = QStringLiteral(" ");
            if (tracks.contains(fields[0].toInt()))
                fields[2] = DrehscheibeForm::kTrackKind;
            expected << fields.join(QLatin1Char('|'));
        }
        f.program.runMenuItem(kItem);
        QVERIFY(f.play(steps));
        f.view.log.clear();
        QVERIFY(f.play({"speichern"}));
        QCOMPARE(f.tracks(), tracks);
        QCOMPARE(f.table(), expected);
        QVERIFY(f.prompts.shown.isEmpty());
        QCOMPARE(f.view.log, QStringList{"close Drehscheibe"});
        QVERIFY(!f.marked());
        QVERIFY(!f.program.openForm(kWindow));
        QCOMPARE(f.program.clicks.dispatch(f.program.state.marks, 909), QString());
    }

    void weiterWithoutCellChangesNothing() {
        Fixture f(kWithTurntable);
        f.program.runMenuItem(kItem);
        QVERIFY(f.play({"NrEing=2", "weiter", "NrEing=5", "weiter"}));
        QCOMPARE(f.items("ListeNr"), slots({"1", "2"}));
        QCOMPARE(f.items("ListexyKoord"), slots({"1011", "1110"}));
        QVERIFY(f.play({"click 1210", "NrEing=5", "weiter"}));
        QCOMPARE(f.items("ListeNr"), slots({"1", "2", "", "", "5"}));
        QCOMPARE(f.items("ListexyKoord"), slots({"1011", "1110", "", "", "1210"}));
    }

    void cancellingStoresNothing() {
        Fixture f(kWithTurntable);
        const QStringList before = f.table();
        f.program.runMenuItem(kItem);
        QVERIFY(f.play({"click 909", "weiter", "NrEing=2", "click 1210", "weiter"}));
        f.view.log.clear();
        QVERIFY(f.play({"abbrechen"}));
        QCOMPARE(f.table(), before);
        QCOMPARE(f.view.log, QStringList{"close Drehscheibe"});
        QVERIFY(!f.marked());
        QVERIFY(!f.program.openForm(kWindow));
    }

    // The table keeps no numbers: the saved tracks come back in table order.
    void reopeningListsTheSavedTracks() {
        Fixture f(kNoTracksYet);
        f.program.runMenuItem(kItem);
        QVERIFY(f.play(
            {"NrEing=2", "click 1210", "weiter", "NrEing=7", "click 909", "weiter", "speichern"}));
        f.program.runMenuItem(kItem);
        QCOMPARE(f.items("ListeNr"), slots({"1", "2"}));
        QCOMPARE(f.items("ListexyKoord"), slots({"909", "1210"}));
        QVERIFY(f.form().control("xyEing").text.isEmpty());
        QCOMPARE(f.form().control("NrEing").text, QStringLiteral("1"));
    }

    // A file that cannot be written keeps the window and the mode; the user may try again.
    void failedSaveIsReported() {
        Fixture f(kWithTurntable);
        f.program.runMenuItem(kItem);
        QVERIFY(f.play({"click 909", "weiter"}));
        f.program.db.close();
        f.view.log.clear();
        QVERIFY(f.play({"speichern"}));
        QCOMPARE(f.prompts.shown.size(), 1);
        QCOMPARE(f.prompts.shown.first().title, QStringLiteral("Laufzeitfehler"));
        QVERIFY(f.view.log.isEmpty());
        QVERIFY(f.marked());
        QCOMPARE(f.program.openForm(kWindow), &f.form());
    }
};

QTEST_GUILESS_MAIN(TestDrehscheibe)
#include "test_drehscheibe.moc"
