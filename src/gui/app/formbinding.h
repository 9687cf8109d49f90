#pragma once

#include <QHash>
#include <QObject>
#include <QPushButton>
#include <QSet>
#include <QString>

class QWidget;

namespace korvat {

class Form;
struct Control;

// A push button whose caption wraps onto several lines, as the buttons of the narrow tool
// windows do ("Element Weiche Nr. 3 wird nicht geschaltet"). text() stays the whole caption.
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrapButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The room around the caption inside the button's bevel.
    QSize padding() const;
};

// Shows a form in a widget tree: every widget whose object name is a control of the form shows
// that control's values, now and after every change of the form, and what the user does to the
// widget goes to the form as press() or set(). The form decides; a refused press puts the widget
// back to what the form holds.
class FormBinding : public QObject {
    Q_OBJECT
public:
    // The widgets are looked up below root once; make them all before.
    FormBinding(Form& form, QWidget& root);

    // Controls the window never shows, whatever the form says (working values of the window).
    void keepHidden(const QSet<QString>& names);
    // What a button shows while the form gives its control no caption: the window's own word for
    // a box the form leaves unnamed.
    void setDefaultCaption(const QString& name, const QString& caption);
    // Copies every control onto its widget.
    void refresh();

    // The widget for one control of the form, of the kind the control needs, with its object name.
    static QWidget* createWidget(const Form& form, const QString& name, QWidget* parent);

private:
    void connectWidget(QWidget* widget, const QString& name);
    void apply(QWidget* widget, const Control& control);

    Form& m_form;
    QWidget& m_root;
    QList<QPair<QWidget*, QString>> m_widgets;
    QSet<QString> m_hidden;
    QHash<QString, QString> m_defaultCaptions;
    bool m_refreshing = false;
};

}  // namespace korvat
