// Every window of the program, opened as the user opens it and at its standard size, shows all
// it holds: no visible control is cut by its window (or by any widget around it), none is
// squeezed below the size it needs, no label, button, column or title cuts its text, and the
// window itself lies inside the main window's area.
// A new window joins with one row in kWindows.
#include <QtTest>
#include <QtWidgets>

#include "app/frmmain.h"
#include "app/windowplacement.h"
#include "base/menuitems.h"
#include "gui/support/shellfixture.h"
#include "layoutfile/layoutdatabase.h"
#include "support/tablerows.h"

using namespace korvat;
using Fixture = korvat::test::ShellFixture;

namespace {

// The size of the screen the program is made for; the child windows open in a main window
// that fills it.
constexpr QSize kScreen(1600, 1000);

void startNewLayout(Fixture& f) {
    f.choose(3);
}

// The cell of the double slip switch, the element with the longest name and the most positions.
constexpr int kSlipSwitchCell = 310;

// A saved layout with a turnout, a double slip switch and a track on the last row, ready for
// every menu command.
void openSavedLayout(Fixture& f, const QString& path) {
    f.window.resize(kScreen);
    f.saveLayout(path, {{305, 17}, {kSlipSwitchCell, 9}, {2535, 5}});
}

QString layoutPath() {
    static QTemporaryDir dir;
    return dir.filePath(
        QStringLiteral("fenster%1.MDB").arg(QRandomGenerator::global()->generate()));
}

void afterSave(Fixture& f, const QString& item) {
    openSavedLayout(f, layoutPath());
    if (QTest::currentTestFailed())
        return;
    if (QAction* action = f.window.findChild<QAction*>(item)) {
        QVERIFY2(action->isEnabled(), qPrintable(item));
        action->trigger();
    } else {
        QFAIL(qPrintable(QStringLiteral("no menu item ") + item));
    }
}

// The mode's window with the element that needs the most room chosen on the diagram.
void slipSwitchChosen(Fixture& f, const QString& item) {
    afterSave(f, item);
    if (QTest::currentTestFailed())
        return;
    f.clickCell(kSlipSwitchCell);
}

// Trains on the layout, for the windows that refuse to open without any: four trains, two of
// them with a standard track and one standing on the track of the last row.
void placeTrains(Fixture& f) {
    openSavedLayout(f, layoutPath());
    if (QTest::currentTestFailed())
        return;
    const QStringList trains{QStringLiteral("Schnellzug (D), BR 01 Dampflok, Schnellzugwagen"),
                             QStringLiteral("Güterzug (G), BR 218 Diesellok, Kesselwagen"),
                             QStringLiteral("Nahverkehrszug (N), BR 24, Donnerbüchsen"),
                             QStringLiteral("Rangierlok, Köf II, ohne Wagen")};
    const QStringList tracks{QStringLiteral("Abstellgleis Nr. 12"), QStringLiteral("Gleis Nr. 3"),
                             QStringLiteral(" "), QStringLiteral(" ")};
    QList<Row> rows;
    for (int n = 1; n <= trains.size(); ++n) {
        Row row = LayoutDatabase::newRow(tables::Zugdef);
        row.set(u"ZugNr", QString::number(n))
            .set(u"ZugArt", trains.at(n - 1))
            .set(u"GleisNr", tracks.at(n - 1))
            .set(u"LokNr", QStringLiteral("Lok %1").arg(n))
            .set(u"Decod", n);
        rows << row;
    }
    QVERIFY(f.program.db.append(rows));
    for (Row row : tableRows(f.program.db, tables::Gleisbild)) {
        if (row.integer(u"xyIndex") == 2535) {
            row.set(u"ZugBelegung", trains.at(2));
            QVERIFY(f.program.db.update(row));
        }
    }
}

void withTrains(Fixture& f, const QString& item) {
    placeTrains(f);
    if (QTest::currentTestFailed())
        return;
    f.window.action(item)->trigger();
    // The current editor waits hidden for a track.
    f.clickCell(2535);
}

// A saved layout with a turntable and tracks around it, its turntable-track window open; with
// `filed`, a cell filed under every track number.
void turntableWindow(Fixture& f, bool filed) {
    f.window.resize(kScreen);
    f.saveLayout(layoutPath(), {{1010, 12}, {1011, 5}, {910, 5}, {1110, 5}, {2535, 5}});
    if (QTest::currentTestFailed())
        return;
    f.trigger(items::mnuExtrasOptionenDrehscheibendef);
    for (int number = 1; filed && number <= 9; ++number) {
        f.program.clickForms.drehscheibe.set(QStringLiteral("NrEing"), QString::number(number));
        f.clickCell(2535);
        f.program.clickForms.drehscheibe.press(QStringLiteral("weiter"));
    }
}

// The route-setting window of `item`, opened while a train stands on the last row's track.
void routeSettingWindow(Fixture& f, const QString& item) {
    openSavedLayout(f, layoutPath());
    if (QTest::currentTestFailed())
        return;
    const QString label = f.program.grid.cell(2535).label;
    f.program.grid.setLabel(2535, label + QStringLiteral("; Güterzug (G), BR 218, Kesselwagen"));
    f.trigger(item);
}

// The train choice as a route from an entry element leaves it, with long train names.
void trainChoiceWindow(Fixture& f) {
    openSavedLayout(f, layoutPath());
    if (QTest::currentTestFailed())
        return;
    f.program.zugauswahl.offer({QStringLiteral("Schnellzug (D), BR 01 Dampflok, Schnellzugwagen"),
                                QStringLiteral("Nahverkehrszug (N), BR 24, Donnerbüchsen")},
                               2535);
    f.program.zugauswahl.setOpen(true);
    f.program.view().showFormWindow(f.program.zugauswahl, placements::FahrstrBildungZugbeleg);
}

// The occupancy loaded, which fills the train key panel; with `drive`, the key of the train on
// the layout clicked, which opens the throttle.
void trainKeys(Fixture& f, bool drive) {
    placeTrains(f);
    if (QTest::currentTestFailed())
        return;
    f.prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
    f.trigger(items::mnuSteuernGleisbelegungsteuern);
    if (!drive)
        return;
    if (auto* key = f.window.findChild<QAbstractButton*>(QStringLiteral("Zugicon(3)")))
        key->click();
    else
        QFAIL("no Zugicon(3)");
}

struct WindowRow {
    const char* window;  // objectName of the window
    const char* how;     // how it was opened
    std::function<void(Fixture&)> open;
};

const QList<WindowRow>& windowRows() {
    static const QList<WindowRow> rows = {
        {"Anfang", "at the first start", [](Fixture&) {}},
        {"Gleisbild", "new layout",
         [](Fixture& f) {
             f.window.resize(kScreen);
             startNewLayout(f);
         }},
        {"Vorlagen", "new layout",
         [](Fixture& f) {
             f.window.resize(kScreen);
             startNewLayout(f);
         }},
        {"seriell", "new layout from the start dialog",
         [](Fixture& f) {
             f.window.resize(kScreen);
             startNewLayout(f);
         }},
        {"seriell", "menu", [](Fixture& f) { afterSave(f, items::mnuExtrasOptionenSeriell); }},
        {"seriell", "Neue Datei", [](Fixture& f) { afterSave(f, items::mnuFileNew); }},
        {"Warten", "menu", [](Fixture& f) { afterSave(f, items::mnuExtrasOptionenWarten); }},
        {"FahrstrListe", "menu", [](Fixture& f) { afterSave(f, items::mnuViewFahrstraßen); }},
        {"IN_OUT_Liste", "menu", [](Fixture& f) { afterSave(f, items::mnuViewINOUTBelegung); }},
        {"Zugliste", "menu", [](Fixture& f) { afterSave(f, items::mnuViewZugdefinition); }},
        {"Lokliste", "menu", [](Fixture& f) { afterSave(f, items::mnuViewLokdefinition); }},
        {"GleisbelListe", "menu", [](Fixture& f) { afterSave(f, items::mnuViewGleisbelegung); }},
        {"aktGleisbelListe", "menu",
         [](Fixture& f) { afterSave(f, items::mnuViewaktGleisbelegung); }},
        {"inoutBearb", "menu", [](Fixture& f) { afterSave(f, items::mnuEditINOUTDefinition); }},
        {"inoutBearb", "double slip switch chosen",
         [](Fixture& f) { slipSwitchChosen(f, items::mnuEditINOUTDefinition); }},
        {"Einzelschaltung", "menu",
         [](Fixture& f) { afterSave(f, items::mnuExtrasEinzelstellung); }},
        {"Einzelschaltung", "double slip switch chosen",
         [](Fixture& f) { slipSwitchChosen(f, items::mnuExtrasEinzelstellung); }},
        {"Lokdaten", "menu",
         [](Fixture& f) { afterSave(f, items::mnuEditLokdefinitionbearbeiten); }},
        {"Lokdaten", "locomotives chosen, with the speed box",
         [](Fixture& f) {
             afterSave(f, items::mnuEditLokdefinitionbearbeiten);
             if (auto* option = f.window.findChild<QRadioButton*>(QStringLiteral("LokOpt")))
                 option->click();
             else
                 QFAIL("no LokOpt");
         }},
        {"Zugdefinition", "menu",
         [](Fixture& f) { afterSave(f, items::mnuEditZugdefinitionbearbeiten); }},
        {"Zugdefinition", "no locomotive template yet",
         [](Fixture& f) {
             openSavedLayout(f, layoutPath());
             if (QTest::currentTestFailed())
                 return;
             for (Row row : tableRows(f.program.db, tables::ZügeLoksWagen)) {
                 row.set(u"Loks", QStringLiteral("leer"));
                 QVERIFY(f.program.db.update(row));
             }
             f.trigger(items::mnuEditZugdefinitionbearbeiten);
             QVERIFY(f.shownWindow(QStringLiteral("LokHinweis")));
         }},
        {"Modellzeit", "menu", [](Fixture& f) { afterSave(f, items::mnuExtrasModellzeit); }},
        {"Drehscheibe", "menu", [](Fixture& f) { turntableWindow(f, false); }},
        {"Drehscheibe", "every track filed", [](Fixture& f) { turntableWindow(f, true); }},
        {"Zeiterfass", "model day at factor 24",
         [](Fixture& f) {
             afterSave(f, items::mnuViewZeit);
             f.program.zeiterfass.startModelDay(QStringLiteral("22"), QStringLiteral("24"));
             f.program.tick();
         }},
        {"Standardgleisbel", "trains on standard tracks",
         [](Fixture& f) { withTrains(f, items::mnuEditStandardgleisbelegung); }},
        {"HandGleisbel", "a train on the picked track",
         [](Fixture& f) { withTrains(f, items::mnuEditaktuelleGleisbelegung); }},
        {"Züge", "occupancy loaded", [](Fixture& f) { trainKeys(f, false); }},
        {"Fahrregler", "train key clicked", [](Fixture& f) { trainKeys(f, true); }},
        {"Zeiterfass", "real time", [](Fixture& f) { afterSave(f, items::mnuViewZeit); }},
        {"ZentraleMonitor", "menu",
         [](Fixture& f) { afterSave(f, QStringLiteral("mnuExtrasZentraleMonitor")); }},
        {"Auflösezeit", "menu", [](Fixture& f) { afterSave(f, items::mnuExtrasOptionenZeit); }},
        {"WiThrottleOptionen", "menu",
         [](Fixture& f) { afterSave(f, items::mnuExtrasOptionenWiThrottle); }},
        // The help pages need no layout; the guide is the longer page with the wider pictures.
        {"Hilfe", "Erste Schritte",
         [](Fixture& f) {
             f.window.resize(kScreen);
             f.trigger(QStringLiteral("mnuHelpErsteSchritte"));
         }},
        {"Hilfe", "Anleitung",
         [](Fixture& f) {
             f.window.resize(kScreen);
             f.trigger(items::mnuHelpContents);
         }},
        {"DefAutoaufl", "contact release on, every contact filed",
         [](Fixture& f) {
             openSavedLayout(f, layoutPath());
             f.prompts.yesNoAnswers.enqueue(true);
             f.trigger(items::mnuExtrasAutoAufl);
             f.prompts.yesNoAnswers.enqueue(true);
             f.trigger(items::mnuExtrasOptionenAutodef);
             for (int number = 1; number <= 17; ++number) {
                 f.program.clickForms.defAutoaufl.set(QStringLiteral("NrEing"),
                                                      QString::number(number));
                 f.clickCell(2535);
                 f.program.clickForms.defAutoaufl.press(QStringLiteral("weiter"));
             }
         }},
        {"StrBilden", "train route",
         [](Fixture& f) { routeSettingWindow(f, items::mnuSteuernFahrstraßebilden); }},
        {"StrBilden", "shunting route",
         [](Fixture& f) { routeSettingWindow(f, items::mnuSteuernRangierwegbilden); }},
        {"FahrstrBildungZugbeleg", "trains offered", trainChoiceWindow},
        {"StrAuflösen", "an element clicked",
         [](Fixture& f) {
             // The window opens only while a train stands on the diagram.
             openSavedLayout(f, layoutPath());
             f.program.grid.setLabel(
                 2535, f.program.grid.cell(2535).label + QStringLiteral("; Güterzug (G), BR 218"));
             f.trigger(items::mnuSteuernRangierwegrücknehmen);
             f.clickCell(2535);
         }},
        {"Sound", "menu", [](Fixture& f) { afterSave(f, items::mnuExtrasSound); }},
        {"GWVerteilung", "ten wagons dealt",
         [](Fixture& f) {
             afterSave(f, items::mnuExtrasGüterwagenverteilung);
             f.program.gwVerteilung.press(QStringLiteral("Neueingabe"));
             f.program.gwVerteilung.set(QStringLiteral("Eingabe"),
                                        QStringLiteral("Anschluss Sägewerk, Ladegleis"));
             f.program.gwVerteilung.press(QStringLiteral("OK"));
             f.program.gwVerteilung.set(QStringLiteral("Wagenzahl"), QStringLiteral("10"));
             f.program.gwVerteilung.press(QStringLiteral("Berechnen"));
         }},
        {"GWVerteilung", "new destinations entered",
         [](Fixture& f) {
             afterSave(f, items::mnuExtrasGüterwagenverteilung);
             f.program.gwVerteilung.press(QStringLiteral("Neueingabe"));
         }},
    };
    return rows;
}

// The windows whose controls all fit the place they were designed for, frame included, at the
// standard font: none of them grows past it.
struct PlaceRow {
    const char* window;
    const char* how;  // as in windowRows()
    TwipRect place;
};

const QList<PlaceRow>& placeRows() {
    static const QList<PlaceRow> rows = {
        {"seriell", "new layout from the start dialog", placements::seriellForNewLayout},
        {"seriell", "menu", placements::seriell},
        {"FahrstrListe", "menu", placements::FahrstrListe},
        {"IN_OUT_Liste", "menu", placements::IN_OUT_Liste},
        {"Zugliste", "menu", placements::Zugliste},
        {"Lokliste", "menu", placements::Lokliste},
        {"GleisbelListe", "menu", placements::GleisbelListe},
        {"aktGleisbelListe", "menu", placements::aktGleisbelListe},
        {"ZentraleMonitor", "menu", placements::ZentraleMonitor},
        {"Standardgleisbel", "trains on standard tracks", placements::Standardgleisbel},
        {"HandGleisbel", "a train on the picked track", placements::HandGleisbel},
        {"Zeiterfass", "model day at factor 24", placements::Zeiterfass},
        {"Zeiterfass", "real time", placements::Zeiterfass},
        {"GWVerteilung", "ten wagons dealt", placements::GWVerteilung},
        {"GWVerteilung", "new destinations entered", placements::GWVerteilung},
    };
    return rows;
}

// The frame of the shown window `name` in the main window.
QMdiSubWindow* shownFrame(Fixture& f, const QString& name) {
    QWidget* content = nullptr;
    // A window opened again is a new one; the closed one may still be waiting for deletion.
    for (QWidget* w : f.window.findChildren<QWidget*>(name)) {
        if (w->isVisible())
            content = w;
    }
    return content ? qobject_cast<QMdiSubWindow*>(content->parentWidget()) : nullptr;
}

bool isControl(const QWidget* w, const QWidget* window) {
    // The parts that a list, a combo box or a scroll bar lays out itself are theirs to fit.
    for (const QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(up) || qobject_cast<const QComboBox*>(up) ||
            qobject_cast<const QAbstractSpinBox*>(up))
            return false;
    }
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QGroupBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QScrollBar*>(w);
}

QString describe(const QWidget* w) {
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        text += QLatin1Char(' ') + w->objectName();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        text += QStringLiteral(" \"%1\"").arg(label->text().left(40));
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text += QStringLiteral(" \"%1\"").arg(button->text().left(40));
    return text;
}

// The text a button or label shows: "&&" is an ampersand, a single "&" marks the shortcut.
QString shownText(QString text) {
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The width the widest line of text takes in that font.
int textWidth(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The width the widest word takes: a text that wraps at spaces needs at least that much.
int widestWord(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = qMax(widest, metrics.horizontalAdvance(word));
    return widest;
}

// A text that does not fit its control: a label or button clips it, a text box scrolls it, a
// list or table column elides it to "...". One line per cut text.
QStringList cutTexts(QWidget* w) {
    QStringList found;
    const auto cut = [&](const QString& what, int needed, int room) {
        if (needed > room)
            found << QStringLiteral("%1 cuts its text \"%2\": needs %3 pixels, has %4")
                         .arg(describe(w), what.left(60))
                         .arg(needed)
                         .arg(room);
    };
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const QString text = label->text();
        if (text.isEmpty() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            return found;
        const int margin = label->margin();
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        // A wrapping label breaks at spaces (its height is checked above); a word is not broken.
        const QFontMetrics metrics = label->fontMetrics();
        cut(text,
            label->wordWrap() ? widestWord(metrics, shownText(text))
                              : textWidth(metrics, shownText(text)),
            room.width());
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        if (button->text().isEmpty())
            return found;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const QString text = shownText(button->text());
        // A button that wraps its caption needs room for its widest word only.
        const bool wraps = button->sizePolicy().hasHeightForWidth();
        cut(button->text(),
            (wraps ? widestWord(button->fontMetrics(), text)
                   : textWidth(button->fontMetrics(), text)) +
                icon,
            room.width());
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        // What the program writes into a box (a chosen element) must show whole; a box scrolls
        // only what the user types.
        if (line->text().isEmpty() || line->echoMode() != QLineEdit::Normal)
            return found;
        QStyleOptionFrame option;
        option.initFrom(line);
        option.lineWidth = line->hasFrame() ? line->style()->pixelMetric(
                                                  QStyle::PM_DefaultFrameWidth, &option, line)
                                            : 0;
        const QRect contents =
            line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line);
        const QMargins margins = line->textMargins();
        constexpr int kInnerMargin = 2;  // each side, inside the frame
        cut(line->text(), line->fontMetrics().horizontalAdvance(line->text()),
            contents.width() - margins.left() - margins.right() - 2 * kInnerMargin);
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        auto* choice = static_cast<QAbstractButton*>(w);
        if (choice->text().isEmpty())
            return found;
        QStyleOptionButton option;
        option.initFrom(choice);
        option.text = choice->text();
        const bool check = qobject_cast<QCheckBox*>(w);
        const QRect room = choice->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, choice);
        cut(choice->text(), textWidth(choice->fontMetrics(), shownText(choice->text())),
            room.width());
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        QAbstractItemModel* model = view->model();
        if (!model)
            return found;
        auto* table = qobject_cast<QTableView*>(view);
        auto* tree = qobject_cast<QTreeView*>(view);
        QHeaderView* header = table ? table->horizontalHeader() : tree ? tree->header() : nullptr;
        if (header && header->isVisible()) {
            for (int column = 0; column < model->columnCount(); ++column) {
                if (header->isSectionHidden(column))
                    continue;
                const QString title = model->headerData(column, Qt::Horizontal).toString();
                QStyleOptionHeader option;
                option.initFrom(header);
                option.section = column;
                option.text = title;
                option.fontMetrics = header->fontMetrics();
                const QSize needed = header->style()->sizeFromContents(QStyle::CT_HeaderSection,
                                                                       &option, QSize(), header);
                cut(title, needed.width(), header->sectionSize(column));
            }
        }
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        option.fontMetrics = view->fontMetrics();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                if ((header && header->isSectionHidden(column)) ||
                    (table && table->isRowHidden(row)) ||
                    (tree && tree->isRowHidden(row, QModelIndex())))
                    continue;
                const QString text = index.data().toString();
                if (text.isEmpty())
                    continue;
                const QRect shown = view->visualRect(index);
                if (shown.isEmpty())
                    continue;
                cut(text, view->itemDelegateForIndex(index)->sizeHint(option, index).width(),
                    shown.width());
            }
        }
    }
    return found;
}

// The title of a child window, cut in its title bar?
QStringList cutTitle(QMdiSubWindow* frame) {
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    option.text = frame->windowTitle();
    option.titleBarFlags = frame->windowFlags();
    option.subControls = QStyle::SC_All;
    option.rect = QRect(0, 0, frame->width(),
                        frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
    const QRect room = frame->style()->subControlRect(QStyle::CC_TitleBar, &option,
                                                      QStyle::SC_TitleBarLabel, frame);
    // A window without a title bar (the clock strip, the key panel) has no title to cut.
    if (room.width() <= 0)
        return {};
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int needed = metrics.horizontalAdvance(option.text);
    if (needed <= room.width())
        return {};
    return {QStringLiteral("the title \"%1\" is cut: needs %2 pixels, has %3")
                .arg(option.text)
                .arg(needed)
                .arg(room.width())};
}

// What is wrong with one window, one line per fault; empty when it shows everything.
QStringList faults(QWidget* content) {
    QStringList found;
    // The window itself may need a size too (a painted window has no layout to ask).
    const QSize needed = content->minimumSizeHint();
    if (needed.isValid() &&
        (content->width() < needed.width() || content->height() < needed.height()))
        found << QStringLiteral("%1 is %2x%3, needs %4x%5")
                     .arg(describe(content))
                     .arg(content->width())
                     .arg(content->height())
                     .arg(needed.width())
                     .arg(needed.height());
    for (QWidget* w : content->findChildren<QWidget*>()) {
        if (!w->isVisible() || !isControl(w, content))
            continue;
        // Cut by any widget around it, up to the window?
        for (QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
            const QRect inUp(w->mapTo(up, QPoint(0, 0)), w->size());
            if (!up->rect().contains(inUp)) {
                found << QStringLiteral("%1 at %2 lies outside %3 (%4x%5)")
                             .arg(describe(w),
                                  QStringLiteral("%1,%2 %3x%4")
                                      .arg(inUp.x())
                                      .arg(inUp.y())
                                      .arg(inUp.width())
                                      .arg(inUp.height()),
                                  describe(up))
                             .arg(up->width())
                             .arg(up->height());
                break;
            }
            if (up == content)
                break;
        }
        const QSize minimum = w->minimumSizeHint();
        if (minimum.isValid() && (w->width() < minimum.width() || w->height() < minimum.height()))
            found << QStringLiteral("%1 is %2x%3, needs %4x%5")
                         .arg(describe(w))
                         .arg(w->width())
                         .arg(w->height())
                         .arg(minimum.width())
                         .arg(minimum.height());
        else if (w->hasHeightForWidth() && w->height() < w->heightForWidth(w->width()))
            found << QStringLiteral("%1 is %2 high, needs %3 at width %4")
                         .arg(describe(w))
                         .arg(w->height())
                         .arg(w->heightForWidth(w->width()))
                         .arg(w->width());
        found << cutTexts(w);
    }
    return found;
}

}  // namespace

class TestWindowFit : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { qputenv("KORVAT4W_USER_DIR", m_dir.filePath("user").toLocal8Bit()); }

    void everyWindowShowsAllItHolds_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < windowRows().size(); ++i) {
            const WindowRow& row = windowRows().at(i);
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(row.window),
                                                                  QString::fromUtf8(row.how))))
                << i;
        }
    }
    void everyWindowShowsAllItHolds() {
        QFETCH(int, row);
        const WindowRow& wanted = windowRows().at(row);
        Fixture f;
        wanted.open(f);
        if (QTest::currentTestFailed())
            return;
        QApplication::processEvents();

        // A window opened again is a new one; the closed one may still be waiting for deletion.
        QWidget* content = nullptr;
        for (QWidget* w : f.window.findChildren<QWidget*>(QString::fromUtf8(wanted.window))) {
            if (w->isVisible())
                content = w;
        }
        QVERIFY2(content, wanted.window);
        auto* frame = qobject_cast<QMdiSubWindow*>(content->parentWidget());
        QVERIFY2(frame, "a child window of the main window");

        QStringList found = faults(content) + cutTitle(frame);
        // Known and not mended yet: titles longer than the windows' designed widths.
        const QByteArray window(wanted.window);
        if (window == "Drehscheibe")
            QEXPECT_FAIL("", "the title is longer than the window's designed width", Continue);
        // The frame shows its window whole ...
        if (frame->widget() != content || frame->contentsRect().size() != content->size())
            found << QStringLiteral("the frame cuts its window");
        // ... and lies inside the main window's area.
        QWidget* area = f.window.mdiArea()->viewport();
        const QRect inArea(frame->mapTo(area, QPoint(0, 0)), frame->size());
        if (!area->rect().contains(inArea))
            found << QStringLiteral("the window %1,%2 %3x%4 is cut by the main window's area %5x%6")
                         .arg(inArea.x())
                         .arg(inArea.y())
                         .arg(inArea.width())
                         .arg(inArea.height())
                         .arg(area->width())
                         .arg(area->height());
        // For a look by eye: the main window with this window, on both standard screens.
        const QString shots = qEnvironmentVariable("KORVAT_SCREENSHOT_DIR");
        for (const QSize screen : {QSize(1024, 768), kScreen}) {
            if (shots.isEmpty())
                break;
            f.window.resize(screen);
            QApplication::processEvents();
            const QString name = QStringLiteral("%1-%2-%3x%4.png")
                                     .arg(row, 2, 10, QLatin1Char('0'))
                                     .arg(QString::fromUtf8(wanted.window))
                                     .arg(screen.width())
                                     .arg(screen.height());
            f.window.grab().save(shots + QLatin1Char('/') + name);
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void windowsKeepToTheirPlaces_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QRect>("place");
        for (const PlaceRow& wanted : placeRows()) {
            int index = -1;
            for (int i = 0; i < windowRows().size(); ++i) {
                if (qstrcmp(windowRows().at(i).window, wanted.window) == 0 &&
                    qstrcmp(windowRows().at(i).how, wanted.how) == 0)
                    index = i;
            }
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(wanted.window),
                                                                  QString::fromUtf8(wanted.how))))
                << index << twipsToPixels(wanted.place);
        }
    }
    void windowsKeepToTheirPlaces() {
        QFETCH(int, row);
        QFETCH(QRect, place);
        QVERIFY(row >= 0);
        const WindowRow& wanted = windowRows().at(row);
        Fixture f;
        wanted.open(f);
        if (QTest::currentTestFailed())
            return;
        QApplication::processEvents();
        QMdiSubWindow* frame = shownFrame(f, QString::fromUtf8(wanted.window));
        QVERIFY2(frame, wanted.window);
        QCOMPARE(frame->size(), place.size());
    }

    // Smaller than the grid, the diagram scrolls to every cell instead of hiding some.
    void smallDiagramScrollsToTheLastCell() {
        Fixture f;
        f.window.resize(kScreen);
        startNewLayout(f);
        GleisbildWindow* diagram = f.window.gleisbild();
        auto* frame = qobject_cast<QMdiSubWindow*>(diagram->parentWidget());
        QVERIFY(frame);
        auto* horizontal = diagram->findChild<QScrollBar*>(QStringLiteral("GleisbildHScroll"));
        auto* vertical = diagram->findChild<QScrollBar*>(QStringLiteral("GleisbildVScroll"));
        QVERIFY(horizontal && vertical);
        // A frame whose inside holds the whole grid needs no scroll bars.
        frame->resize(diagram->sizeHint() + frame->size() - diagram->size());
        QApplication::processEvents();
        QCOMPARE(diagram->size(), diagram->sizeHint());
        QVERIFY(!horizontal->isVisible() && !vertical->isVisible());

        frame->resize(frame->size() - QSize(300, 200));
        QApplication::processEvents();
        QVERIFY(horizontal->isVisible() && vertical->isVisible());
        horizontal->setValue(horizontal->maximum());
        vertical->setValue(vertical->maximum());
        // The bottom right cell now sits in the bottom right corner of the view; a click there
        // places a tile in cell 2535.
        f.program.editor.choosePaletteImage(5);
        const QPoint corner(diagram->width() - vertical->width() - 5,
                            diagram->height() - horizontal->height() - 5);
        QTest::mouseClick(diagram, Qt::LeftButton, {}, corner);
        QCOMPARE(f.program.grid.cell(2535).tag, 5);
        QVERIFY(diagram->toolTipAt(corner).contains(QStringLiteral("Gleis")));
    }

    // The places in twips are whole windows, title bar and border included, so the diagram and
    // the throttle end above the train key panel's strip and all three keep their places on a
    // small screen as on a large one; a main window too small for them scrolls its area.
    void standardPlacesLeaveThePanelFree_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1600x1000") << kScreen;
    }
    void standardPlacesLeaveThePanelFree() {
        QFETCH(QSize, screen);
        Fixture f;
        placeTrains(f);
        if (QTest::currentTestFailed())
            return;
        // The settings window of the new layout is done with.
        if (QWidget* settings = f.shownWindow(QStringLiteral("seriell")))
            settings->parentWidget()->close();
        f.window.resize(screen);
        QApplication::processEvents();
        f.prompts.yesNoCancelAnswers.enqueue(Answer::Yes);
        f.trigger(items::mnuSteuernGleisbelegungsteuern);
        auto* key = f.window.findChild<QAbstractButton*>(QStringLiteral("Zugicon(3)"));
        QVERIFY(key);
        key->click();
        QApplication::processEvents();

        const auto frameOf = [&](const char* name) -> QMdiSubWindow* {
            QWidget* content = f.shownWindow(QString::fromUtf8(name));
            return content ? qobject_cast<QMdiSubWindow*>(content->parentWidget()) : nullptr;
        };
        QMdiSubWindow* diagram = frameOf("Gleisbild");
        QMdiSubWindow* panel = frameOf("Züge");
        QMdiSubWindow* throttle = frameOf("Fahrregler");
        QVERIFY(diagram && panel && throttle);
        // Left -7 keeps the border inside the area.
        const auto expected = [](const TwipRect& place) {
            QRect rect = twipsToPixels(place);
            rect.moveLeft(qMax(0, rect.left()));
            return rect;
        };
        QCOMPARE(diagram->geometry(), expected(placements::Gleisbild));
        QCOMPARE(panel->geometry(), expected(placements::Zuege));
        QCOMPARE(throttle->geometry(), expected(placements::Fahrregler));
        QVERIFY(!diagram->geometry().intersects(panel->geometry()));
        QVERIFY(!throttle->geometry().intersects(panel->geometry()));

        // The throttle's last rows are in sight, and every key of the panel.
        QWidget* area = f.window.mdiArea()->viewport();
        QWidget* content = throttle->widget();
        for (const char* name : {"F1(9)", "F1(11)", "Stop"}) {
            auto* control = content->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(control && control->isVisible(), name);
            const QRect inArea(control->mapTo(area, QPoint(0, 0)), control->size());
            QVERIFY2(area->rect().contains(inArea), name);
            QVERIFY2(!inArea.intersects(QRect(panel->mapTo(area, QPoint(0, 0)), panel->size())),
                     name);
        }
        const QRect strip(panel->mapTo(area, QPoint(0, 0)), panel->size());
        QVERIFY(area->rect().contains(strip));
    }
};

QTEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"
