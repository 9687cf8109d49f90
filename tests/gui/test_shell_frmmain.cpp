/*
 * Exercises the main window built by FrmMain on a Program wired to scripted prompts, a fake clock
 * and in-memory settings, so no real dialog, time or settings file is involved. Most slots share
 * one pattern: build a Fixture, change settings or program state where needed, open the window,
 * then check widgets found by object name against captions, shortcuts, marks and twip-based
 * placements. Menu and toolbar actions are run through trigger(), and their commands are installed
 * with setCommand(), so a slot checks the wiring without the program's real features. Positions in
 * twips come out at 15 twips per pixel.
 */
#include <QtTest>
#include <QtWidgets>

#include "app/anfangwindow.h"
#include "app/frmmain.h"
#include "app/program.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "support/fakeclock.h"
#include "support/scriptedprompts.h"

using namespace korvat;
using korvat::test::FakeClock;
using korvat::test::ScriptedPrompts;

namespace {

// Members are built in declaration order, so the prompts, clock and settings exist before Program
// takes them; the window is created only by open(), so a test can seed settings or program state
// first.
struct Fixture {
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    Program program{prompts, clock, settings};
    std::unique_ptr<FrmMain> window;

    // Replaces any earlier window and shows it; tests that read positions or visibility need it
    // shown.
    FrmMain& open() {
        window = std::make_unique<FrmMain>(program);
        window->show();
        return *window;
    }
    // Reads a key from the "Settings" group as a string; an absent key gives an empty string.
    QString stored(const char* key) const {
        return settings.value(QStringLiteral("Settings"), QString::fromLatin1(key)).toString();
    }
};

}  // namespace

class TestShellFrmMain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One row per menu item: object name, caption with its accelerator ampersand, portable
    // shortcut text (empty for none) and whether the item carries a check mark.
    void menuItems_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("checkable");
        // Rows are named after the object name, and the captions go through fromUtf8 because
        // several contain umlauts or ß.
        const auto row = [](const char* name, const char* caption, const char* shortcut = "",
                            bool checkable = false) {
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(caption)
                                << QString::fromLatin1(shortcut) << checkable;
        };
        // Shorthand for a checkable item without a shortcut.
        const auto mark = [&row](const char* name, const char* caption) {
            row(name, caption, "", true);
        };
        row("mnuFileNew", "&Neue Datei", "Ctrl+N");
        row("mnuFileOpen", "Datei ö&ffnen", "Ctrl+O");
        row("mnuFileClose", "Datei s&chließen");
        row("mnuFileSave", "Datei &speichern");
        row("mnuFileSaveAs", "Datei speichern &unter ...");
        row("mnuFilePageSetup", "Seite &einrichten");
        row("mnuFilePrintGleisbild", "&Gleisbild drucken");
        row("mnuFilePrintInOut", "&INOUT - Schnittstellenbelegung drucken");
        row("mnuFilePrintStandard", "&Standardgleisbelegung drucken");
        row("mnuFilePrintZüge", "definierte Züge für die Anlage drucken");
        row("mnuFilePrintLok", "&Lokdefinition drucken");
        row("mnuFilePreviewGleisbild", "&Gleisbild");
        row("mnuFilePreviewInOut", "&INOUT - Schnittstellenbelegung");
        row("mnuFilePreviewStandard", "&Standardgleisbelegung");
        row("mnuFilePreviewZüge", "definierte &Züge für die Anlage");
        row("mnuFilePreviewLok", "&Lokdefinition");
        row("mnuFileExit", "Programm &beenden");
        mark("mnuEditEditor", "Gleisbild-&Editor bearbeiten");
        row("mnuEditEditorbeenden", "Gleisbild-Editor &beenden");
        mark("mnuEditINOUTDefinition", "IN/OUT-&Definition");
        mark("mnuEditStandardgleisbelegung", "&Standardgleisbelegung bearbeiten");
        mark("mnuEditaktuelleGleisbelegung", "Gleisbelegung erstellen/be&arbeiten");
        row("mnuEditZugdefinitionbearbeiten", "&Zug- und Lokdefinition bearbeiten");
        row("mnuEditLokdefinitionbearbeiten", "&Zugvorlagen (Zug, Lok, Wagen) bearbeiten");
        row("mnuViewGleisbelegung", "Standard&gleisbelegung");
        row("mnuViewaktGleisbelegung", "&aktuelle Gleisbelegung");
        row("mnuViewZugdefinition", "&Zugdefinition");
        row("mnuViewLokdefinition", "&Lokdefinition");
        mark("mnuViewZeit", "Zei&t");
        row("mnuViewFahrstraßen", "Fahr&straßen");
        row("mnuViewINOUTBelegung", "&IN/OUT-Belegung");
        row("mnuViewLoktastenfeld", "&Loktastenfeld");
        row("mnuViewBildneu", "&Bildneuaufbau");
        row("mnuViewBildzurück", "Bild zu&rücksetzen");
        mark("mnuViewToolbar", "Symbol&leiste");
        mark("mnuSteuernGleisbelegungsteuern", "&Gleisbelegung laden");
        mark("mnuSteuernFahrstraßebilden", "&Fahrstraße bilden");
        mark("mnuSteuernFahrstraßerücknehmen", "Fahrstraße zurück&nehmen");
        mark("mnuSteuernFahrstraßeauflösen", "Fahrstraße auf&lösen");
        mark("mnuSteuernRangierwegbilden", "&Rangierfahrweg bilden");
        mark("mnuSteuernRangierwegauflösen", "Rangierfahrweg a&uflösen");
        mark("mnuSteuernRangierwegrücknehmen", "Rangierfahrweg rückne&hmen");
        row("mnuSteuernNothaltallerSignale", "Halt aller &Gleisabschnitte");
        row("mnuSteuernHaltallerZüge", "Halt aller &Züge (Nothalt)");
        mark("mnuSteuernAllesein", "Alles &ein");
        mark("mnuSteuernAllesaus", "&Alles aus (Notaus)");
        mark("mnuExtrasEinzelstellung", "&Einzelstellung Weichen, Signale, Gleise");
        mark("mnuExtrasAutoAufl", "&automatische Auflösung der Zugfahrstr");
        row("mnuExtrasModellzeit", "&Modellzeit");
        row("mnuExtrasSound", "&Bahn-Sound");
        row("mnuExtrasGüterwagenverteilung", "&Güterwagen-Verteilung");
        row("mnuExtrasAusschlüsse", "&Ausschlüsse erstellen");
        row("mnuExtrasAusgangszutand", "Ausgangs&zustand Weichen, Signale ...");
        row("mnuExtrasOptionenSeriell", "&Serielle Schnittstelle und Digitalnorm auswählen");
        row("mnuExtrasOptionenZeit", "Fahrstraßenauflöse-&Zeit verändern");
        row("mnuExtrasOptionenWarten", "&Wartezeiten des PC Interface verändern");
        row("mnuExtrasOptionenWiThrottle", "&WiThrottle-Server (Handy-Fahrregler)...");
        mark("mnuExtrasOtionenAusschlüsse", "Fahrstr &Ausschlüsse im Editor berechnen");
        mark("mnuExtrasOptionenDrehscheibendef", "Definition der Gleise zur Drehscheibe");
        mark("mnuExtrasOptionenAutodef", "Definition der Kontakte für die AUTO Auflösung");
        row("mnuWindowTileVertical", "&Nebeneinander");
        row("mnuHelpErsteSchritte", "&Erste Schritte");
        row("mnuHelpContents", "Hilfe &Info");
        row("mnuHelpAbout", "&Programm-Info");
    }
    // Looks each item up among the window's children by object name, so every name in the table
    // must be unique within the window.
    void menuItems() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(bool, checkable);
        Fixture f;
        FrmMain& window = f.open();
        auto* action = window.findChild<QAction*>(name);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), caption);
        // PortableText keeps the expected string the same on every platform, such as "Ctrl+N" for
        // the new-file item.
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
        QCOMPARE(action->isCheckable(), checkable);
        // Every item sits in a menu of the menu bar.
        QVERIFY(!action->associatedObjects().isEmpty());
    }

    // The children list is the exact order of the items in each submenu.
    void submenus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("children");
        QTest::newRow("print") << "mnuFilePrint"
                               << "&Drucken"
                               << QStringList{"mnuFilePrintGleisbild", "mnuFilePrintInOut",
                                              "mnuFilePrintStandard",
                                              QString::fromUtf8("mnuFilePrintZüge"),
                                              "mnuFilePrintLok"};
        QTest::newRow("preview") << "mnuFilePreview"
                                 << "Seitena&nsicht"
                                 << QStringList{"mnuFilePreviewGleisbild", "mnuFilePreviewInOut",
                                                "mnuFilePreviewStandard",
                                                QString::fromUtf8("mnuFilePreviewZüge"),
                                                "mnuFilePreviewLok"};
        QTest::newRow("options") << "mnuExtrasOptions"
                                 << "&Optionen"
                                 << QStringList{"mnuExtrasOptionenSeriell",
                                                "mnuExtrasOptionenZeit",
                                                "mnuExtrasOptionenWarten",
                                                "mnuExtrasOptionenWiThrottle",
                                                QString::fromUtf8("mnuExtrasOtionenAusschlüsse"),
                                                "mnuExtrasOptionenDrehscheibendef",
                                                "mnuExtrasOptionenAutodef"};
        QTest::newRow("window") << "mnuWindow"
                                << "&Fenster" << QStringList{"mnuWindowTileVertical"};
    }
    // Separators are left out of the comparison, so adding or moving a separator does not change
    // the result, but any reordering of items does.
    void submenus() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, children);
        Fixture f;
        FrmMain& window = f.open();
        QMenu* menu = window.menu(name);
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), name);
        QCOMPARE(menu->title(), caption);
        QStringList names;
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator())
                names << a->objectName();
        }
        QCOMPARE(names, children);
    }

    // Walks every non-menu entry of menuEntries(): items in the working list must be enabled, any
    // item without a command must be disabled, and all stay visible except the automatic-release
    // definition, which marksAtStart covers.
    void unbuiltFeaturesAreDisabledNotHidden() {
        Fixture f;
        FrmMain& window = f.open();
        const QStringList working = {
            items::mnuFileExit,          items::mnuHelpAbout,
            items::mnuHelpContents,      QStringLiteral("mnuHelpErsteSchritte"),
            items::mnuViewToolbar,       items::mnuExtrasOtionenAusschlüsse,
            items::mnuWindowTileVertical};
        for (const MenuEntry& entry : menuEntries()) {
            if (entry.isMenu)
                continue;
            QAction* action = window.action(entry.name);
            QVERIFY(action);
            if (working.contains(entry.name))
                QVERIFY2(action->isEnabled(), qPrintable(entry.name));
            if (!window.hasCommand(entry.name))
                QVERIFY2(!action->isEnabled(), qPrintable(entry.name));
            if (entry.name != items::mnuExtrasOptionenAutodef)
                QVERIFY2(action->isVisible(), qPrintable(entry.name));
        }
        // Installing a command enables both the menu item and its toolbar button, so the two share
        // one enabled state.
        window.setCommand(items::mnuFileSave, [] {});
        QVERIFY(window.action(items::mnuFileSave)->isEnabled());
        QVERIFY(window.findChild<QAction*>(QStringLiteral("tbSpeichern"))->isEnabled());
    }

    // Marks set in the program state before the window opens do not survive it: after opening,
    // only the exclusions-in-editor item and the toolbar item are checked, in the action and in
    // the program's marks alike.
    void marksAtStart() {
        Fixture f;
        f.program.state.marks.setChecked(items::mnuEditEditor, true);
        f.program.state.marks.setChecked(items::mnuExtrasOtionenAusschlüsse, false);
        FrmMain& window = f.open();
        for (const MenuEntry& entry : menuEntries()) {
            if (!entry.checkable)
                continue;
            const bool expected = entry.name == items::mnuExtrasOtionenAusschlüsse ||
                                  entry.name == items::mnuViewToolbar;
            QCOMPARE(window.action(entry.name)->isChecked(), expected);
            QCOMPARE(f.program.state.marks.isChecked(entry.name), expected);
        }
        // Opening the window also leaves the release time in program state at 90 seconds.
        QCOMPARE(f.program.releaseSeconds, 90);
        // Shown only while automatic release reads "Auto".
        QVERIFY(!window.action(items::mnuExtrasOptionenAutodef)->isVisible());
        f.program.state.Autoaufl = QStringLiteral("Auto");
        // The visibility of the automatic-release definition and the toolbar field follow Autoaufl
        // only after syncFromState() is called.
        window.syncFromState();
        QVERIFY(window.action(items::mnuExtrasOptionenAutodef)->isVisible());
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("Autoaufl"))->text(),
                 QStringLiteral("Auto"));
    }

    // The bare title is 35 characters; a caption suffix set in program state is appended right
    // away, without a sync call.
    void captionFollowsFileState() {
        Fixture f;
        FrmMain& window = f.open();
        QCOMPARE(window.windowTitle(), QStringLiteral("Korvat4W - Modelleisenbahnsteuerung"));
        QCOMPARE(window.windowTitle().size(), 35);
        f.program.state.setCaptionSuffix(QStringLiteral(" - neue Datei"));
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Korvat4W - Modelleisenbahnsteuerung - neue Datei"));
    }

    // Toolbar actions that carry data are the buttons: each is named "tb" plus its key and has an
    // icon, 29 of them from "Neu" to "Direkthilfe"; actions without data, such as separators and
    // the field, are skipped.
    void toolbar() {
        Fixture f;
        FrmMain& window = f.open();
        QToolBar* bar = window.findChild<QToolBar*>(QStringLiteral("tbToolBar"));
        QVERIFY(bar);
        QCOMPARE(window.toolBarArea(bar), Qt::TopToolBarArea);
        QStringList keys;
        for (QAction* a : bar->actions()) {
            if (a->data().isValid()) {
                keys << a->data().toString();
                QCOMPARE(a->objectName(), QStringLiteral("tb") + a->data().toString());
                QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
            }
        }
        QCOMPARE(keys.size(), 29);
        QCOMPARE(keys.first(), QStringLiteral("Neu"));
        QCOMPARE(keys.last(), QStringLiteral("Direkthilfe"));
        QCOMPARE(window.findChild<QAction*>(QStringLiteral("tbEditor"))->toolTip(),
                 QStringLiteral("Gleisbid-Editor bearbeiten"));
        // The field of the automatic release sits at the right end.
        auto* field = window.findChild<QLineEdit*>(QStringLiteral("Autoaufl"));
        QVERIFY(field);
        QCOMPARE(field->text(), QStringLiteral("manu"));
        // The field is hosted by the last action of the bar, which places it at the right end.
        QCOMPARE(bar->widgetForAction(bar->actions().last()), field);

        // Triggering the toolbar menu item twice hides and then shows the bar again, and its check
        // mark follows the bar's visibility.
        QVERIFY(bar->isVisible());
        window.action(items::mnuViewToolbar)->trigger();
        QVERIFY(!bar->isVisible());
        QVERIFY(!window.action(items::mnuViewToolbar)->isChecked());
        window.action(items::mnuViewToolbar)->trigger();
        QVERIFY(bar->isVisible());
        QVERIFY(window.action(items::mnuViewToolbar)->isChecked());
    }

    // The buttons reach the same command as their menu item: tbGleisbelegung runs the
    // current-occupancy command and tbStandardgleisbelegung the standard one, in that order.
    void toolbarButtonsRunTheirMenuCommand() {
        Fixture f;
        FrmMain& window = f.open();
        QStringList ran;
        window.setCommand(items::mnuEditaktuelleGleisbelegung,
                          [&] { ran << QStringLiteral("current occupancy"); });
        window.setCommand(items::mnuEditStandardgleisbelegung,
                          [&] { ran << QStringLiteral("standard occupancy"); });
        window.findChild<QAction*>(QStringLiteral("tbGleisbelegung"))->trigger();
        window.findChild<QAction*>(QStringLiteral("tbStandardgleisbelegung"))->trigger();
        // Keys are matched case by case, so this lower-case key runs neither command and the list
        // keeps two entries.
        window.dispatchToolbarKey(QStringLiteral("gleisbelegung"));  // wrong case: nothing
        QCOMPARE(ran, (QStringList{QStringLiteral("current occupancy"),
                                   QStringLiteral("standard occupancy")}));
    }

    // Triggering a checkable action toggles its check first; the window then sets it back to the
    // program's mark, which the empty command never sets.
    void refusedModeLeavesItsMarkCleared() {
        Fixture f;
        FrmMain& window = f.open();
        // A command that does not set its mark: the click on the item must not leave it checked.
        window.setCommand(items::mnuExtrasEinzelstellung, [] {});
        window.action(items::mnuExtrasEinzelstellung)->trigger();
        QVERIFY(!window.action(items::mnuExtrasEinzelstellung)->isChecked());
        // and the mark shown follows the program's marks when a command sets one
        f.program.state.marks.setChecked(items::mnuEditEditor, true);
        QVERIFY(window.action(items::mnuEditEditor)->isChecked());
    }

    // An icon of -1 means the shown text only has to begin with the given text followed by a
    // blank; otherwise the text and icon must match exactly.
    void about_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        // The help items open the guide in a window of its own (test_help_window).
        QTest::newRow("about") << items::mnuHelpAbout << "KORVAT Version 2.1.0" << -1;
    }
    // Exactly one prompt must be shown by the trigger.
    void about() {
        QFETCH(QString, trigger);
        QFETCH(QString, text);
        QFETCH(int, icon);
        Fixture f;
        FrmMain& window = f.open();
        window.findChild<QAction*>(trigger)->trigger();
        QCOMPARE(f.prompts.shown.size(), 1);
        if (icon < 0) {
            QVERIFY2(f.prompts.shown.first().text.startsWith(text + QLatin1Char(' ')),
                     qPrintable(f.prompts.shown.first().text));
        } else {
            QCOMPARE(f.prompts.shown.first().text, text);
            QCOMPARE(int(f.prompts.shown.first().icon), icon);
        }
    }

    // The status bar exists with its "Status" label but stays hidden, and Timer1 runs every 1300
    // ms from the start.
    void hiddenStatusBarAndTimer() {
        Fixture f;
        FrmMain& window = f.open();
        auto* status = window.findChild<QStatusBar*>(QStringLiteral("sbStatusBar"));
        QVERIFY(status);
        QVERIFY(!status->isVisible());
        QCOMPARE(status->findChild<QLabel*>()->text(), QStringLiteral("Status"));
        QTimer* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 1300);
        QVERIFY(timer->isActive());
        int ticks = 0;
        window.setOperatingTick([&ticks] { ++ticks; });
        // Emitting timeout directly runs the operating tick once without waiting 1.3 seconds.
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QCOMPARE(ticks, 1);
    }

    // Stored values are twips; at 15 twips per pixel, 1500, 3000, 12000 and 9000 give 100, 200,
    // 800 and 600. An empty list leaves settings empty, giving the default of 67, 67, 433 by 433.
    void positionFromSettings_data() {
        QTest::addColumn<QStringList>("stored");  // left, top, width, height; empty: nothing
        QTest::addColumn<QRect>("expected");
        QTest::newRow("fresh installation") << QStringList{} << QRect(67, 67, 433, 433);
        QTest::newRow("stored position")
            << QStringList{"1500", "3000", "12000", "9000"} << QRect(100, 200, 800, 600);
    }
    void positionFromSettings() {
        QFETCH(QStringList, stored);
        QFETCH(QRect, expected);
        Fixture f;
        const char* keys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
        // Writes only as many keys as the row supplies, so the fresh row writes none.
        for (int i = 0; i < stored.size(); ++i)
            f.settings.setValue(QStringLiteral("Settings"), QString::fromLatin1(keys[i]),
                                stored.at(i));
        FrmMain& window = f.open();
        QCOMPARE(window.pos(), expected.topLeft());
        // A size too small for the start dialog grows until the dialog is seen whole.
        const QRect start = window.startDialog()->parentWidget()->geometry();
        // The needed size is the window's frame around the MDI area plus the start dialog's frame
        // out to its bottom-right corner, so the expected size is the stored size grown to at
        // least that.
        const QSize needed = window.size() - window.mdiArea()->contentsRect().size() +
                             QSize(start.right() + 1, start.bottom() + 1);
        QCOMPARE(window.size(), expected.size().expandedTo(needed));
    }

    // Exit stores the geometry in twips at 15 per pixel: 40 and 60 px become 600 and 900, 700 by
    // 500 px becomes 10500 by 7500; the title keeps no suffix.
    void closingStoresPosition() {
        Fixture f;
        FrmMain& window = f.open();
        window.move(40, 60);
        window.resize(700, 500);
        window.action(items::mnuFileExit)->trigger();
        QVERIFY(!window.isVisible());
        QCOMPARE(f.stored("MainLeft"), QStringLiteral("600"));
        QCOMPARE(f.stored("MainTop"), QStringLiteral("900"));
        QCOMPARE(f.stored("MainWidth"), QStringLiteral("10500"));
        QCOMPARE(f.stored("MainHeight"), QStringLiteral("7500"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Korvat4W - Modelleisenbahnsteuerung"));
    }

    // While minimised the window stores nothing: MainLeft keeps its seeded 1500 and MainWidth is
    // never written.
    void closingWhileMinimisedKeepsStoredPosition() {
        Fixture f;
        f.settings.setValue(QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                            QStringLiteral("1500"));
        FrmMain& window = f.open();
        window.move(300, 300);
        window.setWindowState(Qt::WindowMinimized);
        QVERIFY(window.isMinimized());
        window.close();
        QCOMPARE(f.stored("MainLeft"), QStringLiteral("1500"));
        QVERIFY(!f.settings.contains(QStringLiteral("Settings"), QStringLiteral("MainWidth")));
    }

    // The start dialog sits in an MDI frame without minimise or maximise buttons, at 153, 94 px
    // from 2300, 1410 twips, each rounded down from 153.3 and 94.
    void startDialog() {
        Fixture f;
        FrmMain& window = f.open();
        auto* dialog = window.findChild<AnfangWindow*>(QStringLiteral("Anfang"));
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(),
                 QString(35, QLatin1Char(' ')) + QStringLiteral("Herzlich Willkommen zu "));
        QWidget* frame = dialog->parentWidget();
        QVERIFY(qobject_cast<QMdiSubWindow*>(frame));
        QCOMPARE(frame->pos(), QPoint(153, 94));  // Left 2300, Top 1410 twips
        QVERIFY(!(frame->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));

        const auto label = [dialog](const char* name) {
            return dialog->findChild<QLabel*>(QString::fromLatin1(name));
        };
        QCOMPARE(label("Anfangstextfeld1")->text(), QStringLiteral("KORVAT"));
        QCOMPARE(label("Anfangstextfeld1")->font().pointSize(), 36);
        QVERIFY(label("Anfangstextfeld1")->font().bold());
        QCOMPARE(label("Anfangstextfeld2")->text(),
                 QStringLiteral("PC - Programm zur Steuerung von digitalen Modelleisenbahn- "
                                "anlagen unter Linux"));
        QCOMPARE(label("Anfangstextfeld2")->font().pointSize(), 12);
        QCOMPARE(label("Versionsfeld")->text(), QStringLiteral("Version 2.1.0"));
        QVERIFY(!label("Picture1")->pixmap().isNull());
        QCOMPARE(dialog->findChild<QGroupBox*>(QStringLiteral("Anfangsrahmen"))->title(),
                 QStringLiteral("        Bitte wähllen Sie eine Aktion aus !"));
        const QStringList captions = {QStringLiteral("Neue Anlage erstellen"),
                                      QStringLiteral("Bestehende Anlage bearbeiten"),
                                      QStringLiteral("Bestehende Anlage steuern")};
        // The three choice buttons are numbered 3 to 5, so the caption index is the number minus
        // 3.
        for (int i = 3; i <= 5; ++i) {
            auto* button =
                dialog->findChild<QPushButton*>(QStringLiteral("Anfangsauswahl%1").arg(i));
            QVERIFY(button);
            QCOMPARE(button->text(), captions.at(i - 3));
        }
    }

    // Only the new-layout choice starts a file; the edit and operate rows expect the choice to end
    // without one.
    void startChoices_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("started");
        QTest::newRow("new layout") << "Anfangsauswahl3" << true;
        QTest::newRow("edit, cancelled") << "Anfangsauswahl4" << false;
        QTest::newRow("operate, cancelled") << "Anfangsauswahl5" << false;
    }
    void startChoices() {
        QFETCH(QString, button);
        QFETCH(bool, started);
        // Each row gets its own empty user directory through KORVAT4W_USER_DIR, so no file left by
        // an earlier row is found.
        QTemporaryDir userDir;
        qputenv("KORVAT4W_USER_DIR", userDir.path().toUtf8());
        Fixture f;
        FrmMain& window = f.open();
        auto* choice = window.startDialog()->findChild<QPushButton*>(button);
        QVERIFY(choice->isEnabled());
        choice->click();
        // The dialog hides only when a file was started, yet the diagram shows in all three rows,
        // and the editor mark is checked for every choice but operating.
        QCOMPARE(window.startDialog()->isVisible(), !started);
        QCOMPARE(f.program.state.diagramVisible, started || button != "Anfangsauswahl3");
        QCOMPARE(window.windowTitle().endsWith(QStringLiteral(" - neue Datei")), started);
        QCOMPARE(window.action(items::mnuEditEditor)->isChecked(), button != "Anfangsauswahl5");
    }

    // Leaving the program loses unsaved placements as "Datei schließen" does: it asks the same
    // question, and keeping them is the default answer.
    void leavingWithUnsavedPlacementsAsks_data() {
        // Leaving is tried both through the exit item and through the window's close box, each
        // with both answers.
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("drop");
        QTest::newRow("Programm beenden, keep") << false << false;
        QTest::newRow("Programm beenden, drop") << false << true;
        QTest::newRow("close box, keep") << true << false;
        QTest::newRow("close box, drop") << true << true;
    }
    void leavingWithUnsavedPlacementsAsks() {
        QFETCH(bool, closeBox);
        QFETCH(bool, drop);
        Fixture f;
        FrmMain& window = f.open();
        // Places palette image 5 on cell 1205, leaving an unsaved placement that makes leaving
        // ask.
        f.program.editor.choosePaletteImage(5);
        QVERIFY(f.program.editor.place(1205));
        // The enqueued yes/no answer is true for dropping the placements.
        f.prompts.yesNoAnswers.enqueue(drop);
        if (closeBox)
            window.close();
        else
            window.action(items::mnuFileExit)->trigger();
        // Exactly one question is asked, it mentions discarding, and its default is No, so keeping
        // the placements is the default.
        QCOMPARE(f.prompts.shown.size(), 1);
        QVERIFY(f.prompts.shown.first().text.contains(QStringLiteral("verwerfen")));
        QCOMPARE(f.prompts.shown.first().defaultAnswer, Answer::No);
        // Dropping closes the window and stores its position; keeping leaves it open and writes no
        // MainLeft. The cell keeps tag 5 in both cases, since leaving does not clear the grid.
        QCOMPARE(window.isVisible(), !drop);
        QCOMPARE(f.program.grid.cell(1205).tag, 5);
        QCOMPARE(f.settings.contains(QStringLiteral("Settings"), QStringLiteral("MainLeft")), drop);
    }

    // Only visible child windows are listed, by their titles with leading blanks trimmed.
    void windowMenuListsChildWindows() {
        Fixture f;
        FrmMain& window = f.open();
        // The start dialog's caption is listed without its leading blanks.
        QCOMPARE(window.windowMenuTitles(), QStringList{QStringLiteral("Herzlich Willkommen zu")});
        auto* child = new QWidget;
        child->setObjectName(QStringLiteral("Probe"));
        child->setWindowTitle(QStringLiteral("Probefenster"));
        // The frame comes back hidden, so the list keeps one title until it is shown.
        QMdiSubWindow* frame = window.addChildWindow(child, {1000, 1500, 3000, 1500});
        QCOMPARE(window.windowMenuTitles().size(), 1);  // hidden windows are not listed
        frame->show();
        // The size in twips is the whole frame; the window inside gets the rest.
        QCOMPARE(frame->pos(), QPoint(67, 100));
        QCOMPARE(frame->size(), QSize(200, 100));
        QCOMPARE(child->size(), frame->contentsRect().size());
        QCOMPARE(window.windowMenuTitles().size(), 2);
        QVERIFY(window.windowMenuTitles().contains(QStringLiteral("Probefenster")));
    }
};

QTEST_MAIN(TestShellFrmMain)
#include "test_shell_frmmain.moc"
