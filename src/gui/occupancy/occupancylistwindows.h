#pragma once

#include "compiler/tablelistwindow.h"

namespace korvat {

class LayoutDatabase;

// GleisbelListe: the standard occupancy, every train with the track it starts on.
class GleisbelListeWindow : public TableListWindow {
    Q_OBJECT
public:
    GleisbelListeWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                        QWidget* parent = nullptr);
};

// aktGleisbelListe: the trains standing on the layout now, each with its track.
class AktGleisbelListeWindow : public TableListWindow {
    Q_OBJECT
public:
    AktGleisbelListeWindow(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                           QWidget* parent = nullptr);
};

}  // namespace korvat
