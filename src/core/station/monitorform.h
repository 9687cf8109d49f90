#pragma once

#include <functional>

#include "base/form.h"
#include "station/framemonitor.h"

namespace korvat {

// The window "Zentrale-Monitor" as a form, for a run without windows: list Rahmenliste with one
// line per frame (time, direction, port, bytes and meaning, tab-separated), button Leeren and,
// when the simulator stands behind the ports, the keys Kontakt1 to Kontakt17 that report a
// contact.
class MonitorForm final : public Form {
    Q_OBJECT
public:
    static inline const QString kWindowName = QStringLiteral("ZentraleMonitor");
    static constexpr int kContacts = 17;

    explicit MonitorForm(FrameMonitor& monitor, std::function<void(int)> reportContact = {},
                         QObject* parent = nullptr);

    static QString lineOf(const FrameMonitor::Entry& entry);

private:
    void pressed(const QString& name) override;
    void append(const FrameMonitor::Entry& entry);

    FrameMonitor& m_monitor;
    std::function<void(int)> m_reportContact;
};

}  // namespace korvat
