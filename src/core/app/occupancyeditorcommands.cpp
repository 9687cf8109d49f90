#include "app/occupancyeditorcommands.h"

#include "app/formmodeview.h"
#include "app/mainwindowview.h"
#include "app/modecommand.h"
#include "app/program.h"
#include "app/windowplacement.h"
#include "base/menuitems.h"
#include "base/userprompts.h"
#include "occupancy/trackoccupancy.h"

namespace korvat {

namespace {

// How an occupancy editor's window opens: the current editor waits hidden for the first picked
// track, the standard editor shows at once with its prompt.
enum class Opening { Hidden, Shown };

// Opens an editor's window; false when it cannot work (no trains defined, layout unreadable).
bool openEditor(Program& p, OccupancyEditorForm& form, const TwipRect& place, Opening opening) {
    const bool works = form.load();
    if (form.keineZüge) {
        form.keineZüge = false;
        return false;
    }
    if (!works)
        return false;
    form.setOpen(true);
    if (opening == Opening::Hidden) {
        p.prompts.message(
            QStringLiteral("Klicken Sie auf ein Gleis, das sie belegen bzw. verändern wollen!"));
        return true;
    }
    form.setPrompt(StandardgleisbelForm::kPrompt);
    p.view().showFormWindow(form, place);
    return true;
}

void connectEditor(Program& p, OccupancyEditorForm& form, const TwipRect& place) {
    QObject::connect(&form, &OccupancyEditorForm::showRequested, [&p, &form, place] {
        if (form.isOpen())
            p.view().showFormWindow(form, place);
    });
    // The editor stays open while its window is away: the picked track brings it back.
    QObject::connect(&form, &OccupancyEditorForm::hideRequested, [&p, &form] {
        form.setOpen(false);
        p.view().closeFormWindow(form.windowName());
        form.setOpen(true);
    });
}

}  // namespace

void standardOccupancyEditor(Program& p) {
    OccupancyEditorForm& form = p.clickForms.standardgleisbel;
    FormModeView view(p, form, [&p, &form] {
        return openEditor(p, form, placements::Standardgleisbel, Opening::Shown);
    });
    runModeCommand(p.state, p.prompts, ModeCommand::forItem(items::mnuEditStandardgleisbelegung),
                   view);
}

void currentOccupancyEditor(Program& p) {
    OccupancyEditorForm& form = p.clickForms.handGleisbel;
    FormModeView view(p, form, [&p, &form] {
        return openEditor(p, form, placements::HandGleisbel, Opening::Hidden);
    });
    runModeCommand(p.state, p.prompts, ModeCommand::forItem(items::mnuEditaktuelleGleisbelegung),
                   view);
}

void connectOccupancyEditors(Program& p) {
    connectEditor(p, p.clickForms.standardgleisbel, placements::Standardgleisbel);
    // However the standard editor closes, its trains leave the diagram: they are the start
    // occupancy, not the one the layout is operated with.
    QObject::connect(&p.clickForms.standardgleisbel, &Form::closeRequested,
                     [&p] { stripTrainsFromLabels(p.grid); });
    connectEditor(p, p.clickForms.handGleisbel, placements::HandGleisbel);
}

}  // namespace korvat
