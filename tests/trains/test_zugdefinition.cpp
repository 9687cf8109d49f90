// The train definition: which rows of Zugdef the window lists, composing and removing trains,
// what "OK" takes from the entries, and what "Speichern" writes back.
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "base/appstate.h"
#include "layoutfile/layoutdatabase.h"
#include "support/scriptedprompts.h"
#include "support/tablerows.h"
#include "trains/zugdefinitionform.h"

using namespace korvat;
using korvat::test::ScriptedPrompts;

namespace {

// A train row as "ZugArt|LokNr|GleisNr|km_h|Decod|Fahrstufe|Richtung|Bild"; trailing fields
// left out stay Null.
Row zugdefRow(const QString& line) {
    // The k-th piece of the line fills the k-th name here, so "A|Lok 1" sets only ZugArt and LokNr
    // and leaves GleisNr through Bild Null for the form to fill with its defaults.
    static const QStringList fields = {"ZugArt", "LokNr",     "GleisNr",  "km_h",
                                       "Decod",  "Fahrstufe", "Richtung", "Bild"};
    const QStringList values = line.split(QLatin1Char('|'));
    Row row = LayoutDatabase::newRow(tables::Zugdef);
    // Every row gets the same ZugNr, so the tests tell trains apart by their order in the table;
    // savingRenumbersByPosition expects "Zug 1", "Zug 2" only after a save.
    row.set(u"ZugNr", QStringLiteral("Zug 1"));
    for (int k = 0; k < values.size(); ++k) row.set(fields.at(k), values.at(k));
    return row;
}

// Members are built in declaration order, so the temporary folder, state, database and prompts
// exist before the form that holds them, and the form is destroyed first.
struct Layout {
    QTemporaryDir dir;
    AppState state;
    LayoutDatabase db;
    ScriptedPrompts prompts;
    QStringList takenOff;
    // The callback collects the train texts the form reports as taken off the diagram;
    // deletingAStandingTrainAsksFirst compares them with what it expects.
    ZugdefinitionForm form{state, db, prompts,
                           [this](const QStringList& trains) { takenOff += trains; }};

    // Each Layout starts on a fresh database file in its own temporary folder; a failing create or
    // append stops the whole test run through qFatal rather than failing one test.
    explicit Layout(const QStringList& trains = {}, const QString& format = QStringLiteral("D")) {
        const QString path = dir.filePath(QStringLiteral("anlage.MDB"));
        if (!db.create(path))
            qFatal("layout: %s", qPrintable(db.lastError().message()));
        state.Anlagendatei = path;
        // A visible diagram is what lets "Speichern" write; savingNeedsAnOpenLayout clears it to
        // see the save refused.
        state.diagramVisible = true;
        state.setCaptionSuffix(QStringLiteral(" - ") + path);
        state.interface.Formatfeld = format;
        // These lists hold five types, two locomotives and six wagons; setTemplates pads the
        // shorter ones, and tellsWhenNoTrainIsDefined expects "Eilzug (E)", "BR 01" and
        // "Eilzugwagen" selected from them.
        setTemplates({"Güterzug", "Nahverkehrszug", "Personenzug", "Schnellzug", "Eilzug (E)"},
                     {"BR 01|130", "V 200|140"},
                     {"Kesselwagen", "Silberlinge", "Rungenwagen", "Umbauwagen", "Donnerbüchsen",
                      "Eilzugwagen"});
        QList<Row> rows;
        for (const QString& line : trains) rows << zugdefRow(line);
        if (!db.append(rows))
            qFatal("trains: %s", qPrintable(db.lastError().message()));
    }

    void setTemplates(const QStringList& types, const QStringList& locos,
                      const QStringList& wagons) {
        // Clearing first makes a second call replace the templates instead of adding to them,
        // which the length and locomotive tests rely on when they reload the form.
        db.clear(tables::ZügeLoksWagen);
        QList<Row> rows;
        // One row per index up to the longest list: for the constructor's lists that is max(5, 2,
        // 6) = 6 rows, and row 6 gets type "leer", locomotive "leer" with speed 0, and wagon
        // "Eilzugwagen".
        const qsizetype n = qMax(types.size(), qMax(locos.size(), wagons.size()));
        for (qsizetype i = 0; i < n; ++i) {
            Row row = LayoutDatabase::newRow(tables::ZügeLoksWagen);
            // A locomotive template is "name|speed", e.g. "BR 01|130" gives Loks "BR 01" and
            // Geschw 130; a missing one falls back to "leer|0".
            const QStringList loco = locos.value(i, "leer|0").split(QLatin1Char('|'));
            row.set(u"Züge", types.value(i, "leer"))
                .set(u"Loks", loco.at(0))
                .set(u"Geschw", loco.at(1).toInt())
                .set(u"Wagen", wagons.value(i, "leer"));
            rows << row;
        }
        if (!db.append(rows))
            qFatal("templates: %s", qPrintable(db.lastError().message()));
    }

    // The entries of the named control's list, as the form holds them, which may differ from the
    // table until "Speichern".
    QStringList items(const QString& list) const { return form.control(list).items; }
    // Every train list side by side, one line per train.
    QStringList trains() const {
        QStringList lines;
        for (int i = 0; i < form.trainCount(); ++i) {
            QStringList values;
            // Columns follow kTrainLists, not the row format: the row "B|Lok 2|Gleis Nr.
            // 4|80|7|14|1|…" shows as "B|Gleis Nr. 4|Lok 2|80|14|7|1|…", track before locomotive
            // and speed steps before decoder. Each list needs at least trainCount entries.
            for (const QString& list : ZugdefinitionForm::kTrainLists) values << items(list).at(i);
            lines << values.join(QLatin1Char('|'));
        }
        return lines;
    }
    // Every row of Zugdef in field order.
    QStringList table() {
        QStringList lines;
        for (const Row& row : tableRows(db, tables::Zugdef)) {
            QStringList values;
            // Null is written as "\N" so a field never set can be told apart from one holding an
            // empty string or a space.
            for (const QVariant& value : row.values())
                values << (value.isNull() ? QStringLiteral("\\N") : value.toString());
            lines << values.join(QLatin1Char('|'));
        }
        return lines;
    }
    // Puts trains on the layout: one `Gleisbild` row per "xyIndex|Art|ArtNr|ZugBelegung".
    void addCells(const QStringList& cells) {
        QList<Row> rows;
        for (const QString& cell : cells) {
            const QStringList fields = cell.split(QLatin1Char('|'));
            Row row = LayoutDatabase::newRow(tables::Gleisbild);
            // Every cell is put on picture 1 with a single space as signal occupancy; only
            // position, kind, number and the train text vary, and a train text of " " stands for a
            // free cell.
            row.set(u"xyIndex", fields.at(0).toInt()).set(u"Bildnr", 1).set(u"Art", fields.at(1));
            row.set(u"ArtNr", fields.at(2).toInt()).set(u"SigBelegung", QStringLiteral(" "));
            row.set(u"ZugBelegung", fields.at(3));
            rows << row;
        }
        if (!db.append(rows))
            qFatal("cells: %s", qPrintable(db.lastError().message()));
    }
    // `ZugBelegung` of every cell, in table order.
    QStringList occupancy() {
        QStringList trains;
        // Table order matters, since the tests compare this list element by element with the cells
        // they added.
        for (const Row& row : tableRows(db, tables::Gleisbild)) trains << row.text(u"ZugBelegung");
        return trains;
    }
    QStringList tableTrains() {
        QStringList trains;
        // Example: "B, V 60, W@Abstellgleis Nr. 1"; a train standing on no track shows as "…@ ".
        for (const Row& row : tableRows(db, tables::Zugdef))
            trains << row.text(u"ZugArt") + QLatin1Char('@') + row.text(u"GleisNr");
        return trains;
    }
    // Selects train i, types the entries and presses "OK".
    void confirm(int i, const QString& decoder, const QString& direction = QStringLiteral("0")) {
        // A failed QVERIFY here returns from this helper only; QtTest still marks the calling test
        // as failed, but its remaining lines run.
        form.selectTrain(i);
        QVERIFY(form.set(QStringLiteral("DecNr"), decoder));
        QVERIFY(form.set(QStringLiteral("LRRi"), direction));
        QVERIFY(form.press(QStringLiteral("OK")));
    }
};

// The picture the form fills into an empty Bild field.
const QString kDefault = ZugdefinitionForm::kDefaultPicture;

}  // namespace

// Each private slot is one test; a slot ending in _data fills the table of rows that QFETCH reads
// in the slot of the same name without it.
class ZugdefinitionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The station's rule decides; the window shows the hint for the number selected or typed.
    void addressFormHintFollowsTheDecoder() {
        // Decoders 110 and 30 lie on either side of the 100 to 127 range the check below accepts.
        Layout layout({"Eilzug (E), BR 01, Eilzugwagen|Lok 1|2|130|110|28",
                       "Güterzug, V 200, Kesselwagen|Lok 2|3|140|30|28"});
        layout.form.load();
        const Control& hint = layout.form.control(QStringLiteral("DecoderHinweis"));
        layout.form.selectTrain(0);
        QVERIFY(!hint.visible);  // no station told the window its rule
        // The check is asked anew on each selection or typed number, so train 0 is selected again
        // after installing it; 127 is the last accepted value and 128 the first refused.
        layout.form.setAddressFormCheck(
            [](int decoder) { return decoder >= 100 && decoder < 128; });
        layout.form.selectTrain(0);
        QVERIFY(hint.visible);
        QCOMPARE(hint.caption, ZugdefinitionForm::kAddressFormHint.arg(110));
        layout.form.selectTrain(1);
        QVERIFY(!hint.visible);
        QVERIFY(layout.form.set(QStringLiteral("DecNr"), QStringLiteral("127")));
        QVERIFY(hint.visible);
        QCOMPARE(hint.caption, ZugdefinitionForm::kAddressFormHint.arg(127));
        QVERIFY(layout.form.set(QStringLiteral("DecNr"), QStringLiteral("128")));
        QVERIFY(!hint.visible);
    }
    void listsTheTrainsWhoseLocomotiveNumbersRise_data() {
        // The rows supplied here are "ZugArt|LokNr" lines; listed is what Gesamtzug must show,
        // e.g. in "out of order" B with "Lok 1" after A's "Lok 2" is left out while C with "Lok 3"
        // follows A.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("in order") << QStringList{"A|Lok 1", "B|Lok 2", "C|Lok 3"}
                                  << QStringList{"A", "B", "C"};
        // The train marked "ohne Lok" is left out without using up number 2, so C with "Lok 2" is
        // still listed.
        QTest::newRow("without a locomotive")
            << QStringList{"A|Lok 1", "Rangierzug, ohne Lok, Wagen|Lok 2", "C|Lok 2"}
            << QStringList{"A", "C"};
        QTest::newRow("repeated number")
            << QStringList{"A|Lok 1", "B|Lok 1", "C|Lok 2"} << QStringList{"A", "C"};
        QTest::newRow("out of order")
            << QStringList{"A|Lok 2", "B|Lok 1", "C|Lok 3"} << QStringList{"A", "C"};
        QTest::newRow("two digits")
            << QStringList{"A|Lok 1", "B|Lok 10", "C|Lok 11"} << QStringList{"A", "B", "C"};
        QTest::newRow("hundred reads as 00")
            << QStringList{"A|Lok 1", "B|Lok100"} << QStringList{"A"};
        QTest::newRow("a z counts with the length")
            << QStringList{"A|Lokz", "B|Lokz5", "C|z"} << QStringList{"A", "B"};
    }
    void listsTheTrainsWhoseLocomotiveNumbersRise() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, listed);
        Layout layout(rows);
        layout.form.load();
        QCOMPARE(layout.items("Gesamtzug"), listed);
        // Leaving trains out happens without telling the user anything.
        QVERIFY(layout.prompts.messages().isEmpty());
    }

    void fillsEmptyFieldsWithDefaults() {
        // A gets every default (track " ", speed 60, 28 steps, decoder 3, direction 0, default
        // picture); B's filled fields show unchanged.
        Layout layout({"A|Lok 1", "B|Lok 2|Gleis Nr. 4|80|7|14|1|D:\\lok.bmp"});
        layout.form.load();
        QCOMPARE(layout.trains(), QStringList({"A| |Lok 1|60|28|3|0|" + kDefault,
                                               "B|Gleis Nr. 4|Lok 2|80|14|7|1|D:\\lok.bmp"}));
    }

    // With an empty Zugdef the form shows kNoTrains once and still offers the templates.
    void tellsWhenNoTrainIsDefined() {
        Layout layout;
        layout.form.load();
        QCOMPARE(layout.prompts.messages(), QStringList{ZugdefinitionForm::kNoTrains});
        // The templates are there to compose the first train.
        QCOMPARE(layout.form.control("Zugart").text, QStringLiteral("Eilzug (E)"));
        QCOMPARE(layout.form.control("Lok").text, QStringLiteral("BR 01"));
        QCOMPARE(layout.form.control("Wagen").text, QStringLiteral("Eilzugwagen"));
    }

    void appendsInsertsAndDeletesInEveryList() {
        Layout layout({"A|Lok 1", "B|Lok 2"});
        layout.form.load();
        QVERIFY(layout.form.set("Lok", "V 200"));
        QVERIFY(layout.form.press("Anfügen"));
        // An added train is the selected type, locomotive and wagon joined by ", ", an empty
        // locomotive number and the speed of its locomotive template, 140 for "V 200".
        const QString added = "Eilzug (E), V 200, Eilzugwagen| ||140|28|3|0|" + kDefault;
        QCOMPARE(layout.trains().value(2), added);

        // Without a selection nothing is inserted.
        QVERIFY(layout.form.press("Einfügen"));
        QCOMPARE(layout.form.trainCount(), 3);

        // Selecting by text in Gesamtzug makes B the selected train, index 1, so the next
        // "Einfügen" goes before it.
        QVERIFY(layout.form.set("Gesamtzug", "B"));
        QCOMPARE(layout.form.selectedTrain(), 1);
        QVERIFY(layout.form.set("Lok", "BR 01"));
        QVERIFY(layout.form.press("Einfügen"));
        QCOMPARE(layout.items("Gesamtzug"), QStringList({"A", "Eilzug (E), BR 01, Eilzugwagen", "B",
                                                         "Eilzug (E), V 200, Eilzugwagen"}));
        // The inserted train takes 130 from "BR 01" in the same place in the speed list, so every
        // list moves together.
        QCOMPARE(layout.items("LokGeschw2"), QStringList({"60", "130", "60", "140"}));
        // The selection stays on the train it was on.
        QCOMPARE(layout.form.control("Gesamtzug").text, QStringLiteral("B"));

        // The selection stayed on B, so "Löschen" removes B and keeps the two added trains.
        QVERIFY(layout.form.press("Löschen"));
        QCOMPARE(layout.trains(),
                 QStringList({"A| |Lok 1|60|28|3|0|" + kDefault,
                              "Eilzug (E), BR 01, Eilzugwagen| ||130|28|3|0|" + kDefault, added}));
        // Nothing reaches the table before "Speichern".
        QCOMPARE(tableRowCount(layout.db, tables::Zugdef), 2);
    }

    void okStoresTheSpeedSteps_data() {
        // format sets Formatfeld, saved is the stored Fahrstufe, shown the one option expected
        // checked on selection, stored what the list holds after "OK".
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("14 steps") << "D"
                                  << "14"
                                  << "Fahrstufe2"
                                  << "14";
        QTest::newRow("128 steps") << "R"
                                   << "128"
                                   << "Fahrstufe3"
                                   << "128";
        // 27 steps select the 28-step option and are stored as 28.
        QTest::newRow("27 steps become 28") << "D"
                                            << "27"
                                            << "Fahrstufe1"
                                            << "28";
        QTest::newRow("28 steps") << "D"
                                  << "28"
                                  << "Fahrstufe1"
                                  << "28";
        // With format "M" the form stores 14 whatever option the saved value checked.
        QTest::newRow("Motorola takes 14 from 28") << "M"
                                                   << "28"
                                                   << "Fahrstufe1"
                                                   << "14";
        QTest::newRow("Motorola takes 14 from 128") << "M"
                                                    << "128"
                                                    << "Fahrstufe3"
                                                    << "14";
    }
    void okStoresTheSpeedSteps() {
        QFETCH(QString, format);
        QFETCH(QString, saved);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        // The row gives decoder 3, the speed steps under test and direction 0.
        Layout layout({"A|Lok 1| |60|3|" + saved + "|0"}, format);
        layout.form.load();
        layout.form.selectTrain(0);
        // Exactly one of the speed-step options is checked, the one named by shown.
        for (const QString& option : ZugdefinitionForm::kSpeedSteps)
            QCOMPARE(layout.form.control(option).checked, option == shown);
        layout.confirm(0, "3");
        QCOMPARE(layout.items("Fahrstufen"), QStringList{stored});
    }

    void okStoresDecoderAndDirection_data() {
        QTest::addColumn<QString>("decoder");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("line");
        // Only "1" gives direction 1; "2" and any text give 0, and the decoder is taken with its
        // spaces trimmed, " 42 " becoming 42.
        QTest::newRow("right") << "17"
                               << "1"
                               << "A| |Lok 1|60|28|17|1|" + kDefault;
        // 9999 is accepted; the refusal test shows 10000 is not.
        QTest::newRow("left") << "9999"
                              << "0"
                              << "A| |Lok 1|60|28|9999|0|" + kDefault;
        QTest::newRow("2 is left") << "1"
                                   << "2"
                                   << "A| |Lok 1|60|28|1|0|" + kDefault;
        QTest::newRow("text is left") << " 42 "
                                      << "rechts"
                                      << "A| |Lok 1|60|28|42|0|" + kDefault;
    }
    void okStoresDecoderAndDirection() {
        QFETCH(QString, decoder);
        QFETCH(QString, direction);
        QFETCH(QString, line);
        Layout layout({"A|Lok 1"});
        layout.form.load();
        layout.confirm(0, decoder, direction);
        QCOMPARE(layout.trains(), QStringList{line});
        QVERIFY(layout.prompts.messages().isEmpty());
    }

    void okTakesAReadablePicture_data() {
        QTest::addColumn<QString>("format");
        // Both formats are written as real 4 by 4 images so the form can read them.
        QTest::newRow("BMP") << "BMP";
        QTest::newRow("PNG") << "PNG";
    }
    void okTakesAReadablePicture() {
        QFETCH(QString, format);
        Layout layout({"A|Lok 1"});
        const QString path = layout.dir.filePath("lok." + format);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path, qPrintable(format)));
        layout.form.load();
        // With "DecoderCheck1" pressed, "OK" asks for a picture through an open dialog; the
        // scripted prompts answer with the next queued file name.
        QVERIFY(layout.form.press("DecoderCheck1"));
        layout.prompts.fileNames << path;
        layout.confirm(0, "5");
        QCOMPARE(layout.items("Bilder"), QStringList{path});
        const auto& dialog = layout.prompts.shown.last();
        QCOMPARE(dialog.kind, QStringLiteral("open"));
        QCOMPARE(dialog.title, QStringLiteral("Öffnen"));

        // A cancelled dialog keeps the picture and still takes the rest.
        layout.confirm(0, "6");
        // No file name is queued for this second "OK", so the dialog returns nothing; the old
        // picture stays while decoder 6 is taken.
        QCOMPARE(layout.items("Bilder"), QStringList{path});
        QCOMPARE(layout.items("Decoder"), QStringList{"6"});
    }

    void refusesBadEntriesLeavingTheListsAlone_data() {
        QTest::addColumn<QString>("decoder");
        QTest::addColumn<QString>("picture");  // a file in the layout's folder, "" for none
        QTest::addColumn<QString>("message");
        // Every decoder case expects kBadDecoder: 0, 10000, text, a fraction and an empty entry
        // are all outside whole numbers 1 to 9999.
        const QString bad = ZugdefinitionForm::kBadDecoder;
        QTest::newRow("decoder 0") << "0"
                                   << "" << bad;
        QTest::newRow("decoder 10000") << "10000"
                                       << "" << bad;
        QTest::newRow("decoder abc") << "abc"
                                     << "" << bad;
        QTest::newRow("decoder 3.5") << "3.5"
                                     << "" << bad;
        QTest::newRow("decoder empty") << ""
                                       << "" << bad;
        QTest::newRow("unreadable picture") << "5"
                                            << "kaputt.PNG"
                                            << "kann nicht gelesen werden";
        // A 124-character file name in the temporary folder gives a path too long for the field,
        // and the form answers with kPathTooLong.
        QTest::newRow("picture path too long")
            << "5" << QString(120, QLatin1Char('b')) + ".BMP" << ZugdefinitionForm::kPathTooLong;
    }
    void refusesBadEntriesLeavingTheListsAlone() {
        QFETCH(QString, decoder);
        QFETCH(QString, picture);
        QFETCH(QString, message);
        Layout layout({"A|Lok 1| |60|3|14|1", "B|Lok 2"});
        layout.form.load();
        const QStringList before = layout.trains();
        if (!picture.isEmpty()) {
            const QString path = layout.dir.filePath(picture);
            QFile file(path);
            // Only short names are written as files holding plain text; the long name is never
            // created, so its message can come only from the path length.
            if (picture.size() < 100) {
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("kein Bild");
                file.close();
            }
            QVERIFY(layout.form.press("DecoderCheck1"));
            layout.prompts.fileNames << path;
        }
        layout.confirm(0, decoder, "0");
        // A refused "OK" leaves every list as it was and shows exactly one message.
        QCOMPARE(layout.trains(), before);
        QCOMPARE(layout.prompts.messages().size(), 1);
        QVERIFY2(layout.prompts.messages().first().contains(message),
                 qPrintable(layout.prompts.messages().first()));
    }

    void refusesATrainTextLongerThanItsField() {
        Layout layout({"A|Lok 1"});
        // Joined with ", " as the added train in appendsInsertsAndDeletesInEveryList is, 33 + 2 +
        // 40 + 2 + 33 = 110 characters exceed the field; both "Anfügen" and "Einfügen" refuse with
        // kTextTooLong.
        layout.setTemplates({"a", "b", "c", "d", QString(33, QLatin1Char('Z'))},
                            {QString(40, QLatin1Char('L')) + "|90"},
                            {"a", "b", "c", "d", "e", QString(33, QLatin1Char('W'))});
        layout.form.load();
        layout.form.selectTrain(0);
        const QStringList before = layout.trains();
        QVERIFY(layout.form.press("Anfügen"));
        QVERIFY(layout.form.press("Einfügen"));
        QCOMPARE(layout.trains(), before);
        QCOMPARE(layout.prompts.messages(),
                 QStringList({ZugdefinitionForm::kTextTooLong, ZugdefinitionForm::kTextTooLong}));
        // 100 characters still fit.
        layout.setTemplates({"a", "b", "c", "d", QString(29, QLatin1Char('Z'))},
                            {QString(40, QLatin1Char('L')) + "|90"},
                            {"a", "b", "c", "d", "e", QString(27, QLatin1Char('W'))});
        layout.form.load();
        QVERIFY(layout.form.press("Anfügen"));
        // The shorter templates give 29 + 2 + 40 + 2 + 27 = 100 characters, which the field still
        // takes and the save writes as a second row.
        QCOMPARE(layout.items("Gesamtzug").last().size(), 100);
        QVERIFY(layout.form.press("Speichern"));
        QCOMPARE(tableRowCount(layout.db, tables::Zugdef), 2);
    }

    // Without a locomotive template a train would be composed without its locomotive; the
    // window says where locomotives are made, in the list's place and when asked to add.
    void refusesATrainWithoutLocomotive() {
        // Without a locomotive template the Lok list is hidden and LokHinweis shows in its place.
        Layout layout({"A|Lok 1"});
        layout.setTemplates({"Schnellzug (D-Zug)"}, {}, {"Schnellzugwagen"});
        layout.form.load();
        QVERIFY(!layout.form.control("Lok").visible);
        QVERIFY(layout.form.control("LokHinweis").visible);
        layout.form.selectTrain(0);
        const QStringList before = layout.trains();
        QVERIFY(layout.form.press("Anfügen"));
        QVERIFY(layout.form.press("Einfügen"));
        QCOMPARE(layout.trains(), before);
        QCOMPARE(layout.prompts.messages(),
                 QStringList({ZugdefinitionForm::kNoLocomotive, ZugdefinitionForm::kNoLocomotive}));

        // With one locomotive template back, the list returns, the hint hides and a train can be
        // added.
        layout.setTemplates({"Schnellzug (D-Zug)"}, {"BR 01|130"}, {"Schnellzugwagen"});
        layout.form.load();
        QVERIFY(layout.form.control("Lok").visible);
        QVERIFY(!layout.form.control("LokHinweis").visible);
        QVERIFY(layout.form.press("Anfügen"));
        QCOMPARE(layout.form.trainCount(), 2);
    }

    // A train on a track goes only after the user agreed; its cells on the layout are freed
    // with the save, other trains' cells stay as they are.
    void deletingAStandingTrainAsksFirst_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("tracks");  // named in the question; empty: no question
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("occupancy");
        // Train A stands on no named track but fills cells 305 and 306, both on "überwachtes
        // Gleis" 3, which the question names once as "überwachtes Gleis Nr. 3"; B stands on
        // "Abstellgleis Nr. 1" and fills cell 410. In the last case both trains have A's text, so
        // after deleting the first its cells stay filled and the diagram is not told.
        const QStringList standing = {"A, BR 24, W|Lok 1| |60|3",
                                      "B, V 60, W|Lok 2|Abstellgleis Nr. 1|60|4"};
        const QStringList cells = {"305|überwachtes Gleis|3|A, BR 24, W",
                                   "306|überwachtes Gleis|3|A, BR 24, W",
                                   "410|Abstellgleis|1|B, V 60, W", "411|Abstellgleis|2| "};
        // Agreeing frees both A cells to " " with the save; B's cell and the free cell 411 stay.
        QTest::newRow("on the layout, yes") << standing << cells << "überwachtes Gleis Nr. 3"
                                            << true << QStringList{"B, V 60, W@Abstellgleis Nr. 1"}
                                            << QStringList{" ", " ", "B, V 60, W", " "};
        QTest::newRow("on the layout, no")
            << standing << cells << "überwachtes Gleis Nr. 3" << false
            << QStringList{"A, BR 24, W@ ", "B, V 60, W@Abstellgleis Nr. 1"}
            << QStringList{"A, BR 24, W", "A, BR 24, W", "B, V 60, W", " "};
        QTest::newRow("standard track only")
            << QStringList{"B, V 60, W|Lok 1|Abstellgleis Nr. 4", "A, BR 24, W|Lok 2| "}
            << QStringList{"305|überwachtes Gleis|3|A, BR 24, W"} << "Abstellgleis Nr. 4" << true
            << QStringList{"A, BR 24, W@ "} << QStringList{"A, BR 24, W"};
        // A train's own track and the tracks its cells lie on are joined with " und "; only cell
        // 410 of B is freed and A's cells stay.
        QTest::newRow("standard track and the layout")
            << QStringList{"B, V 60, W|Lok 1|Abstellgleis Nr. 4", "A, BR 24, W|Lok 2| "} << cells
            << "Abstellgleis Nr. 4 und Abstellgleis Nr. 1" << true << QStringList{"A, BR 24, W@ "}
            << QStringList{"A, BR 24, W", "A, BR 24, W", " ", " "};
        // A train on no track and in no cell goes without a question.
        QTest::newRow("on no track")
            << QStringList{"C, BR 01, W|Lok 1| ", "B, V 60, W|Lok 2|Abstellgleis Nr. 1"} << cells
            << "" << true << QStringList{"B, V 60, W@Abstellgleis Nr. 1"}
            << QStringList{"A, BR 24, W", "A, BR 24, W", "B, V 60, W", " "};
        // The layout names trains by their text: the twin still stands there.
        QTest::newRow("a twin of the same text stays")
            << QStringList{"A, BR 24, W|Lok 1| ", "A, BR 24, W|Lok 2| "} << cells
            << "überwachtes Gleis Nr. 3" << true << QStringList{"A, BR 24, W@ "}
            << QStringList{"A, BR 24, W", "A, BR 24, W", "B, V 60, W", " "};
    }
    void deletingAStandingTrainAsksFirst() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, cells);
        QFETCH(QString, tracks);
        QFETCH(bool, yes);
        Layout layout(rows);
        layout.addCells(cells);
        layout.form.load();
        const QString train = layout.items("Gesamtzug").first();
        // An answer is queued only where a question is expected, so an unexpected question finds
        // no scripted answer.
        if (!tracks.isEmpty())
            layout.prompts.yesNoAnswers.enqueue(yes);
        layout.form.selectTrain(0);
        QVERIFY(layout.form.press("Löschen"));
        QStringList asked;
        // Every yes/no question must default to No, so a user pressing Enter keeps the train.
        for (const auto& shown : layout.prompts.shown) {
            if (shown.kind == u"yesno") {
                asked << shown.text;
                QCOMPARE(shown.defaultAnswer, Answer::No);
            }
        }
        QCOMPARE(asked, tracks.isEmpty() ? QStringList()
                                         : QStringList{ZugdefinitionForm::kDeleteStandingTrain.arg(
                                               train, tracks)});
        QCOMPARE(layout.form.trainCount(), yes ? 1 : 2);
        // Nothing changes on the layout before the save.
        QCOMPARE(tableRowCount(layout.db, tables::Zugdef), 2);
        // Before the save each cell still holds its original train text: the greedy pattern drops
        // everything up to the last "|", turning "305|überwachtes Gleis|3|A, BR 24, W" into "A, BR
        // 24, W".
        QCOMPARE(layout.occupancy(),
                 QStringList(cells).replaceInStrings(QRegularExpression("^.*\\|"), QString()));

        QVERIFY(layout.form.press("Speichern"));
        QTEST(layout.tableTrains(), "saved");
        QTEST(layout.occupancy(), "occupancy");
        QVERIFY(layout.prompts.messages().isEmpty());
        // The diagram is told about a deleted standing train once none of its text is left.
        const bool gone =
            !tracks.isEmpty() && yes && !layout.form.control("Gesamtzug").items.contains(train);
        QCOMPARE(layout.takenOff, gone ? QStringList{train} : QStringList());
    }

    // The cells are freed with the rewrite of the trains or not at all; a deletion that was not
    // saved frees nothing.
    void freeingTheTrackBelongsToTheSave_data() {
        QTest::addColumn<bool>("failingSave");
        // failingSave makes the save fail while writing cells; reopened reloads the form after the
        // deletion.
        QTest::addColumn<bool>("reopened");
        QTest::newRow("the save fails") << true << false;
        QTest::newRow("the window was left and opened again") << false << true;
    }
    void freeingTheTrackBelongsToTheSave() {
        QFETCH(bool, failingSave);
        QFETCH(bool, reopened);
        Layout layout({"A, BR 24, W|Lok 1| |60|3", "B, V 60, W|Lok 2| |60|4"});
        layout.addCells({"305|überwachtes Gleis|3|A, BR 24, W"});
        layout.form.load();
        layout.prompts.yesNoAnswers.enqueue(true);
        layout.form.selectTrain(0);
        QVERIFY(layout.form.press("Löschen"));
        if (failingSave) {
            // The trigger makes any UPDATE of Gleisbild abort, so freeing the cell fails during
            // the save.
            QSqlQuery query(layout.db.connection());
            QVERIFY2(query.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Gleisbild "
                                "BEGIN SELECT RAISE(ABORT, 'voll'); END"),
                     qPrintable(query.lastError().text()));
        }
        // Loading again drops the unsaved deletion, so the save writes both trains and frees
        // nothing.
        if (reopened)
            layout.form.load();
        QVERIFY(layout.form.press("Speichern"));
        // A failing save shows exactly one message, titled "Laufzeitfehler".
        QCOMPARE(layout.prompts.messages().size(), failingSave ? 1 : 0);
        if (failingSave) {
            QCOMPARE(layout.prompts.shown.last().title, QStringLiteral("Laufzeitfehler"));
            // Both trains are still in Zugdef, so the failed cell update also leaves the rewrite
            // of the trains undone.
            QCOMPARE(layout.tableTrains(), QStringList({"A, BR 24, W@ ", "B, V 60, W@ "}));
        }
        // In both cases A's cell keeps its train text.
        QCOMPARE(layout.occupancy(), QStringList{"A, BR 24, W"});
    }

    void savingRenumbersByPosition() {
        // D has no locomotive and is not listed by the form, so it is not written back either.
        Layout layout({"A|Lok 1|Gleis Nr. 1|60|3|28|0|x.bmp", "B|Lok 2| |80|4|14|1|y.bmp",
                       "C|Lok 3|Gleis Nr. 3|90|5|128|1|z.bmp", "D, ohne Lok, E|Lok 4"});
        layout.form.load();
        layout.form.selectTrain(1);
        QVERIFY(layout.form.press("Löschen"));
        QVERIFY(layout.form.press("Speichern"));
        // After deleting B, the save renumbers the remaining trains by position: C becomes "Zug 2"
        // with LokNr "Lok 2" and keeps its other fields; the columns are in table order, not list
        // order.
        QCOMPARE(layout.table(), QStringList({"Zug 1|A|Gleis Nr. 1|60|3|Lok 1|28|0|x.bmp",
                                              "Zug 2|C|Gleis Nr. 3|90|5|Lok 2|128|1|z.bmp"}));
        QCOMPARE(layout.items("Loks"), QStringList({"Lok 1", "Lok 2"}));
        QVERIFY(layout.prompts.messages().isEmpty());
    }

    void warnsOnceOfDuplicateDecodersAndStillSaves() {
        // A and B take the default decoder 3 and the added train also gets 3, so three trains
        // share one decoder while C has 7.
        Layout layout({"A|Lok 1", "B|Lok 2", "C|Lok 3|x|60|7"});
        layout.form.load();
        QVERIFY(layout.form.press("Anfügen"));
        QVERIFY(layout.form.press("Speichern"));
        // Three trains sharing decoder 3 still give a single warning, and all four rows are
        // written.
        QCOMPARE(layout.prompts.messages(), QStringList{ZugdefinitionForm::kDuplicateDecoder});
        QCOMPARE(layout.prompts.shown.last().icon, MessageIcon::Warning);
        QCOMPARE(tableRowCount(layout.db, tables::Zugdef), 4);

        layout.prompts.shown.clear();
        layout.confirm(0, "1");
        layout.confirm(1, "2");
        // "0004" is stored as 4, so the four decoders 1, 2, 7 and 4 are all different and the
        // second save shows nothing.
        layout.confirm(3, "0004");
        QVERIFY(layout.form.press("Speichern"));
        QVERIFY(layout.prompts.messages().isEmpty());
        QCOMPARE(layout.items("Decoder"), QStringList({"1", "2", "7", "4"}));
    }

    void savingNeedsAnOpenLayout() {
        Layout layout({"A|Lok 1"});
        layout.form.load();
        // With the diagram hidden the save shows a message, asks for the window to close once and
        // writes nothing, so the added train never reaches the table.
        layout.state.diagramVisible = false;
        QSignalSpy closing(&layout.form, &Form::closeRequested);
        QVERIFY(layout.form.press("Anfügen"));
        QVERIFY(layout.form.press("Speichern"));
        QCOMPARE(layout.prompts.messages(),
                 QStringList{"Bitte erst eine Anlagendatei laden, dann 'Zugdefinition' neu "
                             "starten!"});
        QCOMPARE(closing.count(), 1);
        QCOMPARE(tableRowCount(layout.db, tables::Zugdef), 1);
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application; the moc file is included because
// ZugdefinitionTest declares Q_OBJECT inside this source file.
QTEST_GUILESS_MAIN(ZugdefinitionTest)
#include "test_zugdefinition.moc"
