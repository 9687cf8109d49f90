// The extras in the main window: the sound window from its menu item and toolbar button, with
// Escape and the close box, and the goods-wagon distribution worked through its widgets.
#include <QtTest>
#include <QtWidgets>

#include "app/frmmain.h"
#include "app/program.h"
#include "app/windowplacement.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "gui/support/shellfixture.h"
#include "layoutfile/installeddata.h"
#include "layoutfile/layoutdatabase.h"
#include "support/fakeclock.h"
#include "support/recordingsound.h"
#include "support/scriptedprompts.h"
#include "support/tablerows.h"

using namespace korvat;
using namespace korvat::test;

namespace {

// The main window with a sound output that records what it is told.
struct SoundShell {
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    RecordingSound sound;
    Program program{prompts, clock, settings, sound};
    FrmMain window{program};

    SoundShell() {
        window.resize(1600, 1000);
        window.show();
    }
    QWidget* soundWindow() {
        for (QWidget* w : window.findChildren<QWidget*>(QStringLiteral("Sound"))) {
            if (w->isVisible())
                return w;
        }
        return nullptr;
    }
    QAbstractButton* button(const QString& name) {
        QWidget* shown = soundWindow();
        return shown ? shown->findChild<QAbstractButton*>(name) : nullptr;
    }
    QString file(const QString& name) const {
        return installed::dataDirectory() + QLatin1Char('/') + name;
    }
};

QString layoutPath() {
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("gw%1.MDB").arg(QRandomGenerator::global()->generate()));
}

}  // namespace

class TestShellExtras : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { qputenv("KORVAT4W_USER_DIR", m_dir.filePath("user").toLocal8Bit()); }

    // No layout is needed; the window opens at its place with the sounds from top to bottom
    // and the two ending buttons side by side below them.
    void soundWindowOpens_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("menu") << items::mnuExtrasSound;
        QTest::newRow("toolbar") << QStringLiteral("tbBahnSound");
    }
    void soundWindowOpens() {
        QFETCH(QString, action);
        SoundShell s;
        auto* trigger = s.window.findChild<QAction*>(action);
        QVERIFY(trigger);
        QVERIFY(trigger->isEnabled());
        trigger->trigger();
        QApplication::processEvents();
        QWidget* shown = s.soundWindow();
        QVERIFY(shown);
        auto* frame = qobject_cast<QMdiSubWindow*>(shown->parentWidget());
        QVERIFY(frame);
        QCOMPARE(frame->windowTitle(), QStringLiteral("Eisenbahn - Sound"));
        QCOMPARE(frame->pos(), twipsToPixels(placements::Sound).topLeft());

        int above = -1;
        for (const char* name : {"Sound1", "Sound2", "Sound3", "Sound4", "Sound5", "Sound6",
                                 "Sound7", "Sound11", "Sound8", "Sound9", "Sound12", "Sound10"}) {
            QAbstractButton* b = s.button(QString::fromLatin1(name));
            QVERIFY2(b && b->isVisible(), name);
            QVERIFY2(b->y() > above, name);
            above = b->y();
        }
        QCOMPARE(s.button("Sound11")->text(),
                 QStringLiteral("Vorbeitfahrt eines Zuges mit Diesellok"));
        QAbstractButton* abbruch = s.button("Abbruch");
        QAbstractButton* ende = s.button("Ende");
        QVERIFY(abbruch && ende);
        QCOMPARE(abbruch->text(), QStringLiteral("Sound abbrechen"));
        QCOMPARE(ende->text(), QStringLiteral("Sound beenden"));
        QVERIFY(abbruch->y() > above);
        QCOMPARE(ende->y(), abbruch->y());
        QVERIFY(ende->x() > abbruch->x());
    }

    void escapeCloseBoxAndEnd() {
        SoundShell s;
        s.window.action(items::mnuExtrasSound)->trigger();
        QApplication::processEvents();
        QAbstractButton* steam = s.button("Sound6");
        QVERIFY(steam);
        steam->click();
        QCOMPARE(s.sound.playing, s.file("Dampflokfahrt.wav"));

        // Escape on any of its buttons plays the guard's whistle instead.
        QTest::keyClick(steam, Qt::Key_Escape);
        QCOMPARE(s.sound.playing, s.file("Zurückbleiben_Pfiff.wav"));
        QCOMPARE(s.prompts.texts(), QStringList());

        // The close box lets it play on.
        s.sound.log.clear();
        s.soundWindow()->parentWidget()->close();
        QApplication::processEvents();
        QVERIFY(!s.soundWindow());
        QCOMPARE(s.sound.playing, s.file("Zurückbleiben_Pfiff.wav"));
        QCOMPARE(s.sound.log, QStringList());

        // Opened again, "Sound beenden" stops it and closes the window.
        s.window.action(items::mnuExtrasSound)->trigger();
        QApplication::processEvents();
        QVERIFY(s.soundWindow());
        QCOMPARE(s.soundWindow()->parentWidget()->pos(),
                 twipsToPixels(placements::Sound).topLeft());
        s.button("Ende")->click();
        QApplication::processEvents();
        QVERIFY(!s.soundWindow());
        QVERIFY(s.sound.playing.isEmpty());
        QCOMPARE(s.sound.log, QStringList({"stop", "close"}));
    }

    // The user enters a destination anew, deals four wagons to it and ends: GW holds it.
    void goodsWagonsThroughTheWindow() {
        ShellFixture f;
        f.window.resize(1600, 1000);
        const QString path = layoutPath();
        f.saveLayout(path, {{305, 17}, {2535, 5}});
        f.trigger(items::mnuExtrasGüterwagenverteilung);
        QApplication::processEvents();
        QWidget* window = f.shownWindow(QStringLiteral("GWVerteilung"));
        QVERIFY(window);
        QCOMPARE(window->parentWidget()->windowTitle(),
                 QStringLiteral("zufällige Güterwagenverteilung auf mehrere Zielgleise"));
        const auto widget = [window](const char* name) {
            return window->findChild<QWidget*>(QString::fromLatin1(name));
        };
        QVERIFY(!widget("Drucken")->isVisible());
        QVERIFY(!widget("Eingabe")->isVisible());

        qobject_cast<QAbstractButton*>(widget("Neueingabe"))->click();
        QVERIFY(widget("Eingabe")->isVisible());
        QVERIFY(widget("Eingabelabel")->isVisible());
        QVERIFY(!widget("Ergebnis")->isVisible());
        QTest::keyClicks(widget("Eingabe"), QStringLiteral("Hafen"));
        qobject_cast<QAbstractButton*>(widget("Wichtung1"))->click();
        QVERIFY(!qobject_cast<QAbstractButton*>(widget("Wichtung2"))->isChecked());
        qobject_cast<QAbstractButton*>(widget("OK"))->click();
        auto* names = qobject_cast<QListWidget*>(widget("Verteilliste"));
        auto* weights = qobject_cast<QListWidget*>(widget("Wichtung"));
        QCOMPARE(names->count(), 1);
        QCOMPARE(names->item(0)->text(), QStringLiteral("Hafen"));
        QCOMPARE(weights->item(0)->text(), QStringLiteral("viele"));
        QCOMPARE(qobject_cast<QLineEdit*>(widget("Eingabe"))->text(), QString());

        auto* count = qobject_cast<QLineEdit*>(widget("Wagenzahl"));
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("4"));
        qobject_cast<QAbstractButton*>(widget("Berechnen"))->click();
        auto* result = qobject_cast<QListWidget*>(widget("Ergebnis"));
        QVERIFY(result->isVisible());
        QCOMPARE(result->count(), 4);
        QCOMPARE(result->item(3)->text(), QStringLiteral("Wagen Nr. 4: Hafen"));
        QVERIFY(widget("Drucken")->isVisible());
        QVERIFY(!widget("Eingabe")->isVisible());

        qobject_cast<QAbstractButton*>(widget("Ende"))->click();
        QApplication::processEvents();
        QVERIFY(!f.shownWindow(QStringLiteral("GWVerteilung")));
        const QList<Row> rows = tableRows(f.program.db, tables::GW);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().text(u"GWZiel"), QStringLiteral("Hafen"));
        QCOMPARE(rows.first().text(u"GWZahl"), QStringLiteral("viele"));
    }
};

QTEST_MAIN(TestShellExtras)
#include "test_shell_extras.moc"
