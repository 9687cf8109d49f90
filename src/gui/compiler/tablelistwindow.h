#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "base/runtimeerror.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace korvat {

class AppState;
class LayoutDatabase;
class UserPrompts;
struct ListWindow;

// A window that shows the lines of one layout table: a heading, the list and "Schließen".
// It loads itself on construction. When no layout is loaded it tells the user, closes and
// reports isLoaded() == false, so the caller discards it instead of showing it.
class TableListWindow : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString windowName;  // objectName of the window
        QString caption;
        QString heading;      // text of `Überschrift`
        QString listName;     // objectName of the list
        QString commandName;  // name in the layout guard message
        // For each tab-separated field of a line, the heading column it stands under (columns
        // of the heading are separated by two or more blanks); -1 for a field that is always
        // empty. Fields beyond the list follow one tab width after the one before. Empty: field
        // n under column n.
        QList<int> fieldColumns;
        QString headingName = QStringLiteral("Überschrift");  // objectName of the heading
    };
    using LineSource = std::function<bool(QStringList* lines, RuntimeError* error)>;

    // The list window of menu Ansicht that `list` describes, read from `db`.
    TableListWindow(const ListWindow& list, AppState& state, LayoutDatabase& db,
                    UserPrompts& prompts, QWidget* parent = nullptr);

    bool isLoaded() const { return m_loaded; }
    // Closes the window, or the document-area frame that holds it.
    void closeWindow();
    // Where field n of the lines is drawn (the list scrolled to its left end), and where heading
    // column n begins, both in this window's coordinates: a value stands under its heading when
    // the two agree.
    int fieldLeft(int field) const;
    int headingLeft(int column) const;

protected:
    TableListWindow(const Texts& texts, AppState& state, UserPrompts& prompts,
                    const LineSource& lines, QWidget* parent);

private:
    bool load(const QString& commandName, const LineSource& lines);

    AppState& m_state;
    UserPrompts& m_prompts;
    QLabel* m_heading = nullptr;
    QListWidget* m_list = nullptr;
    QList<int> m_fieldColumns;
    bool m_loaded = false;
};

}  // namespace korvat
