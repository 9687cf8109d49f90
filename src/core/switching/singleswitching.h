#pragma once

#include <QString>

#include "diagram/grid.h"

namespace korvat {

class CommandStationSession;
class LayoutDatabase;
class UserPrompts;

// How switching one element by hand ended.
enum class SingleSwitchOutcome {
    Switched,    // sent, or offline: the tile shows the position either way
    Refused,     // the command station cannot take the row; the user was told why
    NotSwitched  // the layout file names no such element or position; nothing was sent
};

// The element's name in a cell label: an occupied track carries "; " and its train after it.
QString elementNameOfLabel(const QString& label);

// Puts the element `name` into `position` (1 to 4) as single switching does: its IN_OUT row
// goes to the layout and the tile `tile` in `cell` shows the position.
SingleSwitchOutcome switchElementByHand(LayoutDatabase& db, Grid& grid,
                                        CommandStationSession& station, UserPrompts& prompts,
                                        const QString& name, int cell, int tile, int position);

// The position 1 to 4 the diagram shows for the element `name` in a cell with that picture;
// 0 where it shows none. Singly switched tiles show their position for every element; a route
// shows the positions of the turnouts it runs over.
int shownPosition(const QString& name, PictureKind picture);

}  // namespace korvat
