#include "app/modecommand.h"

#include "base/appstate.h"
#include "base/menuitems.h"
#include "base/modes.h"

namespace korvat {

ModeCommand ModeCommand::forItem(const QString& item) {
    ModeCommand command;
    command.item = item;
    if (const ModeRow* row = modeRowForItem(item)) {
        command.guardName = row->guardName;
        command.guard = row->guard;
        command.closesPalette = row->closesPalette;
        command.closesTrainKeyPanel = row->closesTrainKeyPanel;
        command.closesThrottle = row->closesThrottle;
        command.discardsReceivedBytes = row->discardsReceivedBytes;
    } else if (const GuardedCommand* guarded = guardedCommand(item)) {
        command.guardName = guarded->name;
        command.guard = guarded->guard;
    }
    return command;
}

ModeOutcome runModeCommand(AppState& state, UserPrompts& prompts, const ModeCommand& command,
                           ModeView& view) {
    // Switching a mode off never asks for a layout: the user must always be able to leave it.
    if (!state.marks.toggle(command.item)) {
        view.closeWindow();
        return ModeOutcome::SwitchedOff;
    }
    if (!checkLayoutGuard(state, prompts, command.guardName, command.guard)) {
        view.closeWindow();
        state.marks.setChecked(command.item, false);
        return ModeOutcome::Refused;
    }
    // The diagram stays as edited; it is only written by the next save.
    state.marks.setChecked(items::mnuEditEditor, false);
    if (command.closesPalette)
        view.closePalette();
    if (command.closesTrainKeyPanel)
        view.closeTrainKeyPanel();
    if (command.closesThrottle)
        view.closeThrottle();
    if (command.discardsReceivedBytes)
        view.discardReceivedBytes();
    if (!view.openWindow()) {
        view.closeWindow();
        state.marks.setChecked(command.item, false);
        return ModeOutcome::WindowGaveUp;
    }
    return ModeOutcome::Opened;
}

}  // namespace korvat
