/*
 * Opens the four route-release modes through one shared path and wires up the release window's OK
 * and close. Each menu command passes its item and its prompt to openReleaseMode. That function
 * lets runModeCommand switch the mode and, through a FormModeView, opens the StrAuflösenForm only
 * when some cell of the grid shows a train. connectRouteRelease sets up releasing for both the
 * window and the tick: it sets the form's releaseRequested, gives the same function to
 * Program::routeReleaseForTick, and makes closing the form leave all release modes.
 */
#include "app/routereleasecommands.h"

#include "app/formmodeview.h"
#include "app/mainwindowview.h"
#include "app/modecommand.h"
#include "app/program.h"
#include "app/windowplacement.h"
#include "base/menuitems.h"
#include "base/userprompts.h"
#include "routes/routerelease.h"
#include "routes/routerows.h"

namespace korvat {

namespace {

// Once a cell is found occupied, the rest are still visited, but the short-circuit skips their
// label test.
bool anyTrainOnDiagram(const Grid& grid) {
    bool found = false;
    grid.forEachRowMajor(
        [&found](int, const Cell& cell) { found = found || isOccupiedLabel(cell.label); });
    return found;
}

// The lambda is what the FormModeView runs to open the window; returning false after leaving the
// release modes reports that the window did not open.
void openReleaseMode(Program& p, const QString& item, const QString& prompt) {
    StrAuflösenForm& form = p.clickForms.strAuflösen;
    FormModeView view(p, form, [&p, &form, prompt] {
        // Without a train on the layout there is nothing a route could have moved.
        if (!anyTrainOnDiagram(p.grid)) {
            p.prompts.message(QStringLiteral("Bitte erst eine Gleisbelegung laden!"));
            leaveReleaseModes(p.state);
            return false;
        }
        form.load(prompt);
        form.setOpen(true);
        p.view().showFormWindow(form, placements::StrAuflösen);
        return true;
    });
    runModeCommand(p.state, p.prompts, ModeCommand::forItem(item), view);
}

// Shared by three of the four modes; the shunting-route release asks for the start element
// instead.
const QString kElementPrompt = QStringLiteral("Bitte Element auf dem Gleisbild anklicken!");

}  // namespace

void trainRouteCancel(Program& p) {
    openReleaseMode(p, items::mnuSteuernFahrstraßerücknehmen, kElementPrompt);
}

void trainRouteRelease(Program& p) {
    openReleaseMode(p, items::mnuSteuernFahrstraßeauflösen, kElementPrompt);
}

void shuntingRouteRelease(Program& p) {
    openReleaseMode(p, items::mnuSteuernRangierwegauflösen,
                    QStringLiteral("Bitte Start-Element auf dem Gleisbild anklicken!"));
}

void shuntingRouteCancel(Program& p) {
    openReleaseMode(p, items::mnuSteuernRangierwegrücknehmen, kElementPrompt);
}

void connectRouteRelease(Program& p) {
    StrAuflösenForm& form = p.clickForms.strAuflösen;
    // Each OK builds a fresh RouteScene, so a release works on the program's state at that moment.
    form.releaseRequested = [&p, &form] {
        RouteScene scene = p.routeScene();
        Gesamtauflösung(scene, form);
    };
    // The tick puts the due route's cell and kind into the hidden window and releases the same
    // way as its OK does.
    p.routeReleaseForTick = form.releaseRequested;
    // Closing leaves the modes first and only then hides the window and clears its open flag.
    QObject::connect(&form, &Form::closeRequested, [&p, &form] {
        leaveReleaseModes(p.state);
        p.view().closeFormWindow(form.windowName());
        form.setOpen(false);
    });
}

}  // namespace korvat
