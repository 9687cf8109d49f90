// The occupancy editors as the user meets them in the main window: opened from the Bearbeiten
// menu, a track clicked on the diagram, a train chosen by its buttons, the editor ended.
#include <QtTest>
#include <QtWidgets>

#include "app/frmmain.h"
#include "app/windowplacement.h"
#include "base/menuitems.h"
#include "gui/support/shellfixture.h"
#include "layoutfile/layoutdatabase.h"

using namespace korvat;
using Fixture = korvat::test::ShellFixture;

namespace {

constexpr int kTrack = 2535;
const QString kTrain = QStringLiteral("Güterzug, BR 218, Kesselwagen");

QString layoutPath() {
    static QTemporaryDir dir;
    return dir.filePath(
        QStringLiteral("belegung%1.MDB").arg(QRandomGenerator::global()->generate()));
}

void openLayoutWithTrains(Fixture& f) {
    f.window.resize(1600, 1000);
    f.saveLayout(layoutPath(), {{305, 17}, {kTrack, 5}});
    QList<Row> rows;
    const QStringList trains{QStringLiteral("Eilzug, BR 01, D-Wagen"), kTrain};
    for (int n = 1; n <= trains.size(); ++n) {
        Row row = LayoutDatabase::newRow(tables::Zugdef);
        row.set(u"ZugNr", QString::number(n))
            .set(u"ZugArt", trains.at(n - 1))
            .set(u"GleisNr", QStringLiteral(" "))
            .set(u"LokNr", QStringLiteral("Lok %1").arg(n))
            .set(u"Decod", n);
        rows << row;
    }
    QVERIFY(f.program.db.append(rows));
    f.prompts.shown.clear();
}

template <typename T>
T* child(Fixture& f, const QString& window, const QString& name) {
    QMdiSubWindow* frame = f.window.formWindow(window);
    return frame ? frame->widget()->findChild<T*>(name) : nullptr;
}

void chooseTrain(Fixture& f, const QString& window, const QString& train) {
    auto* trains = child<QListWidget>(f, window, QStringLiteral("Gesamtzug"));
    QVERIFY(trains);
    const QList<QListWidgetItem*> found = trains->findItems(train, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    QTest::mouseClick(trains->viewport(), Qt::LeftButton, {},
                      trains->visualItemRect(found.first()).center());
    child<QAbstractButton>(f, window, QStringLiteral("Auswahl"))->click();
}

}  // namespace

class TestShellOccupancy : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { qputenv("KORVAT4W_USER_DIR", m_dir.filePath("user").toLocal8Bit()); }

    // The window opens at its place with its prompt, steps aside for the click on a track and
    // comes back with it; the chosen train is saved as the train's standard track.
    void standardEditorPicksAndSaves() {
        const QString window = QStringLiteral("Standardgleisbel");
        Fixture f;
        openLayoutWithTrains(f);
        f.trigger(items::mnuEditStandardgleisbelegung);

        QMdiSubWindow* frame = f.window.formWindow(window);
        QVERIFY(frame);
        QCOMPARE(
            frame->windowTitle(),
            QStringLiteral(
                "Standardgleisbelegung, mit der Ihre Modellbahnsteuerung stets beginnen soll"));
        QCOMPARE(frame->pos(), twipsToPixels(placements::Standardgleisbel).topLeft());
        QCOMPARE(child<QLabel>(f, window, QStringLiteral("Aufford"))->text(),
                 QStringLiteral("Wenn Sie ein Gleis belegen wollen, dann drücken Sie die 'neues "
                                "Gleis auswählen' Taste!"));
        QVERIFY(child<QAbstractButton>(f, window, QStringLiteral("Abbruch"))->isVisible());

        child<QAbstractButton>(f, window, QStringLiteral("neuesGleis"))->click();
        QApplication::processEvents();
        QVERIFY(!f.window.formWindow(window));
        QVERIFY(f.window.action(items::mnuEditStandardgleisbelegung)->isChecked());

        const QString track = f.program.grid.cell(kTrack).label;
        QVERIFY(track.contains(QStringLiteral("leis")));
        f.clickCell(kTrack);
        QVERIFY(f.window.formWindow(window));
        auto* lines = child<QListWidget>(f, window, QStringLiteral("GleisListe"));
        QCOMPARE(lines->count(), 1);
        chooseTrain(f, window, kTrain);
        QCOMPARE(lines->item(0)->text(), track + QStringLiteral("\t") + kTrain);

        child<QAbstractButton>(f, window, QStringLiteral("Ende"))->click();
        QApplication::processEvents();
        QVERIFY(!f.window.formWindow(window));
        QVERIFY(!f.window.action(items::mnuEditStandardgleisbelegung)->isChecked());
        QCOMPARE(f.program.db.rows(tables::Zugdef).at(1).text(u"GleisNr"), track);
        QVERIFY(f.prompts.shown.isEmpty());
    }

    // The current editor opens hidden, shows with the first picked track and refills the train
    // key panel when it ends.
    void currentEditorShowsOnFirstTrack() {
        const QString window = QStringLiteral("HandGleisbel");
        Fixture f;
        openLayoutWithTrains(f);
        f.trigger(items::mnuEditaktuelleGleisbelegung);
        QCOMPARE(f.prompts.messages(),
                 QStringList{"Klicken Sie auf ein Gleis, das sie belegen bzw. verändern wollen!"});
        QVERIFY(!f.window.formWindow(window));
        QVERIFY(f.window.action(items::mnuEditaktuelleGleisbelegung)->isChecked());

        f.clickCell(kTrack);
        QMdiSubWindow* frame = f.window.formWindow(window);
        QVERIFY(frame);
        QCOMPARE(frame->windowTitle(),
                 QStringLiteral("Auswahl von Zugen aus der Zugliste für die Gleisbelegung"));
        QVERIFY(!child<QWidget>(f, window, QStringLiteral("xyFeld"))->isVisible());
        QVERIFY(!child<QWidget>(f, window, QStringLiteral("Abbruch")));
        chooseTrain(f, window, kTrain);
        QVERIFY(f.program.grid.cell(kTrack).label.endsWith(QStringLiteral("; ") + kTrain));

        f.prompts.shown.clear();
        child<QAbstractButton>(f, window, QStringLiteral("Ende"))->click();
        QApplication::processEvents();
        QVERIFY(!f.window.formWindow(window));
        QVERIFY(!f.window.action(items::mnuEditaktuelleGleisbelegung)->isChecked());
        QCOMPARE(f.prompts.messages(),
                 QStringList{"Bitte stellen Sie die Züge und Loks auf die Anlage und beachten "
                             "Sie die Fahrtrichtung der Lok!"});
        QCOMPARE(f.program.trainKeys.slot(2).caption, QStringLiteral("Lok 2"));
    }
};

QTEST_MAIN(TestShellOccupancy)
#include "test_shell_occupancy.moc"
