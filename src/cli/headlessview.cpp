#include "headlessview.h"

#include "app/program.h"
#include "base/appstate.h"

namespace korvat::cli {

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
