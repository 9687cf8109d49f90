#include "app/editorcommand.h"

#include "base/appstate.h"
#include "base/menuitems.h"
#include "diagram/diagramlists.h"

namespace korvat {

namespace {

void run(const std::function<void()>& effect) {
    if (effect)
        effect();
}

// Routes set before editing may run over tiles that no longer exist, so they are forgotten.
void saveAndLeave(AppState& state, DiagramLists& lists, const EditorCommandEffects& effects) {
    lists.clearSetRoutes();
    run(effects.save);
    state.marks.setChecked(items::mnuEditEditor, false);
    run(effects.closePalette);
}

}  // namespace

void toggleEditor(AppState& state, DiagramLists& lists, const EditorCommandEffects& effects) {
    if (!state.marks.toggle(items::mnuEditEditor)) {
        saveAndLeave(state, lists, effects);
        return;
    }
    lists.clearSetRoutes();
    if (!state.layoutLoaded() || !state.diagramVisible) {
        run(effects.open);
        return;
    }
    run(effects.discardReceivedBytes);
    run(effects.showPalette);
    run(effects.emptyTrainKeyPanel);
}

void endEditor(AppState& state, DiagramLists& lists, const EditorCommandEffects& effects) {
    if (!state.marks.isChecked(items::mnuEditEditor))
        return;
    saveAndLeave(state, lists, effects);
}

}  // namespace korvat
