#include "occupancy/occupancylistwindows.h"

#include "app/listwindows.h"
#include "base/menuitems.h"

namespace korvat {

GleisbelListeWindow::GleisbelListeWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                                         QWidget* parent)
    : TableListWindow(*listWindowOf(items::mnuViewGleisbelegung), state, db, prompts, parent) {}

AktGleisbelListeWindow::AktGleisbelListeWindow(AppState& state, LayoutDatabase& db,
                                               UserPrompts& prompts, QWidget* parent)
    : TableListWindow(*listWindowOf(items::mnuViewaktGleisbelegung), state, db, prompts, parent) {}

}  // namespace korvat
