#include "compiler/inoutlistewindow.h"

#include "app/listwindows.h"
#include "base/menuitems.h"

namespace korvat {

InOutListeWindow::InOutListeWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                                   QWidget* parent)
    : TableListWindow(*listWindowOf(items::mnuViewINOUTBelegung), state, db, prompts, parent) {}

}  // namespace korvat
