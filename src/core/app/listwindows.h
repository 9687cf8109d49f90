#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/windowplacement.h"

namespace korvat {

class LayoutDatabase;
class UserPrompts;
struct RuntimeError;

// A list window of menu Ansicht: a heading over the lines of one table of the open layout, and a
// button Schließen. The main window shows it with its widgets, a run without windows as a form.
struct ListWindow {
    QString item;        // the menu item that opens it
    QString windowName;  // objectName of the window
    QString caption;
    QString heading;      // text of the heading label
    QString listName;     // objectName of the list
    QString commandName;  // the window's name in the message of the layout guard
    // For each tab-separated field of a line, the heading column it stands under (columns of
    // the heading are separated by two or more blanks); -1 for a field that is always empty.
    // Empty: field n under column n.
    QList<int> fieldColumns;
    QString headingName;  // objectName of the heading label
    TwipRect place;
    // The lines, read from the open layout; false with the error when the file could not be
    // read. A list may tell the user why it stays empty.
    std::function<bool(LayoutDatabase&, UserPrompts&, QStringList*, RuntimeError*)> lines;
};

// In the order of the menu.
const QList<ListWindow>& listWindows();
// The list window opened by that menu item, or nullptr.
const ListWindow* listWindowOf(const QString& item);

}  // namespace korvat
