#pragma once

#include "diagram/rendering.h"

namespace korvat::test {

// Counts what drawing the diagram does to the other windows.
struct CountingRedrawView final : DiagramRedrawView {
    int hidden = 0;
    int closed = 0;
    void hidePalette() override { ++hidden; }
    void closeCurrentOccupancyEditor() override { ++closed; }
};

}  // namespace korvat::test
