// The turntable-track window as the user works it in the main window: opened from the menu at its
// place, the track number picked from its drop-down list, cells clicked on the diagram and filed,
// and the tracks saved to the layout file.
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

const QString kWindow = QStringLiteral("Drehscheibe");

QString layoutPath() {
    static QTemporaryDir dir;
    return dir.filePath(
        QStringLiteral("drehscheibe%1.MDB").arg(QRandomGenerator::global()->generate()));
}

template <typename T>
T* shown(Fixture& f, const QString& name) {
    for (QWidget* w : f.window.findChildren<QWidget*>(kWindow)) {
        if (!w->isVisible())
            continue;
        if (T* found = w->findChild<T*>(name))
            return found;
    }
    return nullptr;
}

QStringList listed(Fixture& f, const QString& name) {
    QStringList entries;
    if (auto* list = shown<QListWidget>(f, name)) {
        for (int row = 0; row < list->count(); ++row) entries << list->item(row)->text();
    }
    return entries;
}

}  // namespace

class TestShellDrehscheibe : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { qputenv("KORVAT4W_USER_DIR", m_dir.filePath("user").toLocal8Bit()); }

    void filesClickedCellsAndSavesThem() {
        Fixture f;
        f.window.resize(1600, 1000);
        f.saveLayout(layoutPath(), {{1010, 12}, {1011, 5}, {910, 5}, {1110, 5}});
        f.trigger(items::mnuExtrasOptionenDrehscheibendef);
        QMdiSubWindow* frame = f.window.formWindow(kWindow);
        QVERIFY(frame && frame->isVisible());
        QCOMPARE(frame->pos(), twipsToPixels(placements::Drehscheibe).topLeft());
        QCOMPARE(frame->widget()->windowTitle(),
                 QStringLiteral("Gleise zur Drehscheibe definieren"));
        QVERIFY(f.window.action(items::mnuExtrasOptionenDrehscheibendef)->isChecked());
        // Chosen again, the item keeps its check mark although the click cleared the action's.
        f.trigger(items::mnuExtrasOptionenDrehscheibendef);
        QVERIFY(f.window.action(items::mnuExtrasOptionenDrehscheibendef)->isChecked());
        QVERIFY(frame->isVisible());

        auto* numbers = shown<QComboBox>(f, QStringLiteral("NrEing"));
        QVERIFY(numbers);
        QCOMPARE(numbers->count(), 9);
        QCOMPARE(numbers->currentText(), QStringLiteral("1"));

        // Track 3 gets the cell clicked last.
        QTest::keyClick(numbers, Qt::Key_Down);
        QTest::keyClick(numbers, Qt::Key_Down);
        QCOMPARE(f.program.clickForms.drehscheibe.control("NrEing").text, QStringLiteral("3"));
        f.clickCell(910);
        f.clickCell(1110);
        QCOMPARE(shown<QLineEdit>(f, QStringLiteral("xyEing"))->text(), QStringLiteral("1110"));
        shown<QAbstractButton>(f, QStringLiteral("weiter"))->click();
        QCOMPARE(listed(f, QStringLiteral("ListeNr")).at(2), QStringLiteral("3"));
        QCOMPARE(listed(f, QStringLiteral("ListexyKoord")).at(2), QStringLiteral("1110"));
        QCOMPARE(numbers->currentText(), QStringLiteral("3"));

        shown<QAbstractButton>(f, QStringLiteral("speichern"))->click();
        QApplication::processEvents();
        QVERIFY(!shown<QWidget>(f, QStringLiteral("speichern")));
        QVERIFY(!f.window.action(items::mnuExtrasOptionenDrehscheibendef)->isChecked());
        QList<int> tracks;
        for (const Row& row : tableRows(f.program.db, tables::Gleisbild)) {
            if (row.text(u"Art") == QLatin1String("Drehscheibengleis"))
                tracks << row.integer(u"xyIndex");
        }
        QCOMPARE(tracks, QList<int>{1110});
    }
};

QTEST_MAIN(TestShellDrehscheibe)
#include "test_shell_drehscheibe.moc"
