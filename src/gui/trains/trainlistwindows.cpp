#include "trains/trainlistwindows.h"

#include "app/listwindows.h"
#include "base/menuitems.h"

namespace korvat {

ZuglisteWindow::ZuglisteWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                               QWidget* parent)
    : TableListWindow(*listWindowOf(items::mnuViewZugdefinition), state, db, prompts, parent) {}

LoklisteWindow::LoklisteWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                               QWidget* parent)
    : TableListWindow(*listWindowOf(items::mnuViewLokdefinition), state, db, prompts, parent) {}

}  // namespace korvat
