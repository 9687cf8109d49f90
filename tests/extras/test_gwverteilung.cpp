// The goods-wagon distribution: destinations read from table `GW`, entered anew, weighted,
// wagons drawn to them, the result printed, and the destinations written back by "Beenden" only.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "app/program.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "extras/gwverteilungform.h"
#include "layoutfile/schema.h"
#include "layoutfile/templatebuilder.h"
#include "support/fakeclock.h"
#include "support/recordingview.h"
#include "support/scriptedprompts.h"
#include "support/stationfixture.h"
#include "support/tablerows.h"

using namespace korvat;
using namespace korvat::test;

namespace {

using Destinations = QList<QPair<QString, QString>>;  // GWZiel, GWZahl

const QString kGuardMessage =
    QStringLiteral("Bitte erst eine Anlagendatei laden, dann 'Güterwagenverteilung' neu starten!");

// A printer that keeps what is written on it, with its place in twips.
class RecordingPrinter final : public Printer {
public:
    struct Text {
        double x;
        double y;
        QString text;
    };
    QList<Text> texts;
    QStringList calls;

    void setOrientation(PageOrientation) override { calls << QStringLiteral("orientation"); }
    QSizeF pageSize() const override { return {11000, 16000}; }
    void setPenWidth(int) override {}
    void drawText(double x, double y, const QString& text) override { texts.append({x, y, text}); }
    void drawLine(double, double, double, double) override {}
    void newPage() override { calls << QStringLiteral("newPage"); }
    bool end() override {
        calls << QStringLiteral("end");
        return true;
    }
    QPainter* painter() override { return nullptr; }

    // The texts line by line from the top, each line's texts from the left, joined by " | ".
    QStringList lines() const {
        QMap<double, QMap<double, QString>> rows;
        for (const Text& t : texts) rows[t.y][t.x] = t.text;
        QStringList result;
        for (const auto& row : std::as_const(rows)) result << QStringList(row.values()).join(" | ");
        return result;
    }
};

// A new layout file in `dir`, opened and shown as loaded, with `destinations` in `GW`.
void openLayout(const QTemporaryDir& dir, LayoutDatabase& db, AppState& state,
                const Destinations& destinations) {
    RuntimeError error;
    const QString path = dir.filePath(QStringLiteral("anlage.MDB"));
    if (!buildLayoutTemplate(path, &error) || !db.open(path))
        qFatal("layout file not made");
    showLayout(state);
    state.Anlagendatei = path;
    state.setCaptionSuffix(QStringLiteral(" - ") + path);
    QList<Row> rows;
    for (const auto& [name, word] : destinations) {
        Row row = LayoutDatabase::newRow(tables::GW);
        row.set(u"GWZiel", name).set(u"GWZahl", word);
        rows << row;
    }
    if (!db.append(rows))
        qFatal("destinations not stored");
}

// The window on a layout file of its own, with the given destinations in `GW`. The draws are
// the test's: each calculation takes the next list of numbers.
struct Bench {
    QTemporaryDir dir;
    AppState state;
    LayoutDatabase db;
    ScriptedPrompts prompts;
    QList<QList<double>> draws;
    int calculations = 0;
    GWVerteilungForm form{state, db, prompts, [this] { return nextDraws(); }};

    explicit Bench(const Destinations& destinations = {}) {
        openLayout(dir, db, state, destinations);
        if (!form.load())
            qFatal("destinations not loaded");
    }
    GWVerteilungForm::Draws nextDraws() {
        ++calculations;
        const QList<double> numbers = draws.isEmpty() ? QList<double>() : draws.takeFirst();
        auto next = std::make_shared<qsizetype>(0);
        return [numbers, next] { return numbers.value((*next)++, 0.0); };
    }
    QStringList items(const QString& list) const { return form.control(list).items; }
    bool visible(const QString& name) const { return form.control(name).visible; }
    Destinations stored() {
        Destinations result;
        for (const Row& row : tableRows(db, tables::GW))
            result.append({row.text(u"GWZiel"), row.text(u"GWZahl")});
        return result;
    }
    void enter(const QString& name, const QString& option) {
        QVERIFY(form.press(option));
        QVERIFY(form.set(QStringLiteral("Eingabe"), name));
        QVERIFY(form.press(QStringLiteral("OK")));
    }
    QStringList calculate(const QString& wagons, const QList<double>& numbers = {}) {
        draws.append(numbers);
        form.set(QStringLiteral("Wagenzahl"), wagons);
        form.press(QStringLiteral("Berechnen"));
        return items(QStringLiteral("Ergebnis"));
    }
};

const Destinations kThree{{QStringLiteral("A"), QStringLiteral("viele")},
                          {QStringLiteral("B"), QStringLiteral("mittel")},
                          {QStringLiteral("C"), QStringLiteral("wenig")}};

QStringList numbered(const QStringList& names) {
    QStringList lines;
    for (int k = 0; k < names.size(); ++k)
        lines << QStringLiteral("Wagen Nr. %1: %2").arg(k + 1).arg(names.at(k));
    return lines;
}

struct ProgramBench {
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    Program program{prompts, clock, settings};
    RecordingView view;
    QTemporaryDir dir;

    ProgramBench() {
        program.attachView(&view);
        program.resetForStart();
        openLayout(dir, program.db, program.state, kThree);
    }
    Form* open() {
        if (!program.runMenuItem(items::mnuExtrasGüterwagenverteilung))
            qFatal("no goods-wagon command");
        return program.openForm(GWVerteilungForm::kWindowName);
    }
};

}  // namespace

class TestGWVerteilung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With A "viele", B "mittel", C "wenig" the bounds are 5, 8, 9; a word the window does not
    // know weighs nothing, and a destination without weight never gets a wagon.
    void scanFindsTheDestinationOfADraw_data() {
        QTest::addColumn<QList<int>>("bounds");
        QTest::addColumn<QList<int>>("expected");  // destination for s = 1, 2, ...
        QTest::newRow("viele, mittel, wenig")
            << QList<int>{5, 8, 9} << QList<int>{0, 0, 0, 0, 0, 1, 1, 1, 2};
        QTest::newRow("one destination") << QList<int>{3} << QList<int>{0, 0, 0};
        QTest::newRow("weightless one between")
            << QList<int>{5, 5, 8} << QList<int>{0, 0, 0, 0, 0, 2, 2, 2};
        QTest::newRow("weightless one first") << QList<int>{0, 1} << QList<int>{1};
        QTest::newRow("weightless one last") << QList<int>{1, 1} << QList<int>{0};
        // Nothing weighs anything: every draw is 1, and the scan ends on the first entry.
        QTest::newRow("all weightless") << QList<int>{0, 0} << QList<int>{0};
    }
    void scanFindsTheDestinationOfADraw() {
        QFETCH(QList<int>, bounds);
        QFETCH(QList<int>, expected);
        QList<int> found;
        for (int s = 1; s <= expected.size(); ++s)
            found << GWVerteilungForm::destinationOf(bounds, s);
        QCOMPARE(found, expected);
        QCOMPARE(GWVerteilungForm::destinationOf({}, 1), -1);
    }

    void weightsOfTheWords_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("weight");
        QTest::newRow("viele") << "viele" << 5;
        QTest::newRow("mittel") << "mittel" << 3;
        QTest::newRow("wenig") << "wenig" << 1;
        QTest::newRow("other case") << "Viele" << 0;
        QTest::newRow("blank") << " " << 0;
        QTest::newRow("other word") << "einige" << 0;
    }
    void weightsOfTheWords() {
        QFETCH(QString, word);
        QFETCH(int, weight);
        QCOMPARE(GWVerteilungForm::weightOf(word), weight);
    }

    void loadShowsTheStoredDestinations() {
        Bench b(kThree);
        QCOMPARE(b.items("Verteilliste"), QStringList({"A", "B", "C"}));
        QCOMPARE(b.items("Wichtung"), QStringList({"viele", "mittel", "wenig"}));
        QCOMPARE(b.form.control("Wagenzahl").text, QStringLiteral("5"));
        QVERIFY(b.visible("Ergebnis"));
        for (const char* hidden : {"Drucken", "Grenzen", "Eingabe", "Eingabelabel", "OK", "Abbruch",
                                   "Wichtung1", "Wichtung2", "Wichtung3"})
            QVERIFY2(!b.visible(hidden), hidden);
        QVERIFY(b.form.control("Wichtung2").checked);
    }

    // Each draw r gives s = 1 + int(9 r): 1 to 5 is A, 6 to 8 B, 9 C.
    void drawsGoToTheirDestinations() {
        Bench b(kThree);
        const QStringList lines =
            b.calculate("8", {0.0, 0.5, 0.555, 0.556, 0.8, 0.888, 0.889, 0.9999});
        QCOMPARE(lines, numbered({"A", "A", "A", "B", "B", "B", "C", "C"}));
        QCOMPARE(b.items("Grenzen"), QStringList({"5", "8", "9"}));
        QVERIFY(b.visible("Drucken"));
    }

    void wagonCountOutsideOneToTen_data() {
        QTest::addColumn<QString>("wagons");
        QTest::addColumn<int>("lines");
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("11") << "11" << 0;
        QTest::newRow("abc") << "abc" << 0;
        QTest::newRow("-3") << "-3" << 0;
        QTest::newRow("2.5") << "2.5" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("10") << "10" << 10;
    }
    void wagonCountOutsideOneToTen() {
        QFETCH(QString, wagons);
        QFETCH(int, lines);
        Bench b(kThree);
        // A result from before is cleared by every calculation.
        QCOMPARE(b.calculate("3").size(), 3);
        const QStringList result = b.calculate(wagons);
        QCOMPARE(result.size(), lines);
        for (int k = 0; k < result.size(); ++k)
            QVERIFY(result.at(k).startsWith(QStringLiteral("Wagen Nr. %1: ").arg(k + 1)));
        QVERIFY(b.visible("Ergebnis"));
    }

    void singleDestinationGetsEveryWagon() {
        Bench b({{QStringLiteral("Hafen"), QStringLiteral("wenig")}});
        QCOMPARE(b.calculate("10", {0.0, 0.3, 0.7, 0.99, 0.5, 0.1, 0.2, 0.4, 0.6, 0.8}),
                 numbered(QStringList(10, QStringLiteral("Hafen"))));
    }

    void newInputReplacesTheDestinations() {
        Bench b(kThree);
        b.calculate("2");
        QVERIFY(b.form.press("Neueingabe"));
        QCOMPARE(b.items("Verteilliste"), QStringList());
        QCOMPARE(b.items("Wichtung"), QStringList());
        QVERIFY(!b.visible("Ergebnis"));
        QVERIFY(!b.visible("Drucken"));
        for (const char* shown : {"Eingabe", "Eingabelabel", "OK", "Abbruch", "Wichtung1"})
            QVERIFY2(b.visible(shown), shown);

        b.enter("Kohlebunker", "Wichtung1");
        // The weight chosen stays for the next one; an empty input adds nothing.
        QVERIFY(b.form.press("OK"));
        QVERIFY(b.form.set("Eingabe", "Schrottplatz"));
        QVERIFY(b.form.press("OK"));
        b.enter("Ladestraße", "Wichtung3");
        QCOMPARE(b.form.control("Eingabe").text, QString());
        QCOMPARE(b.items("Verteilliste"),
                 QStringList({"Kohlebunker", "Schrottplatz", "Ladestraße"}));
        QCOMPARE(b.items("Wichtung"), QStringList({"viele", "viele", "wenig"}));
        // Nothing reaches the file before "Beenden".
        QCOMPARE(b.stored(), kThree);

        QCOMPARE(b.calculate("2", {0.0, 0.99}), numbered({"Kohlebunker", "Ladestraße"}));
        QVERIFY(!b.visible("Eingabe"));
        QCOMPARE(b.items("Grenzen"), QStringList({"5", "10", "11"}));
    }

    void calculatingWithoutDestinations() {
        Bench b(kThree);
        QVERIFY(b.form.press("Neueingabe"));
        QCOMPARE(b.calculate("5", {0.3, 0.3, 0.3, 0.3, 0.3}), QStringList());
        QVERIFY(b.visible("Ergebnis"));
        QVERIFY(b.visible("Drucken"));
        QVERIFY(!b.visible("OK"));
    }

    // "Beenden" puts the window's destinations in place of the stored ones, all in one go.
    void endStoresTheDestinations() {
        Bench b(kThree);
        QVERIFY(b.form.press("Neueingabe"));
        b.enter("Gleis 7", "Wichtung3");
        b.enter("Hafen", "Wichtung2");
        QSignalSpy closed(&b.form, &Form::closeRequested);
        QVERIFY(b.form.press("Ende"));
        QCOMPARE(closed.size(), 1);
        QCOMPARE(b.stored(), Destinations({{"Gleis 7", "wenig"}, {"Hafen", "mittel"}}));
        QCOMPARE(b.prompts.texts(), QStringList());
        QVERIFY(!b.db.inTransaction());
    }

    // A name longer than the table's field is refused at "OK", as the template window does, and
    // stays in the box to be shortened; "Beenden" then stores the rest.
    void destinationLongerThanItsFieldIsRefused() {
        Bench b(kThree);
        QVERIFY(b.form.press("Neueingabe"));
        b.enter("Gleis 7", "Wichtung3");
        const QString tooLong(31, QLatin1Char('x'));
        b.enter(tooLong, "Wichtung1");
        QCOMPARE(b.prompts.messages(), QStringList{GWVerteilungForm::tooLongMessage()});
        QVERIFY(GWVerteilungForm::tooLongMessage().contains(QLatin1String("30")));
        QCOMPARE(b.form.control("Eingabe").text, tooLong);
        QCOMPARE(b.items("Verteilliste"), QStringList{"Gleis 7"});
        QCOMPARE(b.items("Wichtung"), QStringList{"wenig"});
        b.enter(QString(30, QLatin1Char('x')), "Wichtung1");
        QSignalSpy closed(&b.form, &Form::closeRequested);
        QVERIFY(b.form.press("Ende"));
        QCOMPARE(closed.size(), 1);
        QCOMPARE(b.stored(), Destinations({{"Gleis 7", "wenig"}, {QString(30, u'x'), "viele"}}));
        QCOMPARE(b.prompts.messages().size(), 1);
    }

    // A destination the file refuses: the stored destinations stay whole and the window stays
    // open with what the user entered.
    void refusedDestinationLeavesTheTableAsItWas() {
        Bench b(kThree);
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "refusing");
            other.setDatabaseName(b.dir.filePath(QStringLiteral("anlage.MDB")));
            QVERIFY(other.open());
            QSqlQuery trigger(other);
            QVERIFY(
                trigger.exec("CREATE TRIGGER refuse BEFORE INSERT ON GW WHEN "
                             "NEW.GWZiel = 'Hafen' BEGIN SELECT RAISE(ABORT, 'no'); END"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("refusing"));
        QVERIFY(b.form.press("Neueingabe"));
        b.enter("Gleis 7", "Wichtung3");
        b.enter("Hafen", "Wichtung3");
        QSignalSpy closed(&b.form, &Form::closeRequested);
        QVERIFY(b.form.press("Ende"));
        QCOMPARE(closed.size(), 0);
        QCOMPARE(b.stored(), kThree);
        QCOMPARE(b.prompts.shown.size(), 1);
        QCOMPARE(b.prompts.shown.first().title, QStringLiteral("Laufzeitfehler"));
        QCOMPARE(b.items("Verteilliste").size(), 2);
    }

    void endWithoutLayoutOnlyTellsSo() {
        Bench b(kThree);
        QVERIFY(b.form.press("Neueingabe"));
        b.state.Anlagendatei = QStringLiteral(" ");
        QSignalSpy closed(&b.form, &Form::closeRequested);
        QVERIFY(b.form.press("Ende"));
        QCOMPARE(b.prompts.messages(), QStringList{kGuardMessage});
        QCOMPARE(closed.size(), 1);
        QCOMPARE(b.stored(), kThree);
    }

    void printShowsTheWindowsTexts() {
        Bench b(kThree);
        b.calculate("3", {0.0, 0.6, 0.95});
        RecordingPrinter printer;
        b.prompts.printer = &printer;
        b.prompts.printerAnswers.enqueue(true);
        QVERIFY(b.form.press("Drucken"));
        QCOMPARE(b.prompts.shown.last().kind, QStringLiteral("printer"));
        QCOMPARE(b.prompts.shown.last().title, QStringLiteral("Drucken"));
        QCOMPARE(printer.lines(),
                 QStringList({"Anzeige der Stellen, auf die die Wagen verteilt werden und deren "
                              "Wichtung",
                              "A | viele", "B | mittel", "C | wenig",
                              "Geben Sie die Anzahl der Wagen im Zug ein! | 3", "Wagen Nr. 1: A",
                              "Wagen Nr. 2: B", "Wagen Nr. 3: C"}));
        // The page is printed as the printer is set up.
        QVERIFY(!printer.calls.contains(QStringLiteral("orientation")));
        QVERIFY(std::all_of(printer.texts.begin(), printer.texts.end(),
                            [&](const auto& t) { return t.x >= 0 && t.y >= 0 && t.x < 11000; }));

        // A cancelled printer dialog prints nothing.
        RecordingPrinter unused;
        b.prompts.printer = &unused;
        b.prompts.printerAnswers.enqueue(false);
        QVERIFY(b.form.press("Drucken"));
        QVERIFY(unused.texts.isEmpty());
    }

    void menuOpensOnlyWithALayout_data() {
        QTest::addColumn<QString>("fileState");
        QTest::newRow("new layout") << "new layout";
        QTest::newRow("nothing opened") << "nothing opened";
        QTest::newRow("diagram hidden") << "diagram hidden";
    }
    void menuOpensOnlyWithALayout() {
        QFETCH(QString, fileState);
        ProgramBench p;
        if (fileState == QLatin1String("new layout")) {
            p.program.state.Anlagendatei = QStringLiteral(" ");
            p.program.state.setCaptionSuffix(QStringLiteral(" - neue Datei"));
        } else if (fileState == QLatin1String("nothing opened")) {
            p.program.state.Anlagendatei.clear();
        } else {
            p.program.state.diagramVisible = false;
        }
        QVERIFY(!p.open());
        QCOMPARE(p.prompts.messages(), QStringList{kGuardMessage});
        QCOMPARE(p.view.log, QStringList{"close GWVerteilung"});
    }

    // Closing by Abbruch or by the close box forgets what was entered; the next opening reads
    // the table again.
    void closingWithoutEndDiscards_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Abbruch") << false;
        QTest::newRow("close box") << true;
    }
    void closingWithoutEndDiscards() {
        QFETCH(bool, closeBox);
        ProgramBench p;
        Form* window = p.open();
        QVERIFY(window);
        QCOMPARE(p.view.log, QStringList{"show GWVerteilung"});
        QVERIFY(window->press("Neueingabe"));
        QVERIFY(window->set("Eingabe", "Hafen"));
        QVERIFY(window->press("OK"));
        if (closeBox)
            Q_EMIT window->closeRequested();
        else
            QVERIFY(window->press("Abbruch"));
        QVERIFY(!p.program.openForm(GWVerteilungForm::kWindowName));
        QCOMPARE(tableRowCount(p.program.db, tables::GW), 3);
        window = p.open();
        QVERIFY(window);
        QCOMPARE(window->control("Verteilliste").items, QStringList({"A", "B", "C"}));
        QVERIFY(!window->control("Eingabe").visible);
    }

    // Every calculation draws anew, even at the same moment of the clock.
    void calculationsDrawIndependently() {
        ProgramBench p;
        Form* window = p.open();
        QVERIFY(window);
        QVERIFY(window->set("Wagenzahl", "10"));
        QVERIFY(window->press("Berechnen"));
        const QStringList first = window->control("Ergebnis").items;
        QVERIFY(window->press("Berechnen"));
        const QStringList second = window->control("Ergebnis").items;
        QCOMPARE(first.size(), 10);
        QCOMPARE(second.size(), 10);
        QVERIFY(first != second);

        Bench b(kThree);
        b.calculate("2");
        b.calculate("2");
        QCOMPARE(b.calculations, 2);
    }
};

QTEST_MAIN(TestGWVerteilung)
#include "test_gwverteilung.moc"
