#pragma once

#include "compiler/tablelistwindow.h"

namespace korvat {

class LayoutDatabase;

// Zugliste: every train defined for the layout with its number and description.
class ZuglisteWindow : public TableListWindow {
    Q_OBJECT
public:
    ZuglisteWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                   QWidget* parent = nullptr);
};

// Lokliste: every locomotive of the layout with its decoder address and speed steps.
class LoklisteWindow : public TableListWindow {
    Q_OBJECT
public:
    LoklisteWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                   QWidget* parent = nullptr);
};

}  // namespace korvat
