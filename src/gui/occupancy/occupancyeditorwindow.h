#pragma once

#include "app/formwindow.h"

namespace korvat {

// The two occupancy editors `Standardgleisbel` and `HandGleisbel`: the defined trains above,
// the tracks with their trains below, the buttons between and under them. Their rules are those
// of StandardgleisbelForm and HandGleisbelForm; the standard editor has the extra "Abbrechen".
class OccupancyEditorWindow final : public FormWindow {
    Q_OBJECT
public:
    explicit OccupancyEditorWindow(Form& form, QWidget* parent = nullptr);
};

}  // namespace korvat
