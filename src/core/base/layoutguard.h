#pragma once

#include <QList>
#include <QString>

namespace korvat {

class AppState;
class UserPrompts;

// What a command that needs a loaded layout tests before it runs.
enum class LayoutGuard {
    Full,              // a path in Anlagendatei, the diagram shown and not a new unsaved layout
    LoadedAndVisible,  // the first two only: a new layout saved once under a name is enough
};

bool layoutGuardPasses(const AppState& state, LayoutGuard guard);
QString layoutGuardMessage(const QString& commandName);
// Tests the guard and tells the user on failure; true when the command may go on.
bool checkLayoutGuard(const AppState& state, UserPrompts& prompts, const QString& commandName,
                      LayoutGuard guard);

// A menu command that needs a loaded layout: its item, the name its message uses, and its guard.
struct GuardedCommand {
    QString item;
    QString name;
    LayoutGuard guard;
};

const QList<GuardedCommand>& guardedCommands();
// The entry for a menu item, or nullptr for commands without a layout guard.
const GuardedCommand* guardedCommand(const QString& item);

}  // namespace korvat
