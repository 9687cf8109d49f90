// The train definition window as the user meets it in the main window: opened from the menu and
// offered after the first save, a train picked by a click, a train appended, the window closed.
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

const QString kWindow = QStringLiteral("Zugdefinition");

QString layoutPath() {
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("zuege%1.MDB").arg(QRandomGenerator::global()->generate()));
}

template <typename T>
T* child(Fixture& f, const QString& name) {
    QMdiSubWindow* frame = f.window.formWindow(kWindow);
    return frame ? frame->widget()->findChild<T*>(name) : nullptr;
}

// Two trains that read the same, told apart by their decoders.
void addTwins(Fixture& f) {
    QList<Row> rows;
    for (int n = 1; n <= 2; ++n) {
        Row row = LayoutDatabase::newRow(tables::Zugdef);
        row.set(u"ZugNr", QStringLiteral("Zug %1").arg(n))
            .set(u"ZugArt", QStringLiteral("Eilzug (E), BR 01, Eilzugwagen"))
            .set(u"LokNr", QStringLiteral("Lok %1").arg(n))
            .set(u"Decod", n == 1 ? 3 : 7);
        rows << row;
    }
    QVERIFY(f.program.db.append(rows));
    // The locomotive a new train is composed with.
    Row loco = LayoutDatabase::newRow(tables::ZügeLoksWagen);
    loco.set(u"Züge", QStringLiteral("Eilzug (E)"))
        .set(u"Loks", QStringLiteral("BR 01"))
        .set(u"Geschw", 120)
        .set(u"Wagen", QStringLiteral("Eilzugwagen"));
    QVERIFY(f.program.db.append({loco}));
}

}  // namespace

class TestShellTrains : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { qputenv("KORVAT4W_USER_DIR", m_dir.filePath("user").toLocal8Bit()); }

    void opensFromTheMenuAndPicksTheClickedTrain() {
        Fixture f;
        f.window.resize(1600, 1000);
        f.saveLayout(layoutPath(), {{305, 17}, {2535, 5}});
        addTwins(f);
        f.trigger(items::mnuEditZugdefinitionbearbeiten);

        QMdiSubWindow* frame = f.window.formWindow(kWindow);
        QVERIFY(frame);
        QCOMPARE(frame->windowTitle(), QStringLiteral("Zug- und Lokdefinition"));
        const QRect standard = twipsToPixels(placements::Zugdefinition);
        QCOMPARE(frame->pos(), standard.topLeft());
        QCOMPARE(frame->size(), standard.size());
        for (const char* hidden :
             {"Gleisbez", "Loks", "LokGeschw2", "Fahrstufen", "Bilder", "LokGeschw", "Fahrstufe2"})
            QVERIFY2(!child<QWidget>(f, hidden)->isVisible(), hidden);

        auto* trains = child<QListWidget>(f, QStringLiteral("Gesamtzug"));
        QVERIFY(trains);
        QCOMPARE(trains->count(), 2);
        // The second of two equal entries is the second train, not the first.
        const QRect second = trains->visualItemRect(trains->item(1));
        QTest::mouseClick(trains->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(f.program.zugdefinition.selectedTrain(), 1);
        QCOMPARE(child<QLineEdit>(f, QStringLiteral("DecNr"))->text(), QStringLiteral("7"));
        QCOMPARE(trains->currentRow(), 1);
        QCOMPARE(child<QListWidget>(f, QStringLiteral("Decoder"))->currentRow(), 1);

        // A train is appended with a locomotive chosen; without one it is refused.
        auto* locos = child<QListWidget>(f, QStringLiteral("Lok"));
        QVERIFY(locos && locos->count() > 0);
        QTest::mouseClick(locos->viewport(), Qt::LeftButton, {},
                          locos->visualItemRect(locos->item(0)).center());
        child<QAbstractButton>(f, QStringLiteral("Anfügen"))->click();
        QCOMPARE(trains->count(), 3);
        QCOMPARE(trains->currentRow(), 1);

        const QString shots = qEnvironmentVariable("KORVAT_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QVERIFY(frame->grab().save(shots + QStringLiteral("/zugdefinition.png")));

        child<QAbstractButton>(f, QStringLiteral("Beenden"))->click();
        QApplication::processEvents();
        QVERIFY(!f.window.formWindow(kWindow));
        QVERIFY(!f.program.zugdefinition.isOpen());
        // Closed without saving: the table keeps its two trains.
        QCOMPARE(tableRowCount(f.program.db, tables::Zugdef), 2);
    }

    void isOfferedAfterTheFirstSave() {
        Fixture f;
        f.window.resize(1600, 1000);
        f.choose(3);
        f.program.editor.choosePaletteImage(17);
        f.clickCell(305);
        f.prompts.fileNames.enqueue(layoutPath());
        f.prompts.yesNoAnswers.enqueue(true);
        f.trigger(items::mnuFileSave);
        QVERIFY2(f.window.formWindow(kWindow), qPrintable(f.prompts.texts().join('\n')));
        QVERIFY(f.program.zugdefinition.isOpen());
        QVERIFY(f.prompts.messages().contains(
            QStringLiteral("Sie haben noch keine Züge und Loks definiert!")));
    }
};

QTEST_MAIN(TestShellTrains)
#include "test_shell_trains.moc"
