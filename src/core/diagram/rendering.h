#pragma once

#include <QList>
#include <QStringList>

namespace korvat {

class AppState;
class Grid;
class LayoutDatabase;
class Row;
class UserPrompts;
struct DiagramLists;

// What drawing the diagram does to other windows; the main window implements it.
class DiagramRedrawView {
public:
    virtual ~DiagramRedrawView() = default;
    virtual void hidePalette() = 0;                  // the palette window `Vorlagen`
    virtual void closeCurrentOccupancyEditor() = 0;  // the window `HandGleisbel`
};

// Occupancy pass: every `Gleisbild` row naming a train adds "; " and the train to its cell's
// label and shows the cell's tile as occupied.
void occupancyPass(Grid& grid, const QList<Row>& gleisbildRows);

// Route pass: draws every route of the set-route list, first to last, from the rows of
// `Fahrstr`; a later route drawn over the same cell decides its picture.
void routePass(Grid& grid, const QList<Row>& fahrstrRows, const QStringList& eingFahrstrListe,
               DiagramRedrawView& view);

// Clears all labels, hides the palette and loads the tiles again from `Gleisbild`.
// False when the layout file could not be read (the reason is in db.lastError()).
bool Bildzurückssetzen(Grid& grid, LayoutDatabase& db, DiagramRedrawView& view);

// Bildzurückssetzen, then the occupancy pass and the route pass.
bool Bildaufbau(Grid& grid, LayoutDatabase& db, DiagramLists& lists, DiagramRedrawView& view);

// Menu "&Bildneuaufbau" (mnuViewBildneu) and "Bild zu&rücksetzen" (mnuViewBildzurück): both only
// with a loaded, saved layout on screen; otherwise they only tell the user so. True when the
// diagram was drawn.
bool runBildneuaufbau(AppState& state, Grid& grid, LayoutDatabase& db, DiagramLists& lists,
                      UserPrompts& prompts, DiagramRedrawView& view);
bool runBildZurücksetzen(AppState& state, Grid& grid, LayoutDatabase& db, UserPrompts& prompts,
                         DiagramRedrawView& view);

}  // namespace korvat
