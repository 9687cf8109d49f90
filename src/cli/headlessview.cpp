#include "headlessview.h"

#include "app/helpform.h"
#include "app/listform.h"
#include "app/program.h"
#include "base/appstate.h"
#include "base/menuitems.h"
#include "station/commandstationsession.h"
#include "station/monitorform.h"
#include "station/serielldialogform.h"
#include "station/wartendialogform.h"

namespace korvat::cli {

HeadlessView::HeadlessView(AppState& state, Program* program)
    : m_state(state), m_program(program) {}

HeadlessView::~HeadlessView() = default;

bool HeadlessView::runItem(const QString& item) {
    if (!m_program)
        return false;
    Program& p = *m_program;
    if (item == items::mnuFileExit) {
        m_exitChosen = p.files.mayDropUnsavedPlacements();
        return true;
    }
    // Without a toolbar to show, its mark is all the item changes.
    if (item == items::mnuViewToolbar) {
        p.state.marks.toggle(item);
        return true;
    }
    if (item == items::mnuExtrasOptionenSeriell) {
        showSerialSettings(0);
        return true;
    }
    if (item == items::mnuExtrasZentraleMonitor) {
        closeFormWindow(MonitorForm::kWindowName);
        CommandStationSession& station = p.station;
        openLoaded(std::make_unique<MonitorForm>(
                       station.monitor,
                       [&station](int contact) { station.simulator.contacts().trigger(contact); }),
                   true);
        return true;
    }
    if (item == items::mnuExtrasOptionenWarten) {
        closeFormWindow(WartenDialogForm::kWindowName);
        auto form = std::make_unique<WartenDialogForm>(p.state, p.db, p.prompts);
        const bool loaded = form->load();
        openLoaded(std::move(form), loaded);
        return true;
    }
    // A page of menu Hilfe opens as its window: the title is what a run without windows shows.
    if (const HelpPage* page = helpPageOf(item)) {
        closeFormWindow(HelpForm::kWindowName);
        openLoaded(std::make_unique<HelpForm>(*page), true);
        return true;
    }
    if (const ListWindow* list = listWindowOf(item)) {
        closeFormWindow(list->windowName);
        auto form = std::make_unique<ListForm>(*list);
        const bool loaded = form->load(p.state, p.db, p.prompts);
        openLoaded(std::move(form), loaded);
        return true;
    }
    return false;
}

void HeadlessView::showSerialSettings(int) {
    if (!m_program)
        return;
    Program& p = *m_program;
    closeFormWindow(SeriellDialogForm::kWindowName);
    auto form = std::make_unique<SeriellDialogForm>(p.state, p.db, p.prompts, p.settings);
    const bool loaded = form->load();
    openLoaded(std::move(form), loaded);
}

void HeadlessView::openLoaded(std::unique_ptr<Form> form, bool loaded) {
    if (!loaded)
        return;
    const QString name = form->windowName();
    // The form closes itself from its own button; the view lets go of it afterwards.
    QObject::connect(form.get(), &Form::closeRequested, form.get(),
                     [opened = form.get()] { opened->setOpen(false); });
    form->setOpen(true);
    m_windows[name] = std::move(form);
}

Form* HeadlessView::openWindow(const QString& windowName) const {
    const auto found = m_windows.find(windowName);
    return found != m_windows.end() && found->second->isOpen() ? found->second.get() : nullptr;
}

void HeadlessView::closeFormWindow(const QString& windowName) {
    // A closed form may still be sending its signal: it is let go of only when replaced.
    const auto found = m_windows.find(windowName);
    if (found != m_windows.end())
        found->second->setOpen(false);
}

void HeadlessView::showDiagram() {
    m_state.diagramVisible = true;
}

void HeadlessView::hideDiagram() {
    m_state.diagramVisible = false;
}

bool HeadlessView::hasActiveChildWindow() const {
    return m_state.diagramVisible;
}

void HeadlessView::closeThrottle() {
    if (m_program)
        m_program->closeThrottle();
}

void HeadlessView::closeTrainKeyPanel() {
    if (m_program)
        m_program->closeTrainKeyPanel();
}

}  // namespace korvat::cli
