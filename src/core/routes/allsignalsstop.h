#pragma once

#include "diagram/rendering.h"

namespace korvat {

class AppState;
class LayoutDatabase;
class Grid;
class CommandStation;
class TrainKeyPanel;
class UserPrompts;
struct DiagramLists;

// What the emergency stop of the route operation needs from the windows besides the redraw.
class AllSignalsStopView : public DiagramRedrawView {
public:
    // The route-setting window `StrBilden`: hidden when the modes are left, closed at the end.
    virtual void closeRouteWindow() = 0;
};

enum class AllSignalsStopOutcome {
    NotRun,  // no layout on screen: nothing was done or shown
    Failed,  // a runtime error (port or layout file) ended it; the user was told, the port closed
    Done     // every stop position was sent and confirmed to the user
};

inline const QString kAllSignalsStopMessage =
    QStringLiteral("Alle Signale wurden auf >Halt< gestellt!");

// "Halt aller Gleisabschnitte": every signal to stop, every approach section and siding without
// power, no route set, no mode on, the diagram drawn anew. Turnouts, switchable elements,
// locomotives and the occupancy stay as they are. What was done before a port failure stays done.
AllSignalsStopOutcome Halt_aller_Gleisabschnitte(AppState& state, LayoutDatabase& db, Grid& grid,
                                                 DiagramLists& lists, CommandStation& station,
                                                 TrainKeyPanel& trainKeys, UserPrompts& prompts,
                                                 AllSignalsStopView& view);

}  // namespace korvat
