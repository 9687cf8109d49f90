#include "app/occupancyeditorcommands.h"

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

class OccupancyEditorModeView final : public ModeView {
public:
    OccupancyEditorModeView(Program& program, OccupancyEditorForm& form, const TwipRect& place,
                            Opening opening)
        : m_program(program), m_form(form), m_place(place), m_opening(opening) {}

    void closeWindow() override {
        m_program.view().closeFormWindow(m_form.windowName());
        m_form.setOpen(false);
    }
    void closePalette() override { m_program.view().closePalette(); }
    void closeTrainKeyPanel() override { m_program.view().closeTrainKeyPanel(); }
    void closeThrottle() override { m_program.view().closeThrottle(); }
    void discardReceivedBytes() override { m_program.station.discardReceivedBytes(); }
    bool openWindow() override {
        const bool works = m_form.load();
        if (m_form.keineZüge) {
            m_form.keineZüge = false;
            return false;
        }
        if (!works)
            return false;
        m_form.setOpen(true);
        if (m_opening == Opening::Hidden) {
            m_program.prompts.message(QStringLiteral(
                "Klicken Sie auf ein Gleis, das sie belegen bzw. verändern wollen!"));
            return true;
        }
        m_form.setPrompt(StandardgleisbelForm::kPrompt);
        m_program.view().showFormWindow(m_form, m_place);
        return true;
    }

private:
    Program& m_program;
    OccupancyEditorForm& m_form;
    TwipRect m_place;
    Opening m_opening;
};

void connectEditor(Program& p, OccupancyEditorForm& form, const TwipRect& place,
                   const QString& item) {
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
    QObject::connect(&form, &Form::closeRequested, [&p, &form, item] {
        p.state.marks.setChecked(item, false);
        p.view().closeFormWindow(form.windowName());
        form.setOpen(false);
    });
}

}  // namespace

void standardOccupancyEditor(Program& p) {
    OccupancyEditorModeView view(p, p.clickForms.standardgleisbel, placements::Standardgleisbel,
                                 Opening::Shown);
    runModeCommand(p.state, p.prompts, ModeCommand::forItem(items::mnuEditStandardgleisbelegung),
                   view);
}

void currentOccupancyEditor(Program& p) {
    OccupancyEditorModeView view(p, p.clickForms.handGleisbel, placements::HandGleisbel,
                                 Opening::Hidden);
    runModeCommand(p.state, p.prompts, ModeCommand::forItem(items::mnuEditaktuelleGleisbelegung),
                   view);
}

void connectOccupancyEditors(Program& p) {
    connectEditor(p, p.clickForms.standardgleisbel, placements::Standardgleisbel,
                  items::mnuEditStandardgleisbelegung);
    // However the standard editor closes, its trains leave the diagram: they are the start
    // occupancy, not the one the layout is operated with.
    QObject::connect(&p.clickForms.standardgleisbel, &Form::closeRequested,
                     [&p] { stripTrainsFromLabels(p.grid); });
    connectEditor(p, p.clickForms.handGleisbel, placements::HandGleisbel,
                  items::mnuEditaktuelleGleisbelegung);
}

}  // namespace korvat
