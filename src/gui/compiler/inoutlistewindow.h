#pragma once

#include "compiler/tablelistwindow.h"

namespace korvat {

class LayoutDatabase;

// IN_OUT_Liste: every output of the layout with its decoder address, element by element.
class InOutListeWindow : public TableListWindow {
    Q_OBJECT
public:
    InOutListeWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                     QWidget* parent = nullptr);
};

}  // namespace korvat
