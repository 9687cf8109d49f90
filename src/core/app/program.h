#pragma once

#include "app/clickdispatcher.h"
#include "app/filecommands.h"
#include "base/appstate.h"
#include "diagram/diagrameditor.h"
#include "diagram/diagramlists.h"
#include "diagram/grid.h"
#include "layoutfile/layoutdatabase.h"
#include "station/commandstationsession.h"
#include "trains/templatelists.h"

namespace korvat {

class Clock;
class SettingsStore;
class UserPrompts;

// Everything one run of the program works on, without any window: the main window's state, the
// open layout file, the diagram grid with its working lists, and the seams to the user, the clock
// and the per-user settings. The GUI, the tests and the command-line tool each make one.
class Program {
public:
    Program(UserPrompts& prompts, Clock& clock, SettingsStore& settings);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Check marks and values as the main window sets them while it loads.
    void resetForStart();

    UserPrompts& prompts;
    Clock& clock;
    SettingsStore& settings;

    AppState state;
    LayoutDatabase db;
    Grid grid;
    DiagramLists lists;
    DiagramEditor editor{grid};
    // Every click on a diagram cell goes to the mode that is on; the editor places tiles.
    ClickDispatcher clicks;
    // The template lists of the open layout, kept for saving under a new name.
    TemplateLists templates;
    FileCommands files{state, db, grid, lists, templates, prompts};
    // The command station: ports, simulator, monitor, link and the layout-wide power commands.
    CommandStationSession station{state, settings, clock, prompts};

    // Seconds a train route may stay set before the operating tick releases it.
    int releaseSeconds = 90;
};

}  // namespace korvat
