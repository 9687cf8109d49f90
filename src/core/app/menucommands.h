#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace korvat {

class Program;

// What a menu item starts, for every item whose command lives in the program itself: the main
// window, the command-line tool and the tests choose these items the same way, through
// Program::runMenuItem(). Items whose command is a window of the main window's own (exit, the
// toolbar, the list windows) are not here.
struct MenuCommand {
    QString item;
    std::function<void(Program&)> run;
};

// In the order of the menus.
const QList<MenuCommand>& menuCommands();
// The command of that item, or nullptr.
const MenuCommand* menuCommand(const QString& item);

}  // namespace korvat
