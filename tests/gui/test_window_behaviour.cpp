// How the windows behave around the user's work: a window closed by its own button takes its
// frame with it, the editor's undo and redo keys work whatever has the focus, and Qt's own
// dialogs speak German.
#include <QtTest>
#include <QtWidgets>

#include "app/translations.h"
#include "base/menuitems.h"
#include "diagram/vorlagenwindow.h"
#include "gui/support/shellfixture.h"

using namespace korvat;
using Fixture = korvat::test::ShellFixture;

namespace {

QString withoutAccessKey(QString text) {
    return text.remove(QLatin1Char('&'));
}

QWidget* visibleWindow(Fixture& f, const QString& name) {
    QWidget* found = nullptr;
    for (QWidget* w : f.window.findChildren<QWidget*>(name)) {
        if (w->isVisible())
            found = w;
    }
    return found;
}

}  // namespace

class TestWindowBehaviour : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // A saved layout, so that every settings window opens.
    void openSavedLayout(Fixture& f, const QString& name) {
        f.window.resize(1600, 1000);
        f.choose(3);
        f.program.editor.choosePaletteImage(17);
        f.clickCell(305);
        const QString path = m_dir.filePath(name);
        f.prompts.fileNames.enqueue(path);
        f.prompts.yesNoAnswers.enqueue(false);  // no trains to define now
        f.trigger(items::mnuFileSave);
        QVERIFY2(QFile::exists(path), qPrintable(f.prompts.texts().join('\n')));
    }

private Q_SLOTS:
    void initTestCase() { qputenv("KORVAT4W_USER_DIR", m_dir.filePath("user").toLocal8Bit()); }

    void closedWindowClosesItsFrame_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("seriell OK") << QString(items::mnuExtrasOptionenSeriell) << "seriell"
                                    << "ok" << false;
        QTest::newRow("seriell Abbrechen maximised")
            << QString(items::mnuExtrasOptionenSeriell) << "seriell"
            << "Command1" << true;
        QTest::newRow("Warten OK maximised") << QString(items::mnuExtrasOptionenWarten) << "Warten"
                                             << "ok" << true;
    }
    void closedWindowClosesItsFrame() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(bool, maximised);
        Fixture f;
        openSavedLayout(f, QStringLiteral("%1.MDB").arg(QTest::currentDataTag()));
        if (QTest::currentTestFailed())
            return;
        f.trigger(item);
        QWidget* content = visibleWindow(f, window);
        QVERIFY(content);
        QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(content->parentWidget());
        QVERIFY(frame);
        if (maximised)
            frame->showMaximized();
        auto* press = content->findChild<QPushButton*>(button);
        QVERIFY(press);
        press->click();
        QApplication::processEvents();
        QVERIFY2(!frame || !frame->isVisible(), "an empty frame stays behind");
        for (QMdiSubWindow* other : f.window.mdiArea()->subWindowList()) {
            if (other->isVisible())
                QVERIFY2(other->widget() && other->widget()->isVisible(),
                         qPrintable(other->objectName()));
        }
        // The diagram is still there to work on.
        QVERIFY(f.window.gleisbild()->isVisible());
    }

    void undoAndRedoKeysWhateverHasTheFocus_data() {
        QTest::addColumn<QKeyCombination>("redo");
        QTest::newRow("Ctrl+Y") << QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
        QTest::newRow("Ctrl+Shift+Z")
            << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
    }
    void undoAndRedoKeysWhateverHasTheFocus() {
        QFETCH(QKeyCombination, redo);
        Fixture f;
        f.choose(3);
        QApplication::setActiveWindow(&f.window);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.program.editor.choosePaletteImage(5);
        f.clickCell(1210);
        QCOMPARE(f.program.grid.cell(1210).tag, 5);
        // The user's last click went to the palette, not to the diagram.
        f.window.vorlagen()->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f.window,
                        Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.program.grid.cell(1210).tag, 59);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f.window,
                        redo.key(), redo.keyboardModifiers());
        QCOMPARE(f.program.grid.cell(1210).tag, 5);

        // With the editor off the keys change nothing.
        f.trigger(items::mnuEditEditor);
        QVERIFY(!f.program.state.marks.isChecked(items::mnuEditEditor));
        QTest::keyClick(&f.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.program.grid.cell(1210).tag, 5);
    }

    void standardDialogsSpeakGerman() {
        QVERIFY2(installGermanTranslations(*qApp), "Qt's German translations are missing");
        QMessageBox question(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("?"),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(withoutAccessKey(question.button(QMessageBox::Yes)->text()), QStringLiteral("Ja"));
        QCOMPARE(withoutAccessKey(question.button(QMessageBox::No)->text()),
                 QStringLiteral("Nein"));
        QCOMPARE(withoutAccessKey(question.button(QMessageBox::Cancel)->text()),
                 QStringLiteral("Abbrechen"));
        QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Save);
        QCOMPARE(withoutAccessKey(buttons.button(QDialogButtonBox::Open)->text()),
                 QStringLiteral("Öffnen"));
        QCOMPARE(withoutAccessKey(buttons.button(QDialogButtonBox::Save)->text()),
                 QStringLiteral("Speichern"));
    }
};

QTEST_MAIN(TestWindowBehaviour)
#include "test_window_behaviour.moc"
