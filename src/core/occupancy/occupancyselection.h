#pragma once

#include <QString>

namespace korvat {

// What the occupancy editors remember between a click on a track and the choice of its train.
// Both editors share it, so a track picked in one blocks picking in the other until the editor
// lets the user pick anew.
struct OccupancySelection {
    // Set once a track was picked; further clicks are ignored until the editor clears it.
    bool Gleisgewählt = false;
    // The label of the track last picked in the current-occupancy editor.
    QString gewähltesGleis;
};

}  // namespace korvat
