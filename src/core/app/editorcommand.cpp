#include "app/editorcommand.h"

#include "app/mainwindowview.h"
#include "app/program.h"
#include "base/menuitems.h"

namespace korvat {

namespace {

// Routes set before editing may run over tiles that no longer exist, so they are forgotten.
void saveAndLeave(Program& p) {
    MainWindowView& windows = p.view();
    p.lists.clearSetRoutes();
    p.files.save();
    p.state.marks.setChecked(items::mnuEditEditor, false);
    windows.closePalette();
}

}  // namespace

void toggleEditor(Program& p) {
    MainWindowView& windows = p.view();
    if (!p.state.marks.toggle(items::mnuEditEditor)) {
        saveAndLeave(p);
        return;
    }
    p.lists.clearSetRoutes();
    if (!p.state.layoutLoaded() || !p.state.diagramVisible) {
        p.files.open();
        return;
    }
    p.station.discardReceivedBytes();
    windows.showPalette();
    windows.emptyTrainKeyPanel();
    p.trainKeys.clear();
    p.trainKeys.announceChange();
}

void endEditor(Program& p) {
    if (!p.state.marks.isChecked(items::mnuEditEditor))
        return;
    saveAndLeave(p);
}

}  // namespace korvat
