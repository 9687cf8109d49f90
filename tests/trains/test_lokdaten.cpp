// The template window: what its buttons do to the three lists and to table ZügeLoksWagen, what it
// refuses, and how the menu opens and closes it.
#include <QTemporaryDir>
#include <QtTest>

#include "app/program.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/templatebuilder.h"
#include "support/fakeclock.h"
#include "support/recordingview.h"
#include "support/scriptedprompts.h"
#include "support/tablerows.h"
#include "trains/lokdatenform.h"

using namespace korvat;
using namespace korvat::test;

namespace {

// The table as "Züge|Loks|Geschw|Wagen" lines.
QStringList tableLines(LayoutDatabase& db) {
    QStringList lines;
    for (const Row& row : tableRows(db, tables::ZügeLoksWagen))
        lines << QStringList{row.text(u"Züge"), row.text(u"Loks"), row.text(u"Geschw"),
                             row.text(u"Wagen")}
                     .join(QLatin1Char('|'));
    return lines;
}

bool fillTable(LayoutDatabase& db, const QStringList& lines) {
    if (!db.clear(tables::ZügeLoksWagen))
        return false;
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char('|'));
        Row row = LayoutDatabase::newRow(tables::ZügeLoksWagen);
        row.set(u"Züge", f[0]).set(u"Loks", f[1]).set(u"Geschw", f[2].toInt()).set(u"Wagen", f[3]);
        if (!db.append(row))
            return false;
    }
    return true;
}

// "Name" presses a control, "Name=value" types into a box or picks a list entry.
bool play(Form& form, const QStringList& steps) {
    for (const QString& step : steps) {
        const qsizetype eq = step.indexOf(QLatin1Char('='));
        const bool done = eq < 0 ? form.press(step) : form.set(step.left(eq), step.mid(eq + 1));
        if (!done) {
            qWarning("step refused: %s", qPrintable(step));
            return false;
        }
    }
    return true;
}

// Three locomotives, five train types, two wagon kinds, the list lengths the rewrite must pad.
const QStringList kSmallTable = {"Eilzug (E)|BR 01|130|Silberlinge", "Lokzug|V 200|140|Kesselwagen",
                                 "Ganzzug|BR 50|80|leer", "Wagenzug|leer|0|leer",
                                 "Nahgüterzug|leer|0|leer"};
const QStringList kSmallTypes = {"Eilzug (E)", "Lokzug", "Ganzzug", "Wagenzug", "Nahgüterzug"};

struct Window {
    QTemporaryDir dir;
    LayoutDatabase db;
    ScriptedPrompts prompts;
    LokdatenForm form{db, prompts};

    explicit Window(const QStringList& table) {
        const QString path = dir.filePath(QStringLiteral("vorlagen.MDB"));
        RuntimeError error;
        if (!buildLayoutTemplate(path, &error) || !db.open(path) || !fillTable(db, table))
            qFatal("layout not prepared");
        form.load();
    }
};

}  // namespace

class TestLokdaten : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What the user does, the lists afterwards and the table afterwards. Inserting and deleting
    // wait for "Speichern"; appending is stored at once.
    void editsTheTemplates_data() {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("locos");
        QTest::addColumn<QStringList>("speeds");
        QTest::addColumn<QStringList>("wagons");
        QTest::addColumn<QStringList>("after");
        const QStringList locos = {"BR 01", "V 200", "BR 50"};
        const QStringList speeds = {"130", "140", "80"};
        const QStringList wagons = {"Silberlinge", "Kesselwagen"};

        QTest::newRow("save pads the shorter lists with leer and 0")
            << kSmallTable << QStringList{"Speichern"} << kSmallTypes << locos << speeds << wagons
            << kSmallTable;
        QTest::newRow("save after deleting the middle locomotive")
            << kSmallTable << QStringList{"Lok=V 200", "LokOpt", "Löschen", "Speichern"}
            << kSmallTypes << QStringList{"BR 01", "BR 50"} << QStringList{"130", "80"} << wagons
            << QStringList{"Eilzug (E)|BR 01|130|Silberlinge", "Lokzug|BR 50|80|Kesselwagen",
                           "Ganzzug|leer|0|leer", "Wagenzug|leer|0|leer",
                           "Nahgüterzug|leer|0|leer"};
        QTest::newRow("save after inserting a wagon kind first")
            << kSmallTable
            << QStringList{"Wagen=Silberlinge", "WagenOpt", "Lokbez=Containerwagen", "Einfügen",
                           "Speichern"}
            << kSmallTypes << locos << speeds
            << QStringList{"Containerwagen", "Silberlinge", "Kesselwagen"}
            << QStringList{"Eilzug (E)|BR 01|130|Containerwagen", "Lokzug|V 200|140|Silberlinge",
                           "Ganzzug|BR 50|80|Kesselwagen", "Wagenzug|leer|0|leer",
                           "Nahgüterzug|leer|0|leer"};
        QTest::newRow("save of a list longer than the others adds rows")
            << QStringList{"A|L|1|W"}
            << QStringList{"ZugartOpt", "Lokbez=B", "Einfügen", "ZugartOpt",
                           "Lokbez=C",  "Einfügen", "Speichern"}
            << QStringList{"B", "C", "A"} << QStringList{"L"} << QStringList{"1"}
            << QStringList{"W"} << QStringList{"B|L|1|W", "C|leer|0|leer", "A|leer|0|leer"};

        QTest::newRow("append to a full Loks column adds a row")
            << kSmallTable.mid(0, 3)
            << QStringList{"LokOpt", "Lokbez=BR 218", "Geschw=120", "Anfügen"}
            << kSmallTypes.mid(0, 3) << QStringList{"BR 01", "V 200", "BR 50", "BR 218"}
            << QStringList{"130", "140", "80", "120"} << wagons
            << QStringList{"Eilzug (E)|BR 01|130|Silberlinge", "Lokzug|V 200|140|Kesselwagen",
                           "Ganzzug|BR 50|80|leer", "leer|BR 218|120|leer"};
        QTest::newRow("append fills the first free cell of its column")
            << kSmallTable << QStringList{"WagenOpt", "Lokbez=Kohlewagen", "Anfügen"} << kSmallTypes
            << locos << speeds << QStringList{"Silberlinge", "Kesselwagen", "Kohlewagen"}
            << QStringList{"Eilzug (E)|BR 01|130|Silberlinge", "Lokzug|V 200|140|Kesselwagen",
                           "Ganzzug|BR 50|80|Kohlewagen", "Wagenzug|leer|0|leer",
                           "Nahgüterzug|leer|0|leer"};
        QTest::newRow("append of a locomotive without speed stores 0")
            << kSmallTable << QStringList{"LokOpt", "Lokbez=Köf", "Geschw=", "Anfügen"}
            << kSmallTypes << QStringList{"BR 01", "V 200", "BR 50", "Köf"}
            << QStringList{"130", "140", "80", "0"} << wagons
            << QStringList{"Eilzug (E)|BR 01|130|Silberlinge", "Lokzug|V 200|140|Kesselwagen",
                           "Ganzzug|BR 50|80|leer", "Wagenzug|Köf|0|leer",
                           "Nahgüterzug|leer|0|leer"};
        QTest::newRow("append of a name as long as its column")
            << kSmallTable << QStringList{"LokOpt", "Lokbez=" + QString(40, u'X'), "Anfügen"}
            << kSmallTypes << locos + QStringList{QString(40, u'X')} << speeds + QStringList{"130"}
            << wagons
            << QStringList{"Eilzug (E)|BR 01|130|Silberlinge", "Lokzug|V 200|140|Kesselwagen",
                           "Ganzzug|BR 50|80|leer", "Wagenzug|" + QString(40, u'X') + "|130|leer",
                           "Nahgüterzug|leer|0|leer"};

        QTest::newRow("insert of a locomotive keeps its speed beside it")
            << kSmallTable
            << QStringList{"Lok=V 200", "LokOpt", "Lokbez=E 94", "Geschw=090", "Einfügen"}
            << kSmallTypes << QStringList{"BR 01", "E 94", "V 200", "BR 50"}
            << QStringList{"130", "90", "140", "80"} << wagons << kSmallTable;
        QTest::newRow("nothing chosen: delete does nothing")
            << kSmallTable << QStringList{"Lok=BR 50", "Löschen"} << kSmallTypes << locos << speeds
            << wagons << kSmallTable;
    }
    void editsTheTemplates() {
        QFETCH(QStringList, table);
        QFETCH(QStringList, steps);
        Window w(table);

        QVERIFY(play(w.form, steps));
        QTEST(w.form.zugart(), "types");
        QTEST(w.form.lok(), "locos");
        QTEST(w.form.lokGeschw(), "speeds");
        QTEST(w.form.wagen(), "wagons");
        QTEST(tableLines(w.db), "after");
        QCOMPARE(w.prompts.messages(), QStringList());
    }

    // Deleting several locomotives in a row: every speed stays with its name.
    void deletingKeepsSpeedsWithTheirLocomotives() {
        Window w({"A|L1|10|W", "B|L2|20|leer", "C|L3|30|leer", "D|L4|40|leer"});
        QVERIFY(play(w.form, {"Lok=L2", "LokOpt", "Löschen", "LokOpt", "Löschen"}));
        QCOMPARE(w.form.lok(), (QStringList{"L1", "L4"}));
        QCOMPARE(w.form.lokGeschw(), (QStringList{"10", "40"}));
        QVERIFY(play(w.form, {"Lok=L4", "LokOpt"}));
        QCOMPARE(w.form.control("Geschw").text, QStringLiteral("40"));
        QCOMPARE(w.form.control("Lokbez").text, QStringLiteral("L4"));
    }

    // A name longer than its column, the name of an empty cell, or a speed that is no whole number
    // from 0 to 999 is refused with a message before anything is written; lists and table stay as
    // they were, and the option stays chosen so that the entry can be corrected.
    void refusesBadInput_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString tooLongType = LokdatenForm::tooLongMessage("Zugart", 33);
        const QString tooLongLoco = LokdatenForm::tooLongMessage("Lok", 40);
        const QString tooLongWagon = LokdatenForm::tooLongMessage("Wagenart", 33);
        const QString speed = LokdatenForm::kSpeedRefused;
        QTest::newRow("train type of 34 characters, append")
            << "ZugartOpt" << QString(34, u'Z') << ""
            << "Anfügen" << tooLongType;
        QTest::newRow("train type of 34 characters, insert")
            << "ZugartOpt" << QString(34, u'Z') << ""
            << "Einfügen" << tooLongType;
        QTest::newRow("locomotive of 41 characters") << "LokOpt" << QString(41, u'L') << "100"
                                                     << "Anfügen" << tooLongLoco;
        QTest::newRow("wagon kind of 34 characters") << "WagenOpt" << QString(34, u'W') << ""
                                                     << "Einfügen" << tooLongWagon;
        QTest::newRow("the name of an empty cell") << "WagenOpt"
                                                   << "leer"
                                                   << ""
                                                   << "Anfügen" << LokdatenForm::kReservedRefused;
        QTest::newRow("speed 1000") << "LokOpt"
                                    << "BR 10"
                                    << "1000"
                                    << "Anfügen" << speed;
        QTest::newRow("negative speed") << "LokOpt"
                                        << "BR 10"
                                        << "-5"
                                        << "Anfügen" << speed;
        QTest::newRow("speed with a fraction") << "LokOpt"
                                               << "BR 10"
                                               << "12.5"
                                               << "Einfügen" << speed;
        QTest::newRow("speed in words") << "LokOpt"
                                        << "BR 10"
                                        << "schnell"
                                        << "Einfügen" << speed;
    }
    void refusesBadInput() {
        QFETCH(QString, option);
        QFETCH(QString, name);
        QFETCH(QString, speed);
        QFETCH(QString, button);
        Window w(kSmallTable);
        QStringList steps{option, "Lokbez=" + name};
        if (option == QLatin1String("LokOpt"))
            steps << "Geschw=" + speed;
        QVERIFY(play(w.form, steps << button));

        QFETCH(QString, message);
        QCOMPARE(w.prompts.messages(), QStringList{message});
        QCOMPARE(w.form.zugart(), kSmallTypes);
        QCOMPARE(w.form.lok(), (QStringList{"BR 01", "V 200", "BR 50"}));
        QCOMPARE(w.form.lokGeschw(), (QStringList{"130", "140", "80"}));
        QCOMPARE(w.form.wagen(), (QStringList{"Silberlinge", "Kesselwagen"}));
        QCOMPARE(tableLines(w.db), kSmallTable);
        QVERIFY(w.form.control(option).checked);
    }

    // An append or insert that has nothing to add says why, and changes neither lists nor
    // table. Every operation clears the option, so the second of two appends is the usual case.
    void saysWhyNothingIsAdded_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("wagons");
        const QString noList = LokdatenForm::kNoListChosen;
        const QString noName = LokdatenForm::kNoName;
        const QStringList wagons = {"Silberlinge", "Kesselwagen"};
        QTest::newRow("second append without a new choice")
            << QStringList{"WagenOpt", "Lokbez=Kohlewagen", "Anfügen", "Lokbez=Rungenwagen",
                           "Anfügen"}
            << QStringList{noList} << wagons + QStringList{"Kohlewagen"};
        QTest::newRow("nothing chosen, append and insert")
            << QStringList{"Lok=BR 50", "Einfügen", "Anfügen"} << QStringList{noList, noList}
            << wagons;
        QTest::newRow("append with an empty box")
            << QStringList{"WagenOpt", "Lokbez=", "Anfügen"} << QStringList{noName} << wagons;
        QTest::newRow("insert with an empty box")
            << QStringList{"ZugartOpt", "Lokbez=", "Einfügen", "Speichern"} << QStringList{noName}
            << wagons;
    }
    void saysWhyNothingIsAdded() {
        QFETCH(QStringList, steps);
        Window w(kSmallTable);
        QVERIFY(play(w.form, steps));
        QTEST(w.prompts.messages(), "messages");
        QCOMPARE(w.form.zugart(), kSmallTypes);
        QCOMPARE(w.form.lok(), (QStringList{"BR 01", "V 200", "BR 50"}));
        QTEST(w.form.wagen(), "wagons");
    }

    // After every operation no option is chosen: the next one needs a new choice of list.
    void operationsClearTheChosenList_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("append") << QStringList{"WagenOpt", "Lokbez=X", "Anfügen"};
        QTest::newRow("insert") << QStringList{"ZugartOpt", "Lokbez=X", "Einfügen"};
        QTest::newRow("delete") << QStringList{"LokOpt", "Löschen"};
        QTest::newRow("save") << QStringList{"LokOpt", "Speichern"};
    }
    void operationsClearTheChosenList() {
        QFETCH(QStringList, steps);
        Window w(kSmallTable);
        QVERIFY(play(w.form, steps));
        for (const char* option : {"ZugartOpt", "LokOpt", "WagenOpt"})
            QVERIFY2(!w.form.control(option).checked, option);
        QVERIFY(w.form.control("leer").checked);
    }

    // The speed box belongs to the locomotive list only.
    void speedBoxShowsWithLocomotivesOnly() {
        Window w(kSmallTable);
        QVERIFY(!w.form.control("Geschw").visible);
        QVERIFY(play(w.form, {"LokOpt"}));
        for (const char* name : {"Geschw", "Geschwlabel", "kmhlabel"})
            QVERIFY2(w.form.control(name).visible, name);
        QCOMPARE(w.form.control("Lokbez").text, QStringLiteral("BR 01"));
        QCOMPARE(w.form.control("Geschw").text, QStringLiteral("130"));
        QVERIFY(play(w.form, {"ZugartOpt"}));
        QVERIFY(!w.form.control("Geschw").visible);
        QCOMPARE(w.form.control("Lokbez").text, QStringLiteral("Nahgüterzug"));
    }

    // On opening, train type 5, the first locomotive and wagon kind 6 are selected; a shorter
    // list shows its last entry, an empty one none.
    void preselectsTheStandardEntries_data() {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QStringList>("selected");
        QStringList long6;
        for (int i = 1; i <= 7; ++i) long6 << QStringLiteral("Z%1|L%1|%1|W%1").arg(i);
        QTest::newRow("lists long enough") << long6 << QStringList{"Z5", "L1", "W6"};
        QTest::newRow("shorter lists")
            << kSmallTable << QStringList{"Nahgüterzug", "BR 01", "Kesselwagen"};
        QTest::newRow("empty table") << QStringList{} << QStringList{"", "", ""};
    }
    void preselectsTheStandardEntries() {
        QFETCH(QStringList, table);
        Window w(table);
        QTEST((QStringList{w.form.control("Zugart").text, w.form.control("Lok").text,
                           w.form.control("Wagen").text}),
              "selected");
    }

    // The menu item needs no layout; it closes the train key panel and the throttle first, and
    // the window's "Beenden" and "Abbrechen" close it without writing.
    void menuOpensAndButtonsClose_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Beenden") << "Beenden";
        QTest::newRow("Abbrechen") << "Abbrechen";
    }
    void menuOpensAndButtonsClose() {
        QFETCH(QString, button);
        ScriptedPrompts prompts;
        FakeClock clock;
        MemorySettingsStore settings;
        Program program{prompts, clock, settings};
        RecordingView view;
        program.attachView(&view);
        program.resetForStart();

        QVERIFY(program.menuItems().contains(items::mnuEditLokdefinitionbearbeiten));
        QVERIFY(program.runMenuItem(items::mnuEditLokdefinitionbearbeiten));
        QCOMPARE(view.log, (QStringList{"closePanel", "closeThrottle", "show Lokdaten"}));
        QCOMPARE(program.openForm(LokdatenForm::kWindowName), &program.lokdaten);
        QCOMPARE(program.lokdaten.zugart(), QStringList());
        QCOMPARE(prompts.messages(), QStringList());

        view.log.clear();
        QVERIFY(program.lokdaten.press(button));
        QCOMPARE(view.log, QStringList{"close Lokdaten"});
        QVERIFY(!program.openForm(LokdatenForm::kWindowName));
    }
};

QTEST_GUILESS_MAIN(TestLokdaten)
#include "test_lokdaten.moc"
