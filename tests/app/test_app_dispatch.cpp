/*
 * Tests that the toolbar maps its button keys to menu items and that the click dispatcher hands a
 * cell click to one mode chosen by priority. The toolbar tests check the full key order, map
 * sample keys to menu items and tool tips, and show that key lookup is exact. The dispatcher tests
 * set menu marks, give every mode a receiver that records its calls, dispatch a cell number, and
 * compare which mode decided with what the receivers got. A last test shows that a set mark
 * decides even when its mode has no receiver.
 */
#include <QtTest>

#include "app/clickdispatcher.h"
#include "app/toolbarkeys.h"
#include "base/menuitems.h"
#include "base/menumarks.h"

using namespace korvat;

class TestAppDispatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toolbarOrder() {
        QStringList keys;
        for (const ToolbarButton& button : toolbarButtons()) keys << button.key;
        // The expected keys are split on single blanks, so no key may contain a blank, and the
        // order of the list is part of what is compared.
        QCOMPARE(keys, QString::fromUtf8(
                           "Neu Öffnen Speichern Drucken Editor Beenden Gleisbelegung "
                           "Standardgleisbelegung Zugdefinition Lokdefinition INOUTDef "
                           "AnzStandGleisbel Zeitanzeige Anfangsgleisbelegung FahrstrBilden "
                           "FahrstrAuflösen FahrstrRücknehmen RawegBilden RawegAuflösen "
                           "RawegRücknehmen NothaltSig HaltZug Allesaus Allesein Einzelstellung "
                           "AutoAuflösung Modellzeit BahnSound Direkthilfe")
                           .split(QLatin1Char(' ')));
        // Every button's item must exist as a menu entry; the failure message names the item that
        // is missing.
        for (const ToolbarButton& button : toolbarButtons())
            QVERIFY2(menuEntry(button.item), qPrintable(button.item));
    }

    void toolbarKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("toolTip");
        // The rows cover the first and last buttons, a key with an umlaut, an empty tool tip, and
        // keys whose item names differ from the key.
        QTest::newRow("first") << "Neu" << items::mnuFileNew << "neue Datei ";
        QTest::newRow("umlaut") << "Öffnen" << items::mnuFileOpen << "Datei öffnen";
        QTest::newRow("no tool tip") << "Drucken" << items::mnuFilePrintGleisbild << "";
        // The tool tip is compared character for character, so this row fixes its spelling exactly
        // as it stands.
        QTest::newRow("typo kept")
            << "Editor" << items::mnuEditEditor << "Gleisbid-Editor bearbeiten";
        // The key Beenden maps to the editor's end item, mnuEditEditorbeenden, and not to any file
        // item.
        QTest::newRow("Beenden ends the editor, not the program")
            << "Beenden" << items::mnuEditEditorbeenden << "Gleisbild-Editor beenden";
        QTest::newRow("Gleisbelegung is the current occupancy editor")
            << "Gleisbelegung" << items::mnuEditaktuelleGleisbelegung
            << "Gleisbelegung erstellen/bearbeiten";
        QTest::newRow("Standardgleisbelegung")
            << "Standardgleisbelegung" << items::mnuEditStandardgleisbelegung
            << "Standardgleisbelegung bearbeiten";
        // Key and item names differ here: Anfangsgleisbelegung maps to
        // mnuSteuernGleisbelegungsteuern.
        QTest::newRow("Anfangsgleisbelegung loads the occupancy")
            << "Anfangsgleisbelegung" << items::mnuSteuernGleisbelegungsteuern
            << "Gleisbelegung laden";
        QTest::newRow("Allesaus before Allesein")
            << "Allesaus" << items::mnuSteuernAllesaus << "Alles aus (Notaus)";
        QTest::newRow("Allesein") << "Allesein" << items::mnuSteuernAllesein << "Alles einschalten";
        QTest::newRow("last") << "Direkthilfe" << items::mnuHelpContents << "Hilfe aufrufen";
    }
    void toolbarKeys() {
        QFETCH(QString, key);
        QFETCH(QString, item);
        QFETCH(QString, toolTip);
        // Only the button whose key matches has its tool tip checked; if no button carried the
        // key, the tool tip would go unchecked.
        QCOMPARE(itemForToolbarKey(key), item);
        for (const ToolbarButton& button : toolbarButtons()) {
            if (button.key == key)
                QCOMPARE(button.toolTip, toolTip);
        }
    }

    void unknownToolbarKeysDoNothing_data() {
        QTest::addColumn<QString>("key");
        // Lookup is exact: an empty key, another case, a trailing blank, a prefix, a tool tip or
        // an umlaut written out all miss.
        QTest::newRow("empty") << "";
        QTest::newRow("other case") << "neu";
        QTest::newRow("trailing blank") << "Editor ";
        QTest::newRow("prefix") << "Gleisbel";
        QTest::newRow("tool tip instead of key") << "Datei öffnen";
        QTest::newRow("without umlaut") << "Oeffnen";
    }
    void unknownToolbarKeysDoNothing() {
        QFETCH(QString, key);
        // A key that matches no button yields an empty item.
        QVERIFY(itemForToolbarKey(key).isEmpty());
    }

    void clickPriority_data() {
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QString>("decides");
        using namespace items;
        // With no marks set, nothing decides and no receiver is called.
        QTest::newRow("no mode") << QStringList{} << QString();
        // These marks are set but belong to no mode, so they decide nothing.
        QTest::newRow("option marks are no modes")
            << QStringList{mnuExtrasOtionenAusschlüsse, mnuViewZeit, mnuExtrasAutoAufl,
                           mnuSteuernGleisbelegungsteuern}
            << QString();
        // Most rows list the expected winner last, so the result comes from the mode priorities
        // and not from the order in which the marks were set.
        QTest::newRow("editor beats route setting")
            << QStringList{mnuSteuernFahrstraßebilden, mnuEditEditor} << mnuEditEditor;
        QTest::newRow("editor beats everything")
            << QStringList{mnuEditINOUTDefinition, mnuExtrasEinzelstellung, mnuEditEditor,
                           mnuEditStandardgleisbelegung}
            << mnuEditEditor;
        QTest::newRow("standard before current occupancy")
            << QStringList{mnuEditaktuelleGleisbelegung, mnuEditStandardgleisbelegung}
            << mnuEditStandardgleisbelegung;
        // The route rows fix one order: train route before shunting route, shunting release and
        // cancel before train release, and train release before train cancel.
        QTest::newRow("train route before shunting route")
            << QStringList{mnuSteuernRangierwegbilden, mnuSteuernFahrstraßebilden}
            << mnuSteuernFahrstraßebilden;
        QTest::newRow("shunting release before train release")
            << QStringList{mnuSteuernFahrstraßeauflösen, mnuSteuernRangierwegauflösen}
            << mnuSteuernRangierwegauflösen;
        QTest::newRow("shunting cancel before train release")
            << QStringList{mnuSteuernFahrstraßeauflösen, mnuSteuernRangierwegrücknehmen}
            << mnuSteuernRangierwegrücknehmen;
        QTest::newRow("train release before train cancel")
            << QStringList{mnuSteuernFahrstraßerücknehmen, mnuSteuernFahrstraßeauflösen}
            << mnuSteuernFahrstraßeauflösen;
        // The tail of the table is fixed pairwise: Autodef, then Drehscheibendef, then
        // Einzelstellung, then INOUTDefinition.
        QTest::newRow("contacts before turntable")
            << QStringList{mnuExtrasOptionenDrehscheibendef, mnuExtrasOptionenAutodef}
            << mnuExtrasOptionenAutodef;
        QTest::newRow("turntable before single switching")
            << QStringList{mnuExtrasEinzelstellung, mnuExtrasOptionenDrehscheibendef}
            << mnuExtrasOptionenDrehscheibendef;
        QTest::newRow("single switching before IN/OUT definition")
            << QStringList{mnuEditINOUTDefinition, mnuExtrasEinzelstellung}
            << mnuExtrasEinzelstellung;
        // The lowest mode still decides when it is the only mark set.
        QTest::newRow("IN/OUT definition alone")
            << QStringList{mnuEditINOUTDefinition} << mnuEditINOUTDefinition;
    }
    void clickPriority() {
        QFETCH(QStringList, marks);
        QFETCH(QString, decides);
        MenuMarks menuMarks;
        for (const QString& mark : marks) menuMarks.setChecked(mark, true);
        ClickDispatcher dispatcher;
        QStringList received;
        // Each receiver copies its own item into the lambda, so the record names the mode that was
        // called, while received is shared by reference.
        for (const ClickMode& mode : dispatcher.modes()) {
            const QString item = mode.item;
            dispatcher.setReceiver(item, [&received, item](int cell) {
                received << item + QLatin1Char(':') + QString::number(cell);
            });
        }
        // The cell number 1207 only has to come back unchanged in the receiver's record.
        QCOMPARE(dispatcher.dispatch(menuMarks, 1207), decides);
        // Exactly one receiver runs, with the cell, when a mode decides; none runs when the result
        // is empty.
        QCOMPARE(received, decides.isEmpty() ? QStringList()
                                             : QStringList{decides + QStringLiteral(":1207")});
    }

    void priorityTable() {
        ClickDispatcher dispatcher;
        // There are 13 modes with priorities 1 to 13 in table order.
        QCOMPARE(dispatcher.modes().size(), 13);
        for (int i = 0; i < dispatcher.modes().size(); ++i) {
            QCOMPARE(dispatcher.modes().at(i).priority, i + 1);
            QVERIFY(menuEntry(dispatcher.modes().at(i).item));
            // Each mode's menu entry must be checkable, since a mode is chosen by its checked
            // mark.
            QVERIFY(menuEntry(dispatcher.modes().at(i).item)->checkable);
        }
    }

    // A set mark whose window cannot take clicks yet still decides: lower modes get nothing.
    void firstModeDecidesEvenWithoutReceiver() {
        MenuMarks marks;
        marks.setChecked(items::mnuSteuernFahrstraßebilden, true);
        marks.setChecked(items::mnuEditINOUTDefinition, true);
        ClickDispatcher dispatcher;
        int calls = 0;
        dispatcher.setReceiver(items::mnuEditINOUTDefinition, [&calls](int) { ++calls; });
        // The route-setting mark has no receiver yet still wins, so the lower INOUT receiver is
        // not called.
        QCOMPARE(dispatcher.dispatch(marks, 101), items::mnuSteuernFahrstraßebilden);
        QCOMPARE(calls, 0);
        // Once the higher mark is cleared, the INOUT mode decides and its receiver runs once.
        marks.setChecked(items::mnuSteuernFahrstraßebilden, false);
        QCOMPARE(dispatcher.dispatch(marks, 2535), items::mnuEditINOUTDefinition);
        QCOMPARE(calls, 1);
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestAppDispatch)
#include "test_app_dispatch.moc"
