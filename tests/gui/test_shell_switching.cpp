// Element switching as the user does it in the main window: the IN/OUT definition editor and
// single switching opened from the menu, elements picked on the diagram, addresses typed and
// confirmed, positions switched and shown; the initial state under its progress dialog.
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

constexpr int kTurnout = 305;     // "Weiche links 1"
constexpr int kSlipSwitch = 310;  // "Doppelte Kreuzungsweiche 1"
constexpr int kSignal = 315;      // "Hauptsignal 1"
constexpr int kBridge = 320;      // "Brücke/Tunnel 1"

QString layoutPath() {
    static QTemporaryDir dir;
    return dir.filePath(
        QStringLiteral("schalten%1.MDB").arg(QRandomGenerator::global()->generate()));
}

void openLayout(Fixture& f) {
    f.window.resize(1600, 1000);
    f.saveLayout(layoutPath(),
                 {{kTurnout, 17}, {kSlipSwitch, 9}, {kSignal, 25}, {kBridge, 7}, {2535, 5}});
}

template <typename T>
T* shown(Fixture& f, const QString& window, const QString& name) {
    for (QWidget* w : f.window.findChildren<QWidget*>(window)) {
        if (!w->isVisible())
            continue;
        if (T* found = w->findChild<T*>(name))
            return found;
    }
    qWarning("%s has no %s", qPrintable(window), qPrintable(name));
    return nullptr;
}

QString caption(Fixture& f, const QString& window, const QString& name) {
    QWidget* w = shown<QWidget>(f, window, name);
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    return {};
}

bool visible(Fixture& f, const QString& window, const QString& name) {
    QWidget* w = shown<QWidget>(f, window, name);
    return w && w->isVisible();
}

void click(Fixture& f, const QString& window, const QString& name) {
    auto* button = shown<QAbstractButton>(f, window, name);
    QVERIFY(button);
    QVERIFY2(button->isVisible(), qPrintable(name));
    // An option or a check box takes clicks on its box and its caption, not on the empty room
    // the layout gives it beside them.
    const bool boxed = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      boxed ? QPoint(6, button->height() / 2) : button->rect().center());
}

void type(Fixture& f, const QString& window, const QString& name, const QString& text) {
    auto* edit = shown<QLineEdit>(f, window, name);
    QVERIFY(edit);
    QVERIFY2(edit->isVisible(), qPrintable(name));
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The IN_OUT rows of an element, from the row that names it.
QList<Row> elementRows(Fixture& f, const QString& name) {
    const QList<Row> rows = tableRows(f.program.db, QStringLiteral("IN_OUT"));
    QList<Row> found;
    for (const Row& row : rows) {
        if (!found.isEmpty() && row.text(u"ElementNr") != QLatin1String(" "))
            break;
        if (!found.isEmpty() || row.text(u"ElementNr") == name)
            found << row;
    }
    return found;
}

// What the screen shows of the cell: the window's painted pixels, not a fresh rendering, so a
// tile that changed without a repaint still shows its old look.
QImage cellPixels(Fixture& f, int cell) {
    QApplication::processEvents();
    GleisbildWindow* diagram = f.window.gleisbild();
    // The diagram may stand scrolled (a click on the last row scrolls it there).
    QPoint scrolled;
    if (auto* bar = diagram->findChild<QScrollBar*>(QStringLiteral("GleisbildHScroll")))
        scrolled.setX(bar->isHidden() ? 0 : bar->value());
    if (auto* bar = diagram->findChild<QScrollBar*>(QStringLiteral("GleisbildVScroll")))
        scrolled.setY(bar->isHidden() ? 0 : bar->value());
    const QRect rect = GleisbildWindow::cellRect(cell).translated(
        diagram->mapTo(&f.window, QPoint(0, 0)) - scrolled);
    return f.window.screen()
        ->grabWindow(f.window.winId(), rect.x(), rect.y(), rect.width(), rect.height())
        .toImage();
}

const QString kInout = QStringLiteral("inoutBearb");
const QString kSingle = QStringLiteral("Einzelschaltung");

}  // namespace

class TestShellSwitching : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { qputenv("KORVAT4W_USER_DIR", m_dir.filePath("user").toLocal8Bit()); }

    // Both modes open from the menu and from their toolbar keys, at their place beside the
    // diagram and at their standard size; the second choice closes them again.
    void modesOpenAtTheirPlace_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("IN/OUT definition") << items::mnuEditINOUTDefinition << "INOUTDef" << kInout
                                           << "INOUT Definition bearbeiten";
        QTest::newRow("single switching")
            << items::mnuExtrasEinzelstellung << "Einzelstellung" << kSingle << "Einzelschaltung";
    }
    void modesOpenAtTheirPlace() {
        QFETCH(QString, item);
        QFETCH(QString, key);
        QFETCH(QString, window);
        QFETCH(QString, title);
        Fixture f;
        openLayout(f);
        auto* button = f.window.findChild<QAction*>(QStringLiteral("tb") + key);
        QVERIFY(button && button->isEnabled());
        button->trigger();

        QMdiSubWindow* frame = f.window.formWindow(window);
        QVERIFY(frame);
        QCOMPARE(frame->widget()->objectName(), window);
        QCOMPARE(frame->windowTitle(), title);
        const QRect standard = twipsToPixels(TwipRect{12625, 400, 2670, 8615});
        QCOMPARE(frame->pos(), standard.topLeft());
        // The place is the whole frame, title bar included.
        QCOMPARE(frame->size(), standard.size());
        QCOMPARE(caption(f, window, "Überschrift"),
                 QStringLiteral("Bitte ein Element auf dem Gleisbild anklicken!"));
        QVERIFY(!visible(f, window, "Testfeld"));
        QVERIFY(!visible(f, window, "xyText"));
        QVERIFY(f.window.action(item)->isChecked());

        f.trigger(item);
        QApplication::processEvents();
        QVERIFY(!f.window.formWindow(window));
        QVERIFY(!f.window.action(item)->isChecked());
    }

    // An address typed into the editor and confirmed with "fertig" is in the element's row.
    void addressEntryReachesTheRow_data() {
        QTest::addColumn<bool>("decoderMode");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("expected");  // DecoderNr, MM_Ausgang, DecoderAusgang, Ausgang
        QTest::newRow("output number 14, straight") << false << "Stellung1"
                                                    << "14"
                                                    << ""
                                                    << "0" << 0 << QList<int>{3, 14, 2, 19};
        QTest::newRow("decoder 3 output 2, branch") << true << "Stellung2"
                                                    << "3"
                                                    << "2"
                                                    << "1" << 1 << QList<int>{3, 14, 2, 20};
    }
    void addressEntryReachesTheRow() {
        QFETCH(bool, decoderMode);
        QFETCH(QString, position);
        QFETCH(QString, number);
        QFETCH(QString, output);
        QFETCH(QString, bit);
        QFETCH(int, row);
        QFETCH(QList<int>, expected);
        Fixture f;
        openLayout(f);
        const qsizetype before = f.prompts.messages().size();
        f.trigger(items::mnuEditINOUTDefinition);
        f.clickCell(kTurnout);
        const QString name = f.program.grid.cell(kTurnout).label;
        QCOMPARE(caption(f, kInout, "Einzelanaus"),
                 QStringLiteral("Element ") + name + QStringLiteral(" wird geschaltet"));
        QCOMPARE(caption(f, kInout, "Stellung1"), QStringLiteral("gerade"));
        QCOMPARE(caption(f, kInout, "Stellung2"), QStringLiteral("Abzweig"));
        QVERIFY(!visible(f, kInout, "Stellung3"));
        QVERIFY(shown<QRadioButton>(f, kInout, "Stellung1")->isChecked());

        if (decoderMode) {
            click(f, kInout, "Dec2");
            QVERIFY(!shown<QCheckBox>(f, kInout, "Dec1")->isChecked());
            QCOMPARE(caption(f, kInout, "Decodtext1"), QStringLiteral("Nummer des Decoders"));
        } else {
            QVERIFY(!visible(f, kInout, "Decoderausg"));
            QCOMPARE(caption(f, kInout, "Decodtext1"), QStringLiteral("Nummer des Ausgangs"));
        }
        click(f, kInout, position);
        type(f, kInout, "Decodnr", number);
        if (decoderMode)
            type(f, kInout, "Decoderausg", output);
        type(f, kInout, "Decoderstellg", bit);
        click(f, kInout, "ok");

        const QList<Row> rows = elementRows(f, name);
        QVERIFY(rows.size() > row);
        const Row& stored = rows.at(row);
        QCOMPARE((QList<int>{stored.integer(u"DecoderNr"), stored.integer(u"MM_Ausgang"),
                             stored.integer(u"DecoderAusgang"), stored.integer(u"Ausgang")}),
                 expected);
        QCOMPARE(stored.text(u"DecAusgStellung"), bit);
        const QStringList said = f.prompts.messages().mid(before);
        QVERIFY2(said.isEmpty(), qPrintable(said.join('\n')));

        // "Beenden" leaves the mode: window closed, check mark cleared.
        click(f, kInout, "Ende");
        QApplication::processEvents();
        QVERIFY(!f.window.formWindow(kInout));
        QVERIFY(!f.window.action(items::mnuEditINOUTDefinition)->isChecked());
    }

    // A click on an element that is not switched says so and hides the entry.
    void bridgeIsNotSwitchable() {
        Fixture f;
        openLayout(f);
        f.trigger(items::mnuEditINOUTDefinition);
        f.clickCell(kTurnout);
        QVERIFY(visible(f, kInout, "Decodnr"));
        f.clickCell(kBridge);
        QCOMPARE(caption(f, kInout, "Überschrift"),
                 QStringLiteral("Dieses Element ist nicht schaltbar! Bitte ein anderes Element "
                                "auf dem Gleisbild anklicken"));
    }

    // "OK" switches the chosen position and the diagram shows the tile in it at once.
    void singleSwitchingRedrawsTheTile_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("optionCaption");
        QTest::addColumn<int>("picture");
        QTest::newRow("main signal to Halt") << kSignal << "Stellung2"
                                             << "Halt" << int(PictureKind::Bilder2Down);
        QTest::newRow("double slip switch, position 4")
            << kSlipSwitch << "Stellung4"
            << "Stellung 4" << int(PictureKind::DKW2Down);
        QTest::newRow("turnout straight") << kTurnout << "Stellung1"
                                          << "gerade" << int(PictureKind::Bilder2Picture);
    }
    void singleSwitchingRedrawsTheTile() {
        QFETCH(int, cell);
        QFETCH(QString, position);
        QFETCH(QString, optionCaption);
        QFETCH(int, picture);
        Fixture f;
        openLayout(f);
        f.trigger(items::mnuExtrasEinzelstellung);
        QVERIFY(!visible(f, kSingle, "Stellung1"));
        f.clickCell(cell);
        const QString name = f.program.grid.cell(cell).label;
        QCOMPARE(caption(f, kSingle, "Überschrift"), name + QStringLiteral(" mit >ok< schalten"));
        QCOMPARE(caption(f, kSingle, position), optionCaption);

        const QImage before = cellPixels(f, cell);
        click(f, kSingle, position);
        click(f, kSingle, "ok");
        QCOMPARE(f.program.grid.cell(cell).picture,
                 (CellPicture{f.program.grid.cell(cell).tag, PictureKind(picture)}));
        if (PictureKind(picture) != PictureKind::Bilder2Picture)
            QVERIFY(cellPixels(f, cell) != before);
    }

    // "OK" with no position chosen sends and draws nothing.
    void singleSwitchingWithoutPosition() {
        Fixture f;
        openLayout(f);
        f.trigger(items::mnuExtrasEinzelstellung);
        f.clickCell(kSignal);
        const CellPicture before = f.program.grid.cell(kSignal).picture;
        click(f, kSingle, "ok");
        QCOMPARE(f.program.grid.cell(kSignal).picture, before);
    }

    // The initial state names each element in its progress dialog; "Abbrechen" stops it before
    // the next element, the elements done stay done, and the user is told how far it came.
    void initialStateCancelled() {
        Fixture f;
        openLayout(f);
        QStringList seen;
        QTimer watcher;
        watcher.setInterval(0);
        connect(&watcher, &QTimer::timeout, &f.window, [&] {
            QProgressDialog* dialog = f.window.progressDialog();
            // The dialog opens with the run's title, then names one element after the other.
            if (!dialog || !dialog->isVisible() ||
                dialog->labelText() == QLatin1String("Ausgangszustand"))
                return;
            if (seen.isEmpty() || seen.last() != dialog->labelText())
                seen << dialog->labelText();
            if (seen.size() == 2)
                dialog->findChild<QPushButton*>(QStringLiteral("Abbrechen"))->click();
        });
        QHash<int, CellPicture> before;
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 35; ++column)
                before.insert(row * 100 + column, f.program.grid.cell(row * 100 + column).picture);
        watcher.start();
        f.prompts.yesNoAnswers.enqueue(true);
        f.trigger(items::mnuExtrasAusgangszutand);
        watcher.stop();

        QVERIFY(!f.window.progressDialog());
        QCOMPARE(seen.size(), 2);
        QVERIFY2(f.prompts.messages().join('\n').contains(QStringLiteral("nach 1 von")),
                 qPrintable(f.prompts.messages().join('\n')));
        // A cancelled run is not reported as done.
        QVERIFY(
            !f.prompts.messages().contains(QStringLiteral("Der Ausgangszustand wurden erstellt")));
        // The first element was put into its rest position, the second was not touched.
        QList<int> cells;
        for (const QString& label : seen) {
            for (int row = 1; row <= 25; ++row)
                for (int column = 1; column <= 35; ++column)
                    if (f.program.grid.cell(row * 100 + column).label == label)
                        cells << row * 100 + column;
        }
        QCOMPARE(cells.size(), 2);
        QVERIFY(f.program.grid.cell(cells[0]).picture != before.value(cells[0]));
        QCOMPARE(f.program.grid.cell(cells[1]).picture, before.value(cells[1]));
    }
};

QTEST_MAIN(TestShellSwitching)
#include "test_shell_switching.moc"
