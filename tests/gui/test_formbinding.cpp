// A window shows its form: what the form holds appears on the widgets of the same names, what the
// user does to a widget reaches the form as a press or a typed text, and what the form refuses
// does not stay on the screen.
#include <QtTest>
#include <QtWidgets>

#include "app/formbinding.h"
#include "app/formwindow.h"
#include "base/form.h"

using namespace korvat;

namespace {

// A small form with one control of each kind and rules that show whether a gesture arrived.
class SampleForm final : public Form {
public:
    // Sets the starting state the tests depend on before any window is bound. Gesperrt starts
    // disabled (row "enabled again"), Stellung1 starts checked (row "option unchecked" and the
    // refused re-click), and Liste holds two items so that "Zug 2" can be selected.
    SampleForm() : Form(QStringLiteral("Probe")) {
        setCaption(QStringLiteral("Probe"));
        declare(QStringLiteral("Titel"), Control::Label, QStringLiteral("Bitte wählen"));
        declare(QStringLiteral("Wert"), Control::TextBox);
        declare(QStringLiteral("Weiter"), Control::Button, QStringLiteral("weiter"));
        declare(QStringLiteral("Gesperrt"), Control::Button, QStringLiteral("gesperrt"));
        declare(QStringLiteral("Stellung1"), Control::Option, QStringLiteral("gerade"));
        declare(QStringLiteral("Stellung2"), Control::Option, QStringLiteral("Abzweig"));
        declare(QStringLiteral("Merker"), Control::CheckBox, QStringLiteral("merken"));
        declare(QStringLiteral("Liste"), Control::List);
        declare(QStringLiteral("Ende"), Control::Button, QStringLiteral("Beenden"));
        edit(QStringLiteral("Gesperrt")).enabled = false;
        edit(QStringLiteral("Liste")).items = {QStringLiteral("Zug 1"), QStringLiteral("Zug 2")};
        edit(QStringLiteral("Stellung1")).checked = true;
    }

    // Each press and each typed text adds one line, in the order of arrival. gesturesReachTheForm
    // compares the whole list, so order and every repetition count.
    QStringList log;

    // Edits the named control through edit and then emits changed. The tests use this to have a
    // bound window take up the new value at once.
    void change(const QString& name, const std::function<void(Control&)>& how) {
        how(edit(name));
        Q_EMIT changed();
    }

private:
    // The log line is written before any effect, so every press is recorded. Pressing either
    // Stellung control goes through selectOption with both names, which is how picking Stellung2
    // leaves Stellung1 unchecked. Weiter copies the text of Wert into the caption of Titel, and
    // Ende asks for closing.
    void pressed(const QString& name) override {
        log << QStringLiteral("press ") + name;
        if (name.startsWith(QLatin1String("Stellung")))
            selectOption(name, {QStringLiteral("Stellung1"), QStringLiteral("Stellung2")});
        if (name == QLatin1String("Weiter"))
            edit(QStringLiteral("Titel")).caption = control(QStringLiteral("Wert")).text;
        if (name == QLatin1String("Ende"))
            Q_EMIT closeRequested();
    }
    // Logs the control's text as it stands at this call. Typing "42" therefore gives "type Wert 4"
    // and then "type Wert 42".
    void typed(const QString& name) override {
        log << QStringLiteral("type %1 %2").arg(name, control(name).text);
    }
};

// Builds a vertical layout on itself, adds a widget for every declared control name, and only then
// calls bind, once those widgets exist.
class SampleWindow final : public FormWindow {
public:
    explicit SampleWindow(Form& form) : FormWindow(form, QStringLiteral("Probe")) {
        auto* layout = new QVBoxLayout(this);
        addAll(layout, form.controlNames());
        bind();
    }
};

// Looks a child up by object name and warns when none is found, so a failing check later is
// preceded by the missing name in the test log. Returns null in that case.
template <typename T>
T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromUtf8(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

}  // namespace

class TestFormBinding : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The class names are compared against metaObject className, which includes the namespace;
    // hence "korvat::WrapButton".
    void everyKindGetsItsWidget_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::newRow("label") << "Titel"
                               << "QLabel";
        QTest::newRow("text box") << "Wert"
                                  << "QLineEdit";
        QTest::newRow("button") << "Weiter"
                                << "korvat::WrapButton";
        QTest::newRow("option") << "Stellung1"
                                << "QRadioButton";
        QTest::newRow("check box") << "Merker"
                                   << "QCheckBox";
        QTest::newRow("list") << "Liste"
                              << "QListWidget";
    }
    void everyKindGetsItsWidget() {
        QFETCH(QString, name);
        QFETCH(QString, className);
        SampleForm form;
        SampleWindow window(form);
        // Looks the widget up only by the control's name. The exact class comparison below means a
        // subclass of the expected class would fail.
        auto* widget = window.findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    }

    // Whatever the form changes, the widget of that name shows it at once.
    void formChangesReachTheWidgets_data() {
        // The field column picks which Control member is set. Fields that are true or false carry
        // that as the text "true" or "false" in the value column.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("label caption") << "Titel"
                                       << "caption"
                                       << "Weiche Nr. 3 mit >ok< schalten";
        QTest::newRow("button caption") << "Weiter"
                                        << "caption"
                                        << "Element wird geschaltet";
        QTest::newRow("option caption") << "Stellung2"
                                        << "caption"
                                        << "Halt";
        QTest::newRow("check box caption") << "Merker"
                                           << "caption"
                                           << "Decoder";
        QTest::newRow("text box text") << "Wert"
                                       << "text"
                                       << "14";
        QTest::newRow("list selection") << "Liste"
                                        << "text"
                                        << "Zug 2";
        QTest::newRow("tool tip") << "Titel"
                                  << "toolTip"
                                  << "17";
        QTest::newRow("tag") << "Titel"
                             << "tag"
                             << "305";
        QTest::newRow("hidden") << "Stellung2"
                                << "visible"
                                << "false";
        QTest::newRow("disabled") << "Weiter"
                                  << "enabled"
                                  << "false";
        QTest::newRow("enabled again") << "Gesperrt"
                                       << "enabled"
                                       << "true";
        QTest::newRow("option unchecked") << "Stellung1"
                                          << "checked"
                                          << "false";
        QTest::newRow("check box checked") << "Merker"
                                           << "checked"
                                           << "true";
    }
    void formChangesReachTheWidgets() {
        QFETCH(QString, name);
        QFETCH(QString, field);
        QFETCH(QString, value);
        SampleForm form;
        SampleWindow window(form);
        // The window is shown because isVisible reports false for every widget of a window that
        // was never shown, which would make the "hidden" row pass for the wrong reason.
        window.show();
        // Only the exact text "true" gives true. Every other value, "false" included, gives false.
        const bool flag = value == QLatin1String("true");
        form.change(name, [&](Control& c) {
            if (field == QLatin1String("caption"))
                c.caption = value;
            else if (field == QLatin1String("text"))
                c.text = value;
            else if (field == QLatin1String("toolTip"))
                c.toolTip = value;
            else if (field == QLatin1String("tag"))
                c.tag = value;
            else if (field == QLatin1String("visible"))
                c.visible = flag;
            else if (field == QLatin1String("enabled"))
                c.enabled = flag;
            else if (field == QLatin1String("checked"))
                c.checked = flag;
        });
        auto* widget = window.findChild<QWidget*>(name);
        QVERIFY(widget);
        // Reads the value back from the widget by the same field name. When no branch applies,
        // shown stays empty and the comparison fails.
        QString shown;
        if (field == QLatin1String("caption")) {
            // A caption is read from a QLabel when the widget is one; otherwise the widget is
            // taken to be a button.
            if (auto* label = qobject_cast<QLabel*>(widget))
                shown = label->text();
            else
                shown = qobject_cast<QAbstractButton*>(widget)->text();
        } else if (field == QLatin1String("text")) {
            // The text of a line edit is its content. The text of a list is the text of its
            // current item, if any.
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                shown = edit->text();
            else if (auto* list = qobject_cast<QListWidget*>(widget); list && list->currentItem())
                shown = list->currentItem()->text();
        } else if (field == QLatin1String("toolTip")) {
            shown = widget->toolTip();
        } else if (field == QLatin1String("tag")) {
            // The tag is expected as a dynamic property named "tag" on the widget.
            shown = widget->property("tag").toString();
        } else if (field == QLatin1String("visible")) {
            shown = widget->isVisible() ? "true" : "false";
        } else if (field == QLatin1String("enabled")) {
            shown = widget->isEnabled() ? "true" : "false";
        } else if (field == QLatin1String("checked")) {
            shown = qobject_cast<QAbstractButton*>(widget)->isChecked() ? "true" : "false";
        }
        QCOMPARE(shown, value);
    }

    // The user's gestures arrive as the form's press and set, and the form's answer is shown.
    void gesturesReachTheForm() {
        SampleForm form;
        SampleWindow window(form);
        window.show();
        auto* value = child<QLineEdit>(window, "Wert");
        QVERIFY(value);
        // keyClicks sends one key per character, which is why typing "42" produces two typed
        // calls.
        QTest::keyClicks(value, "42");
        child<QPushButton>(window, "Weiter")->click();
        child<QRadioButton>(window, "Stellung2")->click();
        child<QCheckBox>(window, "Merker")->click();
        // Row 1 is the second item, "Zug 2". A list selection arrives as typed, not as a press.
        child<QListWidget>(window, "Liste")->setCurrentRow(1);

        QCOMPARE(form.log, QStringList({"type Wert 4", "type Wert 42", "press Weiter",
                                        "press Stellung2", "press Merker", "type Liste Zug 2"}));
        QCOMPARE(child<QLabel>(window, "Titel")->text(), QStringLiteral("42"));
        QVERIFY(form.control("Stellung2").checked);
        QVERIFY(!form.control("Stellung1").checked);
        QVERIFY(!child<QRadioButton>(window, "Stellung1")->isChecked());
        QVERIFY(form.control("Merker").checked);
        QCOMPARE(form.control("Liste").text, QStringLiteral("Zug 2"));
    }

    // A gesture the form does not take leaves the widget as the form holds it.
    void refusedGesturesDoNotStay_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("selected option clicked again") << "Stellung1";
        QTest::newRow("disabled option") << "Stellung2";
        QTest::newRow("disabled check box") << "Merker";
    }
    // For Stellung2 and Merker the form first disables the control. Stellung1 stays enabled but is
    // already checked, so clicking it again is the refused gesture. The value before the click is
    // taken after the disabling.
    void refusedGesturesDoNotStay() {
        QFETCH(QString, name);
        SampleForm form;
        SampleWindow window(form);
        window.show();
        if (name != QLatin1String("Stellung1"))
            form.change(name, [](Control& c) { c.enabled = false; });
        const bool before = form.control(name).checked;
        auto* button = window.findChild<QAbstractButton*>(name);
        // A program click reaches even a disabled widget; the form must still decide.
        button->setEnabled(true);
        button->click();
        // After the refused click, both the form's value and the widget must match the state from
        // before it.
        QCOMPARE(form.control(name).checked, before);
        QCOMPARE(button->isChecked(), before);
    }

    // Working values of a window stay hidden whatever the form says.
    void keptHiddenStaysHidden() {
        SampleForm form;
        // createGeneric returns a window owned by the caller, which is deleted at the end of this
        // test. keepHidden is set before show.
        FormWindow* window = FormWindow::createGeneric(form);
        window->binding()->keepHidden({QStringLiteral("Titel")});
        window->show();
        // Even with the form setting visible to true, Titel must stay hidden. Wert, which was not
        // listed, must remain visible.
        form.change(QStringLiteral("Titel"), [](Control& c) { c.visible = true; });
        QVERIFY(!window->findChild<QLabel*>(QStringLiteral("Titel"))->isVisible());
        QVERIFY(window->findChild<QLineEdit*>(QStringLiteral("Wert"))->isVisible());
        delete window;
    }

    // A long caption wraps instead of being cut, and the button grows for it.
    void buttonCaptionsWrap() {
        SampleForm form;
        SampleWindow window(form);
        auto* button = child<WrapButton>(window, "Weiter");
        form.change(QStringLiteral("Weiter"), [](Control& c) {
            c.caption =
                QStringLiteral("Element Doppelte Kreuzungsweiche Nr. 12 wird nicht geschaltet");
        });
        QCOMPARE(button->text(),
                 QStringLiteral("Element Doppelte Kreuzungsweiche Nr. 12 wird nicht geschaltet"));
        // At width 2000 the caption fits on one line. At 170 it must need at least one more line:
        // with a one-line height of 30 and a font height of 16, heightForWidth(170) must reach 44.
        const int oneLine = button->heightForWidth(2000);
        QVERIFY(button->heightForWidth(170) >= 2 * oneLine - button->fontMetrics().height());
        // The narrowest size hint must fit into 170 pixels, yet must not go below the width of the
        // longest word, so no word is cut.
        QVERIFY(button->minimumSizeHint().width() <= 170);
        QVERIFY(button->minimumSizeHint().width() >=
                button->fontMetrics().horizontalAdvance(QStringLiteral("Kreuzungsweiche")));
    }

    // The close box of the window is the form's own closing: the program hears it once, and a
    // window the program closes itself does not ask again.
    void closeBoxAsksTheProgramOnce() {
        SampleForm form;
        // The form is marked open first, because the second half of the test depends on a closed
        // form not asking.
        form.setOpen(true);
        SampleWindow window(form);
        window.show();
        int asked = 0;
        // The handler counts the request, then closes the window itself and marks the form closed.
        // That nested close must not ask a second time.
        connect(&form, &Form::closeRequested, &window, [&] {
            ++asked;
            window.close();  // the program closes the window in answer
            form.setOpen(false);
        });
        // Pressing the close box arrives here as a close of the shown window.
        window.close();
        QCOMPARE(asked, 1);
        QVERIFY(!window.isVisible());

        window.show();
        window.close();  // closed while the form is closed already
        QCOMPARE(asked, 1);
    }
};

QTEST_MAIN(TestFormBinding)
#include "test_formbinding.moc"
