#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace korvat {

// What one control of a window holds. A window's rules work on these values; the window itself
// only copies them onto its widgets, and the script runner of the command-line tool reads and
// changes them the way a user would.
struct Control {
    enum Kind { Label, Button, Option, CheckBox, TextBox, List };

    Kind kind = Label;
    QString caption;  // what a label, button, option or check box reads
    QString text;     // what a text box holds; the selected entry of a list
    QString tag;      // a hidden value the window carries along (a cell index, a route kind)
    QString toolTip;
    QStringList items;     // entries of a list
    QList<int> selection;  // positions of the selected entries of a list that allows several
    bool visible = true;
    bool checked = false;  // option buttons and check boxes
    bool enabled = true;
};

// The controls of one window by object name, with the rules of what pressing and typing do.
// One form serves both the window and the command-line tool, so both behave the same.
class Form : public QObject {
    Q_OBJECT
public:
    explicit Form(const QString& windowName, QObject* parent = nullptr);

    // The window's object name ("inoutBearb").
    const QString& windowName() const { return m_windowName; }
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    bool hasControl(const QString& name) const { return m_controls.contains(name); }
    // Throws std::out_of_range for a name the form never declared.
    const Control& control(const QString& name) const;
    // Names in the order they were declared (the window's tab order).
    const QStringList& controlNames() const { return m_order; }

    // Whether the window is open. Opening and closing go through the program's commands.
    bool isOpen() const { return m_open; }
    void setOpen(bool open);

    // What the user does. A button is clicked, an option selected, a check box toggled. False
    // when the form has no such control, or it is hidden or disabled, so nothing happened.
    bool press(const QString& name);
    // Text typed into a text box (replacing what it held), or an entry of a list selected.
    // False under the same conditions, or when the list has no such entry.
    bool set(const QString& name, const QString& value);

Q_SIGNALS:
    // Some control changed; the window copies the values onto its widgets.
    void changed();
    // The form asks to be closed (its "Beenden" or "Abbrechen").
    void closeRequested();

protected:
    void declare(const QString& name, Control::Kind kind, const QString& caption = {});
    Control& edit(const QString& name);
    void setVisible(const QStringList& names, bool visible);
    // Selects one option of a group and clears the others.
    void selectOption(const QString& name, const QStringList& group);
    // Called after press() and set() changed a control; the form applies its rules.
    virtual void pressed(const QString& name) = 0;
    virtual void typed(const QString& name) { Q_UNUSED(name); }

private:
    QString m_windowName;
    QString m_caption;
    QMap<QString, Control> m_controls;
    QStringList m_order;
    bool m_open = false;
};

}  // namespace korvat
