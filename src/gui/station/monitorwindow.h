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

private:
    void addEntry(const FrameMonitor::Entry& entry);

    FrameMonitor& m_monitor;
    QTreeWidget* m_list;
    QFont m_fixedFont;
};

}  // namespace korvat
