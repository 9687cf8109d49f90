#include "app/clickreceivers.h"

#include "app/clickdispatcher.h"
#include "base/modes.h"
#include "diagram/grid.h"

namespace korvat {

void connectClickReceivers(ClickDispatcher& clicks, const Grid& grid, ClickForms& forms) {
    const auto label = [&grid](int cell) { return grid.cell(cell).label; };
    clicks.setReceiver(Mode::StandardOccupancy, [&forms, label](int cell) {
        forms.standardgleisbel.pickTrack(label(cell));
    });
    clicks.setReceiver(Mode::CurrentOccupancy, [&forms, label](int cell) {
        forms.handGleisbel.pickTrack(cell, label(cell));
    });
    clicks.setReceiver(Mode::TrainRouteSetting, [&forms, label](int cell) {
        forms.strBilden.clickTrainRoute(cell, label(cell));
    });
    clicks.setReceiver(Mode::ShuntingRouteSetting, [&forms, label](int cell) {
        forms.strBilden.clickShuntingRoute(cell, label(cell));
    });
    for (const Mode mode : {Mode::ShuntingRouteRelease, Mode::ShuntingRouteCancel,
                            Mode::TrainRouteRelease, Mode::TrainRouteCancel}) {
        clicks.setReceiver(
            mode, [&forms, mode](int cell) { forms.strAuflösen.clickElement(cell, mode); });
    }
    clicks.setReceiver(Mode::ReleaseContactDefinition,
                       [&forms](int cell) { forms.defAutoaufl.clickCell(cell); });
    clicks.setReceiver(Mode::TurntableTrackDefinition,
                       [&forms](int cell) { forms.drehscheibe.clickCell(cell); });
}

}  // namespace korvat
