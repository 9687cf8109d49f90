#pragma once

#include <QWidget>

class QBoxLayout;

namespace korvat {

class Form;
class FormBinding;

// A window that shows a form: one widget per control, named as the control, kept up to date by a
// FormBinding. Subclasses make the widgets with add() and lay them out, then call bind(). Closing
// the window by its close box is the form's own "Beenden": the program hears of it.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow(Form& form, const QString& title, QWidget* parent = nullptr);

    Form& form() const { return m_form; }
    FormBinding* binding() const { return m_binding; }

    // Every control of the form, one below the other in the order the form declared them; for a
    // form that has no window of its own yet.
    static FormWindow* createGeneric(Form& form, QWidget* parent = nullptr);

protected:
    // The widget of the control `name`, made as this window's child; its place is up to the caller.
    QWidget* add(const QString& name);
    // Adds the controls to the layout in that order; names the form lacks are skipped.
    void addAll(QBoxLayout* layout, const QStringList& names);
    // Starts showing the form; controls in `hidden` stay hidden whatever the form says.
    void bind(const QSet<QString>& hidden = {});
    void closeEvent(QCloseEvent* event) override;

private:
    Form& m_form;
    FormBinding* m_binding = nullptr;
    bool m_closing = false;
};

}  // namespace korvat
