#include "compiler/fahrstrlistewindow.h"

#include "app/listwindows.h"
#include "base/menuitems.h"

namespace korvat {

FahrstrListeWindow::FahrstrListeWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                                       QWidget* parent)
    : TableListWindow(*listWindowOf(items::mnuViewFahrstraßen), state, db, prompts, parent) {}

}  // namespace korvat
