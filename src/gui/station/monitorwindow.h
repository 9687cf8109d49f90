#pragma once

#include <QFont>
#include <QWidget>
#include <functional>

#include "station/framemonitor.h"

class QTreeWidget;

namespace korvat {

// "Zentrale-Monitor": every frame sent to and received from the command station and the contact
// module, with time, bytes in hex and their meaning. It only shows what the FrameMonitor holds.
//
// With `reportContact`, a row of buttons Kontakt1 ... Kontakt17 lets a train pass a contact of
// the simulated contact module, so the automatic release can be tried without a layout.
class MonitorWindow : public QWidget {
    Q_OBJECT
public:
    explicit MonitorWindow(FrameMonitor& monitor, std::function<void(int)> reportContact = {},
                           QWidget* parent = nullptr);

    enum Column { TimeColumn, DirectionColumn, PortColumn, BytesColumn, TextColumn };

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addEntry(const FrameMonitor::Entry& entry);
    // The meaning column takes the room the window leaves, and more when a meaning needs it.
    void fitTextColumn();

    FrameMonitor& m_monitor;
    QTreeWidget* m_list;
    QFont m_fixedFont;
    int m_widestText = 0;
    // The list shows the newest frame; a resize or a new frame keeps it so until the user
    // scrolls back to read.
    bool m_following = true;
};

}  // namespace korvat
