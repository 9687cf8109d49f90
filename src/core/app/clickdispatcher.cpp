#include "app/clickdispatcher.h"

#include "base/menumarks.h"
#include "base/modes.h"

namespace korvat {

ClickDispatcher::ClickDispatcher() {
    for (const ModeRow& row : clickModes())
        m_modes.append({row.clickPriority, row.item, row.clickWindow, {}});
}

void ClickDispatcher::setReceiver(Mode mode, std::function<void(int cell)> receiver) {
    setReceiver(modeRow(mode).item, std::move(receiver));
}

void ClickDispatcher::setReceiver(const QString& item, std::function<void(int cell)> receiver) {
    for (ClickMode& mode : m_modes) {
        if (mode.item == item)
            mode.receiver = std::move(receiver);
    }
}

const ClickMode* ClickDispatcher::activeMode(const MenuMarks& marks) const {
    for (const ClickMode& mode : m_modes) {
        if (marks.isChecked(mode.item))
            return &mode;
    }
    return nullptr;
}

QString ClickDispatcher::dispatch(const MenuMarks& marks, int cell) const {
    const ClickMode* mode = activeMode(marks);
    if (!mode)
        return {};
    if (mode->receiver)
        mode->receiver(cell);
    return mode->item;
}

}  // namespace korvat
