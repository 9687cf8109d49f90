#include "app/releasecommands.h"

#include "app/mainwindowview.h"
#include "app/program.h"
#include "app/windowplacement.h"
#include "base/layoutguard.h"
#include "base/menuitems.h"
#include "base/modes.h"
#include "base/userprompts.h"

namespace korvat {

namespace {
const QString kManual = QStringLiteral("manu");
const QString kAutomatic = QStringLiteral("Auto");
const QString kModuleQuestion = QStringLiteral(
    "Haben Sie eine Rückmeldung mit dem ABACOM-USB-µPIO Baustein installier und eingeschaltet");
const QString kDefinitionQuestion =
    QStringLiteral("Wollen Sie die Definition der Kontakte für die Autoauflösung jetzt starten?");
}  // namespace

// Without the module the release stays with time alone, but the mark shows that the user asked
// for contacts: choosing the item again switches it off.
void switchContactRelease(Program& p) {
    AppState& state = p.state;
    state.marks.toggle(items::mnuExtrasAutoAufl);
    if (!state.marks.isChecked(items::mnuExtrasAutoAufl)) {
        state.Autoaufl = kManual;
        return;
    }
    if (!p.prompts.askYesNo(kModuleQuestion)) {
        state.Autoaufl = kManual;
        return;
    }
    if (!p.clickForms.defAutoaufl.loadAssignment())
        return;
    state.Autoaufl = kAutomatic;
    p.autoauflösung.stepCounter = Autoauflösung::kIdle;
    // The module's port belongs to the thread the command station's port works on.
    p.station.station.perform(Urgency::InOrder,
                              [](CommandStation& station) { return station.readyContactModule(); });
}

// Unlike the other modes, a second choice does not switch the definition off: the mark stays
// set until the window's own buttons close it.
void openContactDefinition(Program& p) {
    MainWindowView& view = p.view();
    DefAutoauflForm& form = p.clickForms.defAutoaufl;
    const ModeRow& mode = modeRow(Mode::ReleaseContactDefinition);
    // An open window closes as by its own "abbrechen", which also clears the mark.
    const auto closeWindow = [&] {
        if (form.isOpen()) {
            Q_EMIT form.closeRequested();
            return;
        }
        view.closeFormWindow(form.windowName());
        p.state.marks.setChecked(mode.item, false);
    };
    if (!p.prompts.askYesNo(kDefinitionQuestion)) {
        closeWindow();
        return;
    }
    p.state.marks.setChecked(mode.item, true);
    if (!checkLayoutGuard(p.state, p.prompts, mode.guardName, mode.guard)) {
        closeWindow();
        return;
    }
    p.state.marks.setChecked(items::mnuEditEditor, false);
    view.closePalette();
    view.closeThrottle();
    if (!form.isOpen() && !form.load()) {
        closeWindow();
        return;
    }
    form.setOpen(true);
    view.showFormWindow(form, placements::DefAutoaufl);
}

void openReleaseTime(Program& p) {
    if (!p.auflösezeit.isOpen())
        p.auflösezeit.load();
    p.auflösezeit.setOpen(true);
    p.view().showFormWindow(p.auflösezeit, placements::Auflösezeit);
}

}  // namespace korvat
