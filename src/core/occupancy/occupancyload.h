#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace korvat {

class AppState;
class Grid;
class LayoutDatabase;
class TrainKeyPanel;
class UserPrompts;

// What loading an occupancy works on: the tables, the diagram, the train key panel, and the one
// window it closes itself.
struct OccupancyScene {
    AppState& state;
    LayoutDatabase& db;
    Grid& grid;
    TrainKeyPanel& panel;
    UserPrompts& prompts;
    std::function<void()> closePalette;
    // The set-route registry (`eingFahrstrListe`): routes still set are drawn again over a
    // reloaded occupancy. None given: no route is set.
    const QStringList* setRoutes = nullptr;
};

// Who loads the occupancy: the menu item "&Gleisbelegung laden" carries a check mark, the start
// dialog (after opening a layout for operation) does not.
enum class OccupancyCaller { MainWindow, StartDialog };

// The three texts of the load question, separated by two carriage returns each.
QString occupancyLoadQuestion();

// Turns the standard occupancy (`GleisNr` of the trains) into the current one: every track of
// the diagram and of `ZugBelegung` free, then every train with a standard track shown and
// stored on it. Trains sharing a track are joined by "; ". Refused, with nothing written and the
// diagram as it was, for a layout not yet saved under a name and for a track whose trains would
// not fit `ZugBelegung`. True when the occupancy was written.
bool Standardgleisbelegung(OccupancyScene& scene, OccupancyCaller caller);

// "&Gleisbelegung laden": asks whether to continue with the last occupancy (Yes), to load the
// standard occupancy (No) or to load none (Cancel, then whether to delete the current one), and
// refills the train key panel. From the menu a click toggles the check mark and only runs the
// command when the mark became set; the mark is cleared again when the command ends.
void GleisbelegungLaden(OccupancyScene& scene, OccupancyCaller caller);

}  // namespace korvat
