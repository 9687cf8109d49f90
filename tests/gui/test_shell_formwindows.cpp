// The main window shows the program's forms as child windows and runs the long runs under a
// modal progress dialog that the user may cancel, with the operating tick held meanwhile.
#include <QtTest>
#include <QtWidgets>

#include "app/frmmain.h"
#include "app/windowplacement.h"
#include "base/form.h"
#include "gui/support/shellfixture.h"

using namespace korvat;
using Fixture = korvat::test::ShellFixture;

namespace {

class NoteForm final : public Form {
public:
    explicit NoteForm(const QString& name) : Form(name) {
        setCaption(name);
        declare(QStringLiteral("Notiz"), Control::TextBox);
        declare(QStringLiteral("Ende"), Control::Button, QStringLiteral("Beenden"));
    }

private:
    void pressed(const QString& name) override {
        if (name == QLatin1String("Ende"))
            Q_EMIT closeRequested();
    }
};

QWidget* shownWindow(Fixture& f, const QString& name) {
    for (QWidget* w : f.window.findChildren<QWidget*>(name)) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

}  // namespace

class TestShellFormWindows : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { qputenv("KORVAT4W_USER_DIR", m_dir.filePath("user").toLocal8Bit()); }

    // Each window name gets its own window at its place; a second showing of the same form brings
    // the window that is open to the front instead of making another.
    void formWindowsOpenOnceAtTheirPlace() {
        Fixture f;
        f.window.resize(1600, 1000);
        NoteForm first(QStringLiteral("Erste"));
        NoteForm second(QStringLiteral("Zweite"));
        const TwipRect place{3000, 600, 2670, 3000};
        f.window.showFormWindow(first, place);
        QWidget* window = shownWindow(f, QStringLiteral("Erste"));
        QVERIFY(window);
        QMdiSubWindow* frame = f.window.formWindow(QStringLiteral("Erste"));
        QCOMPARE(frame, window->parentWidget());
        QCOMPARE(frame->pos(), twipsToPixels(place).topLeft());
        QVERIFY(frame->width() >= twipsToPixels(place).width());

        auto* note = window->findChild<QLineEdit*>(QStringLiteral("Notiz"));
        QTest::keyClicks(note, "Weiche");
        f.window.showFormWindow(second, place);
        QCOMPARE(f.window.mdiArea()->activeSubWindow(), f.window.formWindow("Zweite"));

        f.window.showFormWindow(first, {100, 100, 0, 0});
        QCOMPARE(f.window.mdiArea()->activeSubWindow(), frame);
        QCOMPARE(frame->pos(), twipsToPixels(place).topLeft());
        QCOMPARE(f.window.findChildren<QWidget*>(QStringLiteral("Erste")).size(), 1);
        QCOMPARE(note->text(), QStringLiteral("Weiche"));
    }

    // Closing by name closes only that window; closed, it is shown anew with the form's values.
    void closingByName() {
        Fixture f;
        NoteForm first(QStringLiteral("Erste"));
        NoteForm second(QStringLiteral("Zweite"));
        f.window.showFormWindow(first, {});
        f.window.showFormWindow(second, {});
        QTest::keyClicks(shownWindow(f, "Erste")->findChild<QLineEdit*>("Notiz"), "12");

        f.window.closeFormWindow(QStringLiteral("Erste"));
        QApplication::processEvents();
        QVERIFY(!shownWindow(f, "Erste"));
        QVERIFY(!f.window.formWindow("Erste"));
        QVERIFY(shownWindow(f, "Zweite"));
        f.window.closeFormWindow(QStringLiteral("Erste"));  // not shown: nothing

        f.window.showFormWindow(first, {});
        QCOMPARE(shownWindow(f, "Erste")->findChild<QLineEdit*>("Notiz")->text(),
                 QStringLiteral("12"));
    }

    // The close box of a form's window goes the way of its "Beenden": the program closes it.
    void closeBoxEndsTheForm() {
        Fixture f;
        NoteForm form(QStringLiteral("Erste"));
        form.setOpen(true);
        int asked = 0;
        connect(&form, &Form::closeRequested, &f.window, [&] {
            ++asked;
            f.window.closeFormWindow(form.windowName());
            form.setOpen(false);
        });
        f.window.showFormWindow(form, {});
        f.window.formWindow("Erste")->close();
        QApplication::processEvents();
        QCOMPARE(asked, 1);
        QVERIFY(!shownWindow(f, "Erste"));
    }

    // The dialog names the step, "Abbrechen" stops the run before its next step, and the
    // operating tick waits until the run has ended.
    void progressNamesTheStepAndCancels() {
        Fixture f;
        int ticks = 0;
        f.window.setOperatingTick([&] { ++ticks; });
        f.window.timer1()->start(5);

        f.window.beginProgress(QStringLiteral("Ausgangszustand"), 3);
        QProgressDialog* dialog = f.window.progressDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Ausgangszustand"));
        QVERIFY(f.window.advanceProgress(0, QStringLiteral("Weiche Nr. 1")));
        QCOMPARE(dialog->labelText(), QStringLiteral("Weiche Nr. 1"));
        QTest::qWait(60);
        QCOMPARE(ticks, 0);
        QVERIFY(f.window.advanceProgress(1, QStringLiteral("Hauptsignal Nr. 2")));
        QCOMPARE(dialog->value(), 1);

        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("Abbrechen"));
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
        cancel->click();
        QVERIFY(!f.window.advanceProgress(2, QStringLiteral("Gleis Nr. 3")));
        f.window.endProgress();
        QVERIFY(!f.window.progressDialog());
        QTRY_VERIFY(ticks > 0);

        // The next run starts uncancelled.
        f.window.beginProgress(QStringLiteral("Ausgangszustand"), 1);
        QVERIFY(f.window.advanceProgress(0, QStringLiteral("Weiche Nr. 1")));
        f.window.endProgress();
    }
};

QTEST_MAIN(TestShellFormWindows)
#include "test_shell_formwindows.moc"
