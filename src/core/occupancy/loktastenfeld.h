#pragma once

namespace korvat {

class LayoutDatabase;
class TrainKeyPanel;
class UserPrompts;

// Whether filling the panel tells the user that no train is defined yet (the load of an
// occupancy does; the current-occupancy editor, which cannot open without trains, does not).
enum class EmptyZugdefCheck { Skip, Warn };

// Refills the train key panel from `Zugdef` and the current occupancy in `Gleisbild`: every slot
// emptied, the trains on the layout collected, slot k filled from the train of "Lok k" and shown
// as on or off the layout. The panel is shown afterwards. False when the layout file could not
// be read; the user was told and the panel stays empty.
bool LoktastenfeldFüllen(LayoutDatabase& db, TrainKeyPanel& panel, UserPrompts& prompts,
                         EmptyZugdefCheck check);

}  // namespace korvat
