#pragma once

#include "occupancy/handgleisbelform.h"
#include "occupancy/occupancyselection.h"
#include "occupancy/standardgleisbelform.h"
#include "routes/defautoauflform.h"
#include "routes/drehscheibeform.h"
#include "routes/straufloesenform.h"
#include "routes/strbildenform.h"

namespace korvat {

class AppState;
class ClickDispatcher;
class Grid;
class LayoutDatabase;
class TrainKeyPanel;
class UserPrompts;

// The windows that diagram clicks fill in the occupancy and route modes, with the track
// selection the occupancy editors share. They live as long as the program: a click fills a
// window's fields also while the window is hidden.
struct ClickForms {
    ClickForms(AppState& state, LayoutDatabase& db, Grid& grid, UserPrompts& prompts,
               TrainKeyPanel& trainKeys)
        : standardgleisbel(occupancy, state, db, grid, prompts),
          handGleisbel(occupancy, state, db, grid, prompts, trainKeys),
          defAutoaufl(db, prompts),
          drehscheibe(db, prompts) {}

    OccupancySelection occupancy;
    StandardgleisbelForm standardgleisbel;
    HandGleisbelForm handGleisbel;
    StrBildenForm strBilden;
    StrAuflösenForm strAuflösen;
    DefAutoauflForm defAutoaufl;
    DrehscheibeForm drehscheibe;
};

// Hands the clicks of the occupancy editors, route setting, route release and cancel, and the
// contact and turntable definitions to their windows, each with the clicked cell's label read
// from the grid at the moment of the click.
void connectClickReceivers(ClickDispatcher& clicks, const Grid& grid, ClickForms& forms);

}  // namespace korvat
