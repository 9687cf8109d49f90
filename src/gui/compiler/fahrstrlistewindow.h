#pragma once

#include "compiler/tablelistwindow.h"

namespace korvat {

class LayoutDatabase;

// FahrstrListe: every row of the route table as one line, for checking what the compiler found.
class FahrstrListeWindow : public TableListWindow {
    Q_OBJECT
public:
    FahrstrListeWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                       QWidget* parent = nullptr);
};

}  // namespace korvat
