#pragma once

namespace korvat {

class Program;

// "&Standardgleisbelegung bearbeiten" and "Gleisbelegung erstellen/be&arbeiten": the modes of
// the two occupancy editors, switched on and off by their check marks.
void standardOccupancyEditor(Program& program);
void currentOccupancyEditor(Program& program);

// The editors' windows follow the editors: shown when a track is picked, stepping aside while
// the user picks, and closed (with their mode) when the editor ends.
void connectOccupancyEditors(Program& program);

}  // namespace korvat
