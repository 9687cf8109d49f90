// The occupancy editors as the user meets them in the main window: opened from the Bearbeiten
// menu, a track clicked on the diagram, a train chosen by its buttons, the editor ended.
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

constexpr int kTrack = 2535;
const QString kTrain = QStringLiteral("Güterzug (G), BR 218 Diesellok, Kesselwagen");

QString layoutPath() {
    static QTemporaryDir dir;
    return dir.filePath(
        QStringLiteral("belegung%1.MDB").arg(QRandomGenerator::global()->generate()));
}

const QStringList kTrains{QStringLiteral("Schnellzug (D), BR 01 Dampflok, Schnellzugwagen"), kTrain,
                          QStringLiteral("Nahverkehrszug (N), BR 24, Donnerbüchsen"),
                          QStringLiteral("Rangierlok, Köf II, ohne Wagen")};
// Two of the trains have a standard track; the third stands on the siding of cell 305.
const QStringList kStandardTracks{QStringLiteral("Abstellgleis Nr. 12"), QStringLiteral(" "),
                                  QStringLiteral("Gleis Nr. 3"), QStringLiteral(" ")};
constexpr int kSiding = 305;

void openLayoutWithTrains(Fixture& f) {
    f.window.resize(1600, 1000);
    f.saveLayout(layoutPath(), {{kSiding, 5}, {kTrack, 5}});
    QList<Row> rows;
    for (int n = 1; n <= kTrains.size(); ++n) {
        Row row = LayoutDatabase::newRow(tables::Zugdef);
        row.set(u"ZugNr", QString::number(n))
            .set(u"ZugArt", kTrains.at(n - 1))
            .set(u"GleisNr", kStandardTracks.at(n - 1))
            .set(u"LokNr", QStringLiteral("Lok %1").arg(n))
            .set(u"Decod", n);
        rows << row;
    }
    QVERIFY(f.program.db.append(rows));
    for (Row row : tableRows(f.program.db, tables::Gleisbild)) {
        if (row.integer(u"xyIndex") == kSiding) {
            row.set(u"Art", QStringLiteral("Abstellgleis")).set(u"ArtNr", 4);
            row.set(u"ZugBelegung", kTrains.at(2));
            QVERIFY(f.program.db.update(row));
        } else if (row.integer(u"xyIndex") == kTrack) {
            // A numbered track, as the track in front of a signal is.
            row.set(u"Art", QStringLiteral("Gleis")).set(u"ArtNr", 5);
            QVERIFY(f.program.db.update(row));
        }
    }
    f.prompts.shown.clear();
}

void screenshot(QMdiSubWindow* frame, const QString& name) {
    const QString shots = qEnvironmentVariable("KORVAT_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(frame->grab().save(shots + QLatin1Char('/') + name));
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
        QCOMPARE(lines->count(), 3);
        QCOMPARE(lines->item(0)->text(), "Abstellgleis Nr. 12\t\t" + kTrains.at(0));
        QCOMPARE(lines->item(1)->text(), "Gleis Nr. 3\t" + kTrains.at(2));
        chooseTrain(f, window, kTrain);
        QCOMPARE(lines->item(2)->text(), track + QStringLiteral("\t") + kTrain);
        screenshot(f.window.formWindow(window), QStringLiteral("standardgleisbel.png"));

        child<QAbstractButton>(f, window, QStringLiteral("Ende"))->click();
        QApplication::processEvents();
        QVERIFY(!f.window.formWindow(window));
        QVERIFY(!f.window.action(items::mnuEditStandardgleisbelegung)->isChecked());
        QStringList tracks;
        for (const Row& row : tableRows(f.program.db, tables::Zugdef))
            tracks << row.text(u"GleisNr");
        QCOMPARE(tracks, (QStringList{kStandardTracks.at(0), track, kStandardTracks.at(2), " "}));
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
        QCOMPARE(f.program.grid.cell(kTrack).label, "Gleis Nr. 5; " + kTrain);
        auto* lines = child<QListWidget>(f, window, QStringLiteral("GleisListe"));
        QCOMPARE(lines->count(), 2);
        QCOMPARE(lines->item(0)->text(), "Abstellgleis Nr. 4\t\t" + kTrains.at(2));
        QCOMPARE(f.program.grid.cell(kSiding).label, "Abstellgleis Nr. 4; " + kTrains.at(2));
        screenshot(f.window.formWindow(window), QStringLiteral("handgleisbel.png"));

        f.prompts.shown.clear();
        child<QAbstractButton>(f, window, QStringLiteral("Ende"))->click();
        QApplication::processEvents();
        QVERIFY(!f.window.formWindow(window));
        QVERIFY(!f.window.action(items::mnuEditaktuelleGleisbelegung)->isChecked());
        QCOMPARE(f.prompts.messages(),
                 QStringList{"Bitte stellen Sie die Züge und Loks auf die Anlage und beachten "
                             "Sie die Fahrtrichtung der Lok!"});
        QCOMPARE(f.program.trainKeys.slot(2).caption, QStringLiteral("Lok 2"));
        QVERIFY(f.program.trainKeys.slot(2).onLayout);
        QVERIFY(f.program.trainKeys.slot(3).onLayout);
        QVERIFY(!f.program.trainKeys.slot(1).onLayout);
    }
};

QTEST_MAIN(TestShellOccupancy)
#include "test_shell_occupancy.moc"
