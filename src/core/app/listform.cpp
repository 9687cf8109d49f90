#include "app/listform.h"

#include "base/appstate.h"
#include "base/layoutguard.h"
#include "base/runtimeerror.h"
#include "base/userprompts.h"

namespace korvat {

ListForm::ListForm(const ListWindow& list, QObject* parent)
    : Form(list.windowName, parent), m_list(list) {
    setCaption(list.caption);
    declare(list.headingName, Control::Label, list.heading);
    declare(list.listName, Control::List);
    declare(kClose, Control::Button, kClose);
}

bool ListForm::load(const AppState& state, LayoutDatabase& db, UserPrompts& prompts) {
    const GuardedCommand* guarded = guardedCommand(m_list.item);
    if (!checkLayoutGuard(state, prompts, guarded ? guarded->name : m_list.commandName,
                          guarded ? guarded->guard : LayoutGuard::Full))
        return false;
    QStringList lines;
    RuntimeError error;
    if (!m_list.lines(db, prompts, &lines, &error)) {
        showRuntimeError(prompts, error);
        return false;
    }
    Control& list = edit(m_list.listName);
    list.items = lines;
    list.text.clear();
    Q_EMIT changed();
    return true;
}

void ListForm::pressed(const QString& name) {
    if (name == kClose)
        Q_EMIT closeRequested();
}

}  // namespace korvat
