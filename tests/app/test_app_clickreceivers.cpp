#include <QtTest>

#include "app/clickdispatcher.h"
#include "app/clickreceivers.h"
#include "base/menuitems.h"
#include "base/menumarks.h"
#include "base/modes.h"
#include "diagram/grid.h"
#include "layoutfile/layoutdatabase.h"
#include "support/scriptedprompts.h"

using namespace korvat;

Q_DECLARE_METATYPE(korvat::Mode)

namespace {

// A few cells of a diagram, one of each kind of label the modes tell apart.
const QList<QPair<int, QString>> kLabels{
    {101, QStringLiteral("Gleis Nr. 1")},
    {102, QStringLiteral("Hauptsignal Nr. 3")},
    {103, QStringLiteral("Hauptsignal Nr. 7")},
    {104, QStringLiteral("Prellbock Nr. 1")},
    {105, QStringLiteral("Start Nr. 1")},
    {106, QStringLiteral("Ziel Nr. 2")},
    {107, QStringLiteral("Rangiersignal Nr. 4")},
    {108, QStringLiteral("Weiche Nr. 5")},
    {109, QStringLiteral("Drehscheibe Nr. 1")},
    {110, QStringLiteral("Drehscheibengleis")},
    {111, QStringLiteral("Drehscheibengleis")},
    {112, QStringLiteral("Rangiersignal Drehscheibe Nr. 6")},
    {113, QStringLiteral("Abstellgleis Nr. 2")},
    {114, QStringLiteral("Gleis Nr. 3; ICE zug")},
    {115, QStringLiteral("Gleis Nr. 12")},
    {116, QStringLiteral("Abstellgleis Nr. 2; Lok 5")},
    {117, QStringLiteral("Drehscheibengleis; Güterwagen 4")},
    {118, QStringLiteral("Gleis Nr. 3; Güterzug")},
};

// The program's click path with the receivers of this file connected, and the editor, single
// switching and IN/OUT definition recorded by name.
struct ClickBench {
    test::ScriptedPrompts prompts;
    Grid grid;
    MenuMarks marks;
    ClickDispatcher clicks;
    LayoutDatabase db;
    ClickForms forms{prompts, db};
    QStringList others;

    ClickBench() {
        for (const auto& [cell, label] : kLabels) grid.setLabel(cell, label);
        connectClickReceivers(clicks, grid, forms);
        for (const Mode mode : {Mode::Editor, Mode::SingleSwitching, Mode::InOutDefinition}) {
            const QString item = modeRow(mode).item;
            clicks.setReceiver(mode, [this, item](int) { others << item; });
        }
    }
    void setMode(Mode mode) { marks.setChecked(modeRow(mode).item, true); }
    void click(const QList<int>& cells) {
        for (const int cell : cells) clicks.dispatch(marks, cell);
    }

    // What the clicks left behind, one entry per window that took one.
    QStringList receivedBy() const {
        QStringList received = others;
        if (!forms.standardgleisbel.control(QStringLiteral("GleisListe")).items.isEmpty())
            received << forms.standardgleisbel.windowName();
        if (!forms.handGleisbel.control(QStringLiteral("GleisListe")).items.isEmpty())
            received << forms.handGleisbel.windowName();
        if (!forms.strBilden.control(QStringLiteral("Start")).tag.isEmpty())
            received << forms.strBilden.control(QStringLiteral("Start")).tag;
        if (!forms.strAuflösen.control(QStringLiteral("Start")).caption.isEmpty())
            received << forms.strAuflösen.control(QStringLiteral("Start")).caption;
        if (!forms.defAutoaufl.control(QStringLiteral("xyEing")).text.isEmpty())
            received << forms.defAutoaufl.windowName();
        if (!forms.drehscheibe.control(QStringLiteral("xyEing")).text.isEmpty())
            received << forms.drehscheibe.windowName();
        return received;
    }
};

const QString kTab = QStringLiteral("\t");

}  // namespace

class TestAppClickReceivers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each mode decides while every mode after it is on as well; the window of no other mode
    // takes the click.
    void firstModeInPriorityTakesTheClick_data() {
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QStringList>("received");
        const QList<ModeRow> modes = clickModes();
        QCOMPARE(modes.size(), 13);
        const QStringList evidence{
            items::mnuEditEditor,
            QStringLiteral("Standardgleisbel"),
            QStringLiteral("HandGleisbel"),
            QStringLiteral("Zugfahrstr"),
            QStringLiteral("Rangierweg"),
            QStringLiteral("Rangierweg Auflösung für den eingestellten Rangierweg mit:"),
            QStringLiteral("Rangierweg Rücknahme für den eingestellten Rangierweg mit:"),
            QStringLiteral("Zugfahrstr Auflösung für die eingestellte Zugfahrstr mit:"),
            QStringLiteral("Zugfahrstr Rücknahme für die eingestellte Zugfahrstr mit:"),
            QStringLiteral("DefAutoaufl"),
            QStringLiteral("Drehscheibe"),
            items::mnuExtrasEinzelstellung,
            items::mnuEditINOUTDefinition,
        };
        for (int first = 0; first < modes.size(); ++first) {
            QStringList marks;
            for (int i = modes.size() - 1; i >= first; --i) marks << modes.at(i).item;
            const bool occupancy = modes.at(first).mode == Mode::StandardOccupancy ||
                                   modes.at(first).mode == Mode::CurrentOccupancy;
            QTest::newRow(qPrintable(modes.at(first).item))
                << marks << (occupancy ? 101 : 102) << QStringList{evidence.at(first)};
        }
        QTest::newRow("editor beats train route setting")
            << QStringList{items::mnuSteuernFahrstraßebilden, items::mnuEditEditor} << 102
            << QStringList{items::mnuEditEditor};
        QTest::newRow("editor beats shunting route release")
            << QStringList{items::mnuSteuernRangierwegauflösen, items::mnuEditEditor} << 102
            << QStringList{items::mnuEditEditor};
        QTest::newRow("no mark") << QStringList{} << 102 << QStringList{};
        QTest::newRow("no mark on a track") << QStringList{} << 101 << QStringList{};
        QTest::newRow("option marks are no modes")
            << QStringList{items::mnuExtrasOtionenAusschlüsse, items::mnuViewZeit,
                           items::mnuExtrasAutoAufl, items::mnuSteuernGleisbelegungsteuern}
            << 101 << QStringList{};
    }
    void firstModeInPriorityTakesTheClick() {
        QFETCH(QStringList, marks);
        QFETCH(int, cell);
        QFETCH(QStringList, received);
        ClickBench bench;
        for (const QString& mark : marks) bench.marks.setChecked(mark, true);
        bench.click({cell});
        QCOMPARE(bench.receivedBy(), received);
        QVERIFY(bench.prompts.shown.isEmpty());
        QCOMPARE(bench.forms.occupancy.Gleisgewählt,
                 received == QStringList{QStringLiteral("Standardgleisbel")} ||
                     received == QStringList{QStringLiteral("HandGleisbel")});
    }

    void standardOccupancyPicksATrack_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QStringList>("expectedLines");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("prompt");  // empty: the click was not taken
        const QString gleis1 = QStringLiteral("Gleis Nr. 1");
        const QString prompt1 = QStringLiteral("Wählen Sie einen Zug für Gleis Nr. 1 aus!");
        const QStringList listed{QStringLiteral("Gleis Nr. 3\tICE zug"),
                                 QStringLiteral("Abstellgleis Nr. 2\t\tLok 5")};
        QTest::newRow("track gets a line of its own")
            << QStringList{} << false << 101 << QStringList{gleis1 + kTab} << QStringList{}
            << prompt1;
        QTest::newRow("appended after the listed lines")
            << listed << false << 101 << (listed + QStringList{gleis1 + kTab}) << QStringList{}
            << prompt1;
        QTest::newRow("siding line with two tabs")
            << listed.mid(0, 1) << false << 113
            << QStringList{listed.at(0), QStringLiteral("Abstellgleis Nr. 2\t\t")} << QStringList{}
            << QStringLiteral("Wählen Sie einen Zug für Abstellgleis Nr. 2 aus!");
        QTest::newRow("turntable track with one tab in the standard occupancy")
            << QStringList{} << false << 110 << QStringList{QStringLiteral("Drehscheibengleis\t")}
            << QStringList{} << QStringLiteral("Wählen Sie einen Zug für Drehscheibengleis aus!");
        QTest::newRow("listed track refused")
            << listed << false << 113 << listed
            << QStringList{QStringLiteral(
                   "Abstellgleis Nr. 2 existiert schon, bitte erst löschen!")}
            << QStringLiteral("Wählen Sie einen Zug für Abstellgleis Nr. 2 aus!");
        QTest::newRow("picked track without train refused")
            << QStringList{gleis1 + kTab} << false << 101 << QStringList{gleis1 + kTab}
            << QStringList{QStringLiteral("Gleis Nr. 1 existiert schon, bitte erst löschen!")}
            << prompt1;
        QTest::newRow("a longer track name is another track")
            << QStringList{QStringLiteral("Gleis Nr. 12\tICE zug")} << false << 101
            << QStringList{QStringLiteral("Gleis Nr. 12\tICE zug"), gleis1 + kTab} << QStringList{}
            << prompt1;
        QTest::newRow("label naming a train is never appended")
            << QStringList{} << false << 114 << QStringList{} << QStringList{}
            << QStringLiteral("Wählen Sie einen Zug für Gleis Nr. 3; ICE zug aus!");
        QTest::newRow("label naming a loco is never appended")
            << QStringList{} << false << 116 << QStringList{} << QStringList{}
            << QStringLiteral("Wählen Sie einen Zug für Abstellgleis Nr. 2; Lok 5 aus!");
        QTest::newRow("label naming wagons is never appended")
            << QStringList{} << false << 117 << QStringList{} << QStringList{}
            << QStringLiteral("Wählen Sie einen Zug für Drehscheibengleis; Güterwagen 4 aus!");
        QTest::newRow("signal is no track")
            << listed << false << 102 << listed << QStringList{} << QString();
        QTest::newRow("blank cell")
            << listed << false << 2535 << listed << QStringList{} << QString();
        QTest::newRow("second track before the train was chosen")
            << QStringList{gleis1 + kTab} << true << 113 << QStringList{gleis1 + kTab}
            << QStringList{} << QString();
    }
    void standardOccupancyPicksATrack() {
        QFETCH(QStringList, lines);
        QFETCH(bool, picked);
        QFETCH(int, cell);
        QFETCH(QStringList, expectedLines);
        QFETCH(QStringList, messages);
        QFETCH(QString, prompt);
        ClickBench bench;
        bench.setMode(Mode::StandardOccupancy);
        StandardgleisbelForm& form = bench.forms.standardgleisbel;
        form.setLines(lines);
        bench.forms.occupancy.Gleisgewählt = picked;
        QSignalSpy shown(&form, &OccupancyEditorForm::showRequested);
        bench.click({cell});
        QCOMPARE(form.control(QStringLiteral("GleisListe")).items, expectedLines);
        QCOMPARE(bench.prompts.messages(), messages);
        QCOMPARE(form.control(QStringLiteral("Aufford")).caption, prompt);
        QCOMPARE(shown.size(), prompt.isEmpty() ? 0 : 1);
        QCOMPARE(bench.forms.occupancy.Gleisgewählt, picked || !prompt.isEmpty());
        QVERIFY(bench.forms.occupancy.gewähltesGleis.isEmpty());
    }

    void currentOccupancyPicksATrack_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("pickedBefore");  // each followed by the editor's reset
        QTest::addColumn<int>("cell");
        QTest::addColumn<QStringList>("expectedLines");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("messages");
        const QStringList listed{
            QStringLiteral("Gleis Nr. 3\tICE zug"),
            QStringLiteral("Abstellgleis Nr. 2\t\tLok 5"),
            QStringLiteral("Gleis Nr. 3\tGüterzug"),
            QStringLiteral("Drehscheibengleis\t\tGüterwagen 4"),
            QStringLiteral("Drehscheibengleis\t\tRegionalzug"),
        };
        const QString gleis12 = QStringLiteral("Gleis Nr. 12\t");
        QTest::newRow("track appended and selected alone")
            << listed << QList<int>{115} << 101
            << (listed + QStringList{gleis12, QStringLiteral("Gleis Nr. 1\t")}) << QList<int>{6}
            << QStringList{};
        QTest::newRow("siding appended with two tabs")
            << listed.mid(0, 1) << QList<int>{} << 113
            << QStringList{listed.at(0), QStringLiteral("Abstellgleis Nr. 2\t\t")} << QList<int>{1}
            << QStringList{};
        QTest::newRow("turntable track appended with two tabs")
            << QStringList{} << QList<int>{} << 110
            << QStringList{QStringLiteral("Drehscheibengleis\t\t")} << QList<int>{0}
            << QStringList{};
        QTest::newRow("listed track refused, selection cleared")
            << QStringList{} << QList<int>{113} << 113
            << QStringList{QStringLiteral("Abstellgleis Nr. 2\t\t")} << QList<int>{}
            << QStringList{
                   QStringLiteral("Abstellgleis Nr. 2 existiert schon, bitte erst löschen!")};
        QTest::newRow("track with a train selects the lines of that track")
            << listed << QList<int>{115} << 114 << (listed + QStringList{gleis12})
            << QList<int>{0, 2} << QStringList{};
        QTest::newRow("siding with a loco selects its line")
            << listed << QList<int>{} << 116 << listed << QList<int>{1} << QStringList{};
        QTest::newRow("turntable track selects the line of its own train only")
            << listed << QList<int>{} << 117 << listed << QList<int>{3} << QStringList{};
        QTest::newRow("turntable track whose train has no line selects nothing")
            << QStringList{listed.at(4), QStringLiteral("Drehscheibengleis\t\t")} << QList<int>{}
            << 117 << QStringList{listed.at(4), QStringLiteral("Drehscheibengleis\t\t")}
            << QList<int>{} << QStringList{};
        QTest::newRow("track with a train but no line selects nothing")
            << listed.mid(1, 1) << QList<int>{} << 114 << listed.mid(1, 1) << QList<int>{}
            << QStringList{};
    }
    void currentOccupancyPicksATrack() {
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, pickedBefore);
        QFETCH(int, cell);
        QFETCH(QStringList, expectedLines);
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, messages);
        ClickBench bench;
        bench.setMode(Mode::CurrentOccupancy);
        HandGleisbelForm& form = bench.forms.handGleisbel;
        form.setLines(lines);
        for (const int before : pickedBefore) {
            bench.click({before});
            bench.forms.occupancy.Gleisgewählt = false;
        }
        QSignalSpy shown(&form, &OccupancyEditorForm::showRequested);
        bench.click({cell});
        const QString label = bench.grid.cell(cell).label;
        const Control& list = form.control(QStringLiteral("GleisListe"));
        QCOMPARE(list.items, expectedLines);
        QCOMPARE(list.selection, selected);
        QCOMPARE(list.text, selected.isEmpty() ? QString() : expectedLines.at(selected.first()));
        QCOMPARE(bench.prompts.messages(), messages);
        QCOMPARE(form.control(QStringLiteral("Aufford")).caption,
                 QStringLiteral("Wählen Sie einen Zug für ") + label + QStringLiteral(" aus!"));
        QCOMPARE(form.control(QStringLiteral("xyFeld")).text, QString::number(cell));
        QCOMPARE(form.control(QStringLiteral("xyText")).text, label);
        QVERIFY(!form.control(QStringLiteral("xyFeld")).visible);
        QCOMPARE(bench.forms.occupancy.gewähltesGleis, label);
        QVERIFY(bench.forms.occupancy.Gleisgewählt);
        QCOMPARE(shown.size(), 1);
    }

    void currentOccupancyIgnoresWhatIsNoTrack_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<bool>("picked");
        QTest::newRow("signal") << 102 << false;
        QTest::newRow("turnout") << 108 << false;
        QTest::newRow("blank cell") << 2535 << false;
        QTest::newRow("second track before the train was chosen") << 113 << true;
    }
    void currentOccupancyIgnoresWhatIsNoTrack() {
        QFETCH(int, cell);
        QFETCH(bool, picked);
        ClickBench bench;
        bench.setMode(Mode::CurrentOccupancy);
        bench.forms.occupancy.Gleisgewählt = picked;
        bench.forms.occupancy.gewähltesGleis = QStringLiteral("Gleis Nr. 1");
        const HandGleisbelForm& form = bench.forms.handGleisbel;
        QSignalSpy changed(&form, &Form::changed);
        bench.click({cell});
        QCOMPARE(changed.size(), 0);
        QVERIFY(form.control(QStringLiteral("GleisListe")).items.isEmpty());
        QVERIFY(form.control(QStringLiteral("xyFeld")).text.isEmpty());
        QVERIFY(form.control(QStringLiteral("Aufford")).caption.isEmpty());
        QCOMPARE(bench.forms.occupancy.gewähltesGleis, QStringLiteral("Gleis Nr. 1"));
        QCOMPARE(bench.forms.occupancy.Gleisgewählt, picked);
        QVERIFY(bench.prompts.shown.isEmpty());
    }

    // The flag is shared: a track picked in either editor waits for its train, and the next
    // click on a track is taken only after the editor cleared the flag.
    void secondTrackWaitsUntilTheEditorResets_data() {
        QTest::addColumn<Mode>("first");
        QTest::addColumn<Mode>("second");
        QTest::newRow("standard") << Mode::StandardOccupancy << Mode::StandardOccupancy;
        QTest::newRow("current") << Mode::CurrentOccupancy << Mode::CurrentOccupancy;
        QTest::newRow("standard, then current")
            << Mode::StandardOccupancy << Mode::CurrentOccupancy;
    }
    void secondTrackWaitsUntilTheEditorResets() {
        QFETCH(Mode, first);
        QFETCH(Mode, second);
        ClickBench bench;
        bench.setMode(first);
        bench.click({101});
        bench.marks.setChecked(modeRow(first).item, false);
        bench.setMode(second);
        const OccupancyEditorForm& form =
            second == Mode::StandardOccupancy
                ? static_cast<const OccupancyEditorForm&>(bench.forms.standardgleisbel)
                : bench.forms.handGleisbel;
        const QStringList before = form.control(QStringLiteral("GleisListe")).items;
        bench.click({113, 115});
        QCOMPARE(form.control(QStringLiteral("GleisListe")).items, before);

        bench.forms.occupancy.Gleisgewählt = false;
        bench.click({113, 115});
        QCOMPARE(form.control(QStringLiteral("GleisListe")).items,
                 before + QStringList{QStringLiteral("Abstellgleis Nr. 2\t\t")});
        QCOMPARE(form.control(QStringLiteral("Aufford")).caption,
                 QStringLiteral("Wählen Sie einen Zug für Abstellgleis Nr. 2 aus!"));
        QVERIFY(bench.prompts.shown.isEmpty());
    }

    void trainRouteSetting_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("startTag");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("targetTag");
        const QString signal3 = QStringLiteral("Hauptsignal Nr. 3");
        QTest::newRow("main signal starts") << QList<int>{102} << signal3 << "102"
                                            << ""
                                            << "";
        QTest::newRow("second click on the start changes nothing")
            << QList<int>{102, 102} << signal3 << "102"
            << ""
            << "";
        QTest::newRow("main signal as target") << QList<int>{102, 103} << signal3 << "102"
                                               << "Hauptsignal Nr. 7"
                                               << "103";
        QTest::newRow("later target replaces the target")
            << QList<int>{102, 103, 104} << signal3 << "102"
            << "Prellbock Nr. 1"
            << "104";
        QTest::newRow("back on the start keeps the target")
            << QList<int>{102, 103, 102} << signal3 << "102"
            << "Hauptsignal Nr. 7"
            << "103";
        QTest::newRow("entry element to target element") << QList<int>{105, 106} << "Start Nr. 1"
                                                         << "105"
                                                         << "Ziel Nr. 2"
                                                         << "106";
        QTest::newRow("start stays until the window closes")
            << QList<int>{102, 103, 105} << signal3 << "102"
            << "Hauptsignal Nr. 7"
            << "103";
        QTest::newRow("shunting signal, track and turnout are no targets")
            << QList<int>{102, 107, 101, 108} << signal3 << "102"
            << ""
            << "";
        QTest::newRow("target first does not start")
            << QList<int>{104, 106, 102} << signal3 << "102"
            << ""
            << "";
    }
    void trainRouteSetting() {
        QFETCH(QList<int>, clicks);
        QFETCH(QString, start);
        QFETCH(QString, startTag);
        QFETCH(QString, target);
        QFETCH(QString, targetTag);
        ClickBench bench;
        bench.setMode(Mode::TrainRouteSetting);
        bench.click(clicks);
        const StrBildenForm& form = bench.forms.strBilden;
        QCOMPARE(form.control(QStringLiteral("Startbox")).text, start);
        QCOMPARE(form.control(QStringLiteral("Startbox")).tag, startTag);
        QCOMPARE(form.control(QStringLiteral("Zielbox")).text, target);
        QCOMPARE(form.control(QStringLiteral("Zielbox")).tag, targetTag);
        QVERIFY(form.control(QStringLiteral("Zielbox")).visible);
        QCOMPARE(form.caption(), QStringLiteral("Fahrstraße"));
        QCOMPARE(form.control(QStringLiteral("Start")).caption,
                 QStringLiteral("Bitte Ziel-Element auf dem Gleisbild anklicken!"));
        QCOMPARE(form.control(QStringLiteral("Start")).tag, QStringLiteral("Zugfahrstr"));
        QVERIFY(!form.control(QStringLiteral("Drehtext")).visible);
        QVERIFY(bench.prompts.shown.isEmpty());
    }

    void routeSettingWithoutStartChangesNothing_data() {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QList<int>>("clicks");
        QTest::newRow("train route: targets, tracks, shunting signal")
            << Mode::TrainRouteSetting << QList<int>{104, 106, 101, 107, 108, 2535};
        QTest::newRow("shunting route: entry element, turntable, track")
            << Mode::ShuntingRouteSetting << QList<int>{105, 106, 109, 110, 101, 2535};
    }
    void routeSettingWithoutStartChangesNothing() {
        QFETCH(Mode, mode);
        QFETCH(QList<int>, clicks);
        ClickBench bench;
        bench.setMode(mode);
        bench.click(clicks);
        const StrBildenForm& form = bench.forms.strBilden;
        QCOMPARE(form.caption(), QStringLiteral("   Bildung "));
        QVERIFY(form.control(QStringLiteral("Startbox")).text.isEmpty());
        QVERIFY(form.control(QStringLiteral("Zielbox")).text.isEmpty());
        QVERIFY(!form.control(QStringLiteral("Zielbox")).visible);
        QVERIFY(form.control(QStringLiteral("Start")).tag.isEmpty());
        QVERIFY(!form.control(QStringLiteral("Dreheing")).visible);
        QCOMPARE(form.control(QStringLiteral("Dreheing")).text, QStringLiteral("leer"));
    }

    void shuntingRouteSetting_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("target");          // text and, after a blank, tag
        QTest::addColumn<QString>("turntableTrack");  // Dreheing text and tag
        QTest::addColumn<QString>("turntableCell");   // Drehxy
        QTest::addColumn<bool>("turntableShown");
        const QString shunting4 = QStringLiteral("Rangiersignal Nr. 4");
        const QString leaving = QStringLiteral("Rangiersignal Drehscheibe Nr. 6");
        const QString none = QStringLiteral("leer 0");
        QTest::newRow("shunting signal starts")
            << QList<int>{107} << shunting4 << " " << none << "leer" << false;
        QTest::newRow("main signal to shunting signal")
            << QList<int>{102, 107} << "Hauptsignal Nr. 3"
            << "Rangiersignal Nr. 4 107" << none << "leer" << false;
        QTest::newRow("buffer stop as target") << QList<int>{107, 104} << shunting4
                                               << "Prellbock Nr. 1 104" << none << "leer" << false;
        QTest::newRow("turntable as target shows the turntable fields")
            << QList<int>{107, 109} << shunting4 << "Drehscheibe Nr. 1 109" << none << "leer"
            << true;
        QTest::newRow("turntable track chosen, target kept")
            << QList<int>{107, 109, 110} << shunting4 << "Drehscheibe Nr. 1 109"
            << "Drehscheibengleis 110"
            << "110" << true;
        QTest::newRow("another turntable track replaces the choice")
            << QList<int>{107, 109, 110, 111} << shunting4 << "Drehscheibe Nr. 1 109"
            << "Drehscheibengleis 111"
            << "111" << true;
        QTest::newRow("turntable track before any target only resets")
            << QList<int>{107, 110} << shunting4 << " " << none << "leer" << false;
        QTest::newRow("new target drops the turntable track")
            << QList<int>{107, 109, 110, 104} << shunting4 << "Prellbock Nr. 1 104" << none << "110"
            << false;
        QTest::newRow("other cell drops the turntable track, target kept")
            << QList<int>{107, 109, 110, 101} << shunting4 << "Drehscheibe Nr. 1 109" << none
            << "110" << false;
        QTest::newRow("leaving the turntable shows its fields")
            << QList<int>{112} << leaving << " " << none << "leer" << true;
        QTest::newRow("leaving the turntable, track before a target not chosen")
            << QList<int>{112, 110} << leaving << " " << none << "leer" << true;
        QTest::newRow("leaving the turntable over a chosen track")
            << QList<int>{112, 102, 110} << leaving << "Hauptsignal Nr. 3 102"
            << "Drehscheibengleis 110"
            << "110" << true;
        QTest::newRow("leaving the turntable, new target drops the track")
            << QList<int>{112, 102, 110, 103} << leaving << "Hauptsignal Nr. 7 103" << none
            << "leer" << true;
    }
    void shuntingRouteSetting() {
        QFETCH(QList<int>, clicks);
        QFETCH(QString, start);
        QFETCH(QString, target);
        QFETCH(QString, turntableTrack);
        QFETCH(QString, turntableCell);
        QFETCH(bool, turntableShown);
        ClickBench bench;
        bench.setMode(Mode::ShuntingRouteSetting);
        bench.click(clicks);
        const StrBildenForm& form = bench.forms.strBilden;
        const auto textAndTag = [&form](const QString& name) {
            return form.control(name).text + QLatin1Char(' ') + form.control(name).tag;
        };
        QCOMPARE(form.control(QStringLiteral("Startbox")).text, start);
        QCOMPARE(form.control(QStringLiteral("Startbox")).tag, QString::number(clicks.first()));
        QCOMPARE(textAndTag(QStringLiteral("Zielbox")), target);
        QCOMPARE(textAndTag(QStringLiteral("ZielX")), target);
        QCOMPARE(textAndTag(QStringLiteral("Dreheing")), turntableTrack);
        QCOMPARE(form.control(QStringLiteral("Drehxy")).text, turntableCell);
        for (const QString& name :
             {QStringLiteral("Drehtext"), QStringLiteral("Dreheing"), QStringLiteral("Drehxy")})
            QCOMPARE(form.control(name).visible, turntableShown);
        QVERIFY(form.control(QStringLiteral("Zielbox")).visible);
        QVERIFY(!form.control(QStringLiteral("ZielX")).visible);
        QCOMPARE(form.caption(), QStringLiteral("Rangierweg"));
        QCOMPARE(form.control(QStringLiteral("Start")).caption,
                 QStringLiteral("Bitte Ziel-Element auf dem Gleisbild anklicken!"));
        QCOMPARE(form.control(QStringLiteral("Start")).tag, QStringLiteral("Rangierweg"));
        QVERIFY(bench.prompts.shown.isEmpty());
    }

    void releaseAndCancel_data() {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("kind");
        QTest::newRow("shunting route release")
            << Mode::ShuntingRouteRelease << QList<int>{107} << "Rangierweg"
            << "Rangierweg Auflösung für den eingestellten Rangierweg mit:"
            << "Rangierweg";
        QTest::newRow("shunting route cancel")
            << Mode::ShuntingRouteCancel << QList<int>{101} << "Rangierweg"
            << "Rangierweg Rücknahme für den eingestellten Rangierweg mit:"
            << "Rangierweg";
        QTest::newRow("train route release")
            << Mode::TrainRouteRelease << QList<int>{102} << "Fahrstraße"
            << "Zugfahrstr Auflösung für die eingestellte Zugfahrstr mit:"
            << "Zugfahrstr";
        QTest::newRow("train route cancel")
            << Mode::TrainRouteCancel << QList<int>{108} << "Fahrstraße"
            << "Zugfahrstr Rücknahme für die eingestellte Zugfahrstr mit:"
            << "Zugfahrstr";
        QTest::newRow("a blank cell is taken too")
            << Mode::TrainRouteRelease << QList<int>{2535} << "Fahrstraße"
            << "Zugfahrstr Auflösung für die eingestellte Zugfahrstr mit:"
            << "Zugfahrstr";
        QTest::newRow("the last click counts")
            << Mode::TrainRouteCancel << QList<int>{102, 1207} << "Fahrstraße"
            << "Zugfahrstr Rücknahme für die eingestellte Zugfahrstr mit:"
            << "Zugfahrstr";
    }
    void releaseAndCancel() {
        QFETCH(Mode, mode);
        QFETCH(QList<int>, clicks);
        QFETCH(QString, caption);
        QFETCH(QString, prompt);
        QFETCH(QString, kind);
        ClickBench bench;
        bench.setMode(mode);
        bench.click(clicks);
        const StrAuflösenForm& form = bench.forms.strAuflösen;
        const QString cell = QString::number(clicks.last());
        QCOMPARE(form.control(QStringLiteral("Startbox")).text, QStringLiteral("Element ") + cell);
        QCOMPARE(form.control(QStringLiteral("Startbox")).tag, cell);
        QCOMPARE(form.caption(), caption);
        QCOMPARE(form.control(QStringLiteral("Start")).caption, prompt);
        QCOMPARE(form.control(QStringLiteral("Start")).tag, kind);
        QVERIFY(bench.prompts.shown.isEmpty());
    }

    void definitionWindowsTakeTheCell_data() {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QList<int>>("clicks");
        QTest::newRow("release contact") << Mode::ReleaseContactDefinition << QList<int>{101};
        QTest::newRow("release contact, last click counts")
            << Mode::ReleaseContactDefinition << QList<int>{101, 2535};
        QTest::newRow("turntable track") << Mode::TurntableTrackDefinition << QList<int>{110};
        QTest::newRow("turntable track on a blank cell")
            << Mode::TurntableTrackDefinition << QList<int>{110, 1207};
    }
    void definitionWindowsTakeTheCell() {
        QFETCH(Mode, mode);
        QFETCH(QList<int>, clicks);
        ClickBench bench;
        bench.setMode(mode);
        bench.click(clicks);
        const bool contacts = mode == Mode::ReleaseContactDefinition;
        const Form& taking =
            contacts ? static_cast<const Form&>(bench.forms.defAutoaufl) : bench.forms.drehscheibe;
        const Form& other =
            contacts ? static_cast<const Form&>(bench.forms.drehscheibe) : bench.forms.defAutoaufl;
        QCOMPARE(taking.control(QStringLiteral("xyEing")).text, QString::number(clicks.last()));
        QVERIFY(other.control(QStringLiteral("xyEing")).text.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAppClickReceivers)
#include "test_app_clickreceivers.moc"
