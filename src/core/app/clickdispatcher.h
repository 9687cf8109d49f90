#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace korvat {

class MenuMarks;
enum class Mode;

// One mode a click on the diagram can serve, in the order that decides between several set marks.
struct ClickMode {
    int priority = 0;
    QString item;  // the menu item whose check mark switches the mode on
    QString mode;
    std::function<void(int cell)> receiver;  // empty while the mode's window does not exist
};

// Hands every click on a diagram cell to the mode that is on. Several marks may be set at once;
// the first in priority order decides alone, even when it cannot take clicks yet.
class ClickDispatcher {
public:
    ClickDispatcher();

    const QList<ClickMode>& modes() const { return m_modes; }
    // Connects a mode to the window that takes its clicks. Unknown items are ignored.
    void setReceiver(const QString& item, std::function<void(int cell)> receiver);
    void setReceiver(Mode mode, std::function<void(int cell)> receiver);

    // The mode that serves a click now, or nullptr when no mode mark is set.
    const ClickMode* activeMode(const MenuMarks& marks) const;
    // Returns the item of the mode that decided, or an empty string when none did. A mode whose
    // window does not take clicks yet still decides: its item is returned and nothing happens.
    QString dispatch(const MenuMarks& marks, int cell) const;

private:
    QList<ClickMode> m_modes;
};

}  // namespace korvat
