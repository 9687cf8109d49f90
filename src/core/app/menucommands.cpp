#include "app/menucommands.h"

#include "app/formmodeview.h"
#include "app/initialstatecommand.h"
#include "app/mainwindowview.h"
#include "app/modecommand.h"
#include "app/occupancyeditorcommands.h"
#include "app/printcommands.h"
#include "app/program.h"
#include "app/programinfo.h"
#include "app/releasecommands.h"
#include "app/routereleasecommands.h"
#include "app/windowplacement.h"
#include "base/layoutguard.h"
#include "base/menuitems.h"
#include "base/userprompts.h"
#include "compiler/exclusioncommand.h"
#include "diagram/rendering.h"
#include "occupancy/loktastenfeld.h"
#include "routes/allsignalsstop.h"
#include "routes/routerows.h"
#include "switching/initialstate.h"

namespace korvat {

namespace {

// The redraw and the picture reset close windows the main window owns.
class RedrawViewOf final : public DiagramRedrawView {
public:
    explicit RedrawViewOf(MainWindowView& view) : m_view(view) {}
    void hidePalette() override { m_view.closePalette(); }
    void closeCurrentOccupancyEditor() override {
        m_view.closeFormWindow(QStringLiteral("HandGleisbel"));
    }

private:
    MainWindowView& m_view;
};

void inOutDefinition(Program& p) {
    MainWindowView& view = p.view();
    const ModeCommand command = ModeCommand::forItem(items::mnuEditINOUTDefinition);
    FormModeView modeView(p, p.inoutBearb, placements::inoutBearb, [&p, &view] {
        // The editor picks elements by their plain names: routes and trains drawn on the
        // diagram would hide them.
        RedrawViewOf redraw(view);
        Bildzurückssetzen(p.grid, p.db, redraw);
        p.inoutBearb.load();
    });
    runModeCommand(p.state, p.prompts, command, modeView);
}

void singleSwitching(Program& p) {
    FormModeView modeView(p, p.einzelschaltung, placements::Einzelschaltung,
                          [&p] { p.einzelschaltung.load(); });
    runModeCommand(p.state, p.prompts, ModeCommand::forItem(items::mnuExtrasEinzelstellung),
                   modeView);
}

// Unlike the other modes, a second choice does not switch the definition off: the mark stays
// set until the window's own buttons close it.
void turntableTracks(Program& p) {
    MainWindowView& view = p.view();
    DrehscheibeForm& form = p.clickForms.drehscheibe;
    const ModeCommand command = ModeCommand::forItem(items::mnuExtrasOptionenDrehscheibendef);
    const auto closeWindow = [&] {
        view.closeFormWindow(form.windowName());
        form.setOpen(false);
        p.state.marks.setChecked(command.item, false);
    };
    if (!checkLayoutGuard(p.state, p.prompts, command.guardName, command.guard)) {
        closeWindow();
        return;
    }
    p.state.marks.setChecked(command.item, true);
    p.state.marks.setChecked(items::mnuEditEditor, false);
    if (command.closesPalette)
        view.closePalette();
    if (command.closesThrottle)
        view.closeThrottle();
    if (!form.isOpen() && !form.load()) {
        closeWindow();
        return;
    }
    form.setOpen(true);
    view.showFormWindow(form, placements::Drehscheibe);
}

void trainDefinition(Program& p) {
    MainWindowView& view = p.view();
    const GuardedCommand* guarded = guardedCommand(items::mnuEditZugdefinitionbearbeiten);
    if (!checkLayoutGuard(p.state, p.prompts, guarded->name, guarded->guard)) {
        view.closeFormWindow(p.zugdefinition.windowName());
        p.zugdefinition.setOpen(false);
        return;
    }
    // The panel and the throttle would drive with decoder data the user is about to change.
    view.closeTrainKeyPanel();
    view.closeThrottle();
    if (!p.zugdefinition.isOpen())
        p.zugdefinition.load();
    p.zugdefinition.setOpen(true);
    view.showFormWindow(p.zugdefinition, placements::Zugdefinition);
}

void initialState(Program& p) {
    MainWindowView& view = p.view();
    runInitialStateCommand(p.state, p.prompts, [&p, &view] {
        return Ausgangsz(p.db, p.grid, p.station, p.clock, p.prompts, view).completed();
    });
}

// No layout guard: without a layout the window opens with empty lists.
void templateWindow(Program& p) {
    MainWindowView& view = p.view();
    view.closeTrainKeyPanel();
    view.closeThrottle();
    p.lokdaten.load();
    p.lokdaten.setOpen(true);
    view.showFormWindow(p.lokdaten, placements::Lokdaten);
}

// The clock follows the mark at once rather than at the next tick.
void modelTimeDisplay(Program& p) {
    p.state.marks.toggle(items::mnuViewZeit);
    p.updateModelClock();
}

void modelTimeWindow(Program& p) {
    if (!p.modellzeit.isOpen())
        p.modellzeit.load();
    p.modellzeit.setOpen(true);
    p.view().showFormWindow(p.modellzeit, placements::Modellzeit);
}

// The emergency stop of the routes leaves the route-setting window with the modes.
void allSignalsStop(Program& p) {
    class View final : public AllSignalsStopView {
    public:
        explicit View(Program& program) : m_program(program) {}
        void hidePalette() override { m_program.view().closePalette(); }
        void closeCurrentOccupancyEditor() override {
            m_program.view().closeFormWindow(QStringLiteral("HandGleisbel"));
        }
        void closeRouteWindow() override {
            m_program.view().closeFormWindow(m_program.clickForms.strBilden.windowName());
            m_program.clickForms.strBilden.setOpen(false);
        }

    private:
        Program& m_program;
    } view(p);
    Halt_aller_Gleisabschnitte(p.state, p.db, p.grid, p.lists, p.station.station, p.trainKeys,
                               p.prompts, view);
}

// One window serves both kinds of route; it opens only while some train stands on the diagram.
// Choosing the checked item again only takes its mark away: the window stays for the clicks
// already made.
void routeSetting(Program& p, const QString& item, const QString& kind, const TwipRect& place) {
    if (p.state.marks.isChecked(item)) {
        p.state.marks.setChecked(item, false);
        return;
    }
    StrBildenForm& form = p.clickForms.strBilden;
    const auto clearBothMarks = [&p] {
        p.state.marks.setChecked(items::mnuSteuernFahrstraßebilden, false);
        p.state.marks.setChecked(items::mnuSteuernRangierwegbilden, false);
    };
    FormModeView modeView(p, form, [&p, &form, &item, &kind, &place, clearBothMarks] {
        if (!p.state.layoutLoaded()) {
            p.prompts.message(layoutGuardMessage(QStringLiteral("Fahrstraßenbildung")));
            clearBothMarks();
            return false;
        }
        bool occupied = false;
        p.grid.forEachRowMajor([&occupied](int, const Cell& cell) {
            occupied = occupied || isOccupiedLabel(cell.label);
        });
        if (!occupied) {
            p.prompts.message(QStringLiteral(
                "Bitte erst eine Gleisbelegung laden bzw. eine Lok auf das Gleis stellen!"));
            clearBothMarks();
            return false;
        }
        // The window now asks for this kind: the other kind's clicks must not reach it.
        clearBothMarks();
        p.state.marks.setChecked(item, true);
        form.load(kind);
        form.setOpen(true);
        p.view().showFormWindow(form, place);
        return true;
    });
    runModeCommand(p.state, p.prompts, ModeCommand::forItem(item), modeView);
}

// The way back to the train keys after an emergency closed them: the panel is filled from the
// occupancy the layout holds now, and with it routes load the throttle again.
void trainKeyPanel(Program& p) {
    const GuardedCommand* guarded = guardedCommand(items::mnuViewLoktastenfeld);
    if (!checkLayoutGuard(p.state, p.prompts, guarded->name, guarded->guard))
        return;
    LoktastenfeldFüllen(p.db, p.trainKeys, p.prompts, EmptyZugdefCheck::Warn);
}

// No layout needed: the sounds have nothing to do with the railway's file.
void soundWindow(Program& p) {
    p.soundForm.setOpen(true);
    p.view().showFormWindow(p.soundForm, placements::Sound);
}

void goodsWagonDistribution(Program& p) {
    MainWindowView& view = p.view();
    GWVerteilungForm& form = p.gwVerteilung;
    const auto closeWindow = [&] {
        view.closeFormWindow(form.windowName());
        form.setOpen(false);
    };
    const GuardedCommand* guarded = guardedCommand(items::mnuExtrasGüterwagenverteilung);
    if (!checkLayoutGuard(p.state, p.prompts, guarded->name, guarded->guard)) {
        closeWindow();
        return;
    }
    if (!form.isOpen() && !form.load()) {
        closeWindow();
        return;
    }
    form.setOpen(true);
    view.showFormWindow(form, placements::GWVerteilung);
}

QList<MenuCommand> buildTable() {
    using namespace items;
    return {
        {mnuFileNew, [](Program& p) { p.files.newFile(); }},
        {mnuFileOpen, [](Program& p) { p.files.open(); }},
        {mnuFileClose, [](Program& p) { p.files.close(); }},
        {mnuFileSave, [](Program& p) { p.files.save(); }},
        {mnuFileSaveAs, [](Program& p) { p.files.saveAs(); }},
        {mnuEditEditor, [](Program& p) { p.toggleEditor(); }},
        {mnuEditEditorbeenden, [](Program& p) { p.endEditor(); }},
        {mnuEditINOUTDefinition, inOutDefinition},
        {mnuEditStandardgleisbelegung, standardOccupancyEditor},
        {mnuEditaktuelleGleisbelegung, currentOccupancyEditor},
        {mnuEditLokdefinitionbearbeiten, templateWindow},
        {mnuEditZugdefinitionbearbeiten, trainDefinition},
        {mnuViewZeit, modelTimeDisplay},
        {mnuViewLoktastenfeld, trainKeyPanel},
        {mnuViewBildneu,
         [](Program& p) {
             RedrawViewOf redraw(p.view());
             runBildneuaufbau(p.state, p.grid, p.db, p.lists, p.prompts, redraw);
         }},
        {mnuViewBildzurück,
         [](Program& p) {
             RedrawViewOf redraw(p.view());
             runBildZurücksetzen(p.state, p.grid, p.db, p.prompts, redraw);
         }},
        {mnuSteuernGleisbelegungsteuern,
         [](Program& p) {
             OccupancyScene scene = p.occupancyScene();
             GleisbelegungLaden(scene, OccupancyCaller::MainWindow);
         }},
        {mnuSteuernNothaltallerSignale, allSignalsStop},
        {mnuSteuernHaltallerZüge,
         [](Program& p) { p.station.power.haltAllerZüge(p.fahrregler.stopAllOnPanel()); }},
        {mnuSteuernAllesaus, [](Program& p) { p.station.power.allesAus(); }},
        {mnuSteuernAllesein, [](Program& p) { p.station.power.allesEin(); }},
        {mnuExtrasEinzelstellung, singleSwitching},
        {mnuExtrasModellzeit, modelTimeWindow},
        {mnuExtrasAusschlüsse,
         [](Program& p) {
             MainWindowView& view = p.view();
             runExclusionCommand(p.state, p.db, p.lists, p.prompts,
                                 [&view](int percent) { view.showProgress(percent); });
         }},
        {mnuExtrasAusgangszutand, initialState},
        {mnuExtrasOptionenDrehscheibendef, turntableTracks},
        {mnuExtrasAutoAufl, switchContactRelease},
        {mnuExtrasOptionenAutodef, openContactDefinition},
        {mnuExtrasOptionenZeit, openReleaseTime},
        {mnuExtrasOptionenWiThrottle,
         [](Program& p) {
             if (!p.withrottleOptions.isOpen())
                 p.withrottleOptions.load();
             p.withrottleOptions.setOpen(true);
             p.view().showFormWindow(p.withrottleOptions, placements::WiThrottleOptionen);
         }},
        {mnuSteuernFahrstraßebilden,
         [](Program& p) {
             routeSetting(p, items::mnuSteuernFahrstraßebilden, kTrainRoute, placements::StrBilden);
         }},
        {mnuSteuernRangierwegbilden,
         [](Program& p) {
             routeSetting(p, items::mnuSteuernRangierwegbilden, kShuntingRoute,
                          placements::StrBildenRangierweg);
         }},
        {mnuSteuernFahrstraßerücknehmen, trainRouteCancel},
        {mnuSteuernFahrstraßeauflösen, trainRouteRelease},
        {mnuSteuernRangierwegauflösen, shuntingRouteRelease},
        {mnuSteuernRangierwegrücknehmen, shuntingRouteCancel},
        {mnuExtrasSound, soundWindow},
        {mnuExtrasGüterwagenverteilung, goodsWagonDistribution},
        {mnuFilePageSetup, pageSetupCommand},
        {mnuFilePrintGleisbild, [](Program& p) { printCommand(p, PrintKind::Diagram); }},
        {mnuFilePrintInOut, [](Program& p) { printCommand(p, PrintKind::InOut); }},
        {mnuFilePrintStandard, [](Program& p) { printCommand(p, PrintKind::StandardOccupancy); }},
        {mnuFilePrintZüge, [](Program& p) { printCommand(p, PrintKind::Trains); }},
        {mnuFilePrintLok, [](Program& p) { printCommand(p, PrintKind::Locos); }},
        // The option only decides what the next save computes.
        {mnuExtrasOtionenAusschlüsse,
         [](Program& p) { p.state.marks.toggle(items::mnuExtrasOtionenAusschlüsse); }},
        // The item has always been in the menu without doing anything; it stays so.
        {mnuWindowTileVertical, [](Program&) {}},
        {mnuHelpAbout, [](Program& p) { p.prompts.message(aboutText()); }},
        {mnuFilePreviewGleisbild, [](Program& p) { previewCommand(p, PrintKind::Diagram); }},
        {mnuFilePreviewInOut, [](Program& p) { previewCommand(p, PrintKind::InOut); }},
        {mnuFilePreviewStandard,
         [](Program& p) { previewCommand(p, PrintKind::StandardOccupancy); }},
        {mnuFilePreviewZüge, [](Program& p) { previewCommand(p, PrintKind::Trains); }},
        {mnuFilePreviewLok, [](Program& p) { previewCommand(p, PrintKind::Locos); }},
    };
}

}  // namespace

const QList<MenuCommand>& menuCommands() {
    static const QList<MenuCommand> table = buildTable();
    return table;
}

const MenuCommand* menuCommand(const QString& item) {
    for (const MenuCommand& command : menuCommands()) {
        if (command.item == item)
            return &command;
    }
    return nullptr;
}

}  // namespace korvat
