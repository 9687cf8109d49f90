#include "headlessview.h"

#include "base/appstate.h"

namespace korvat::cli {

void HeadlessView::showDiagram() {
    m_state.diagramVisible = true;
}

void HeadlessView::hideDiagram() {
    m_state.diagramVisible = false;
}

}  // namespace korvat::cli
