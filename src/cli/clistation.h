#pragma once

#include <QStringList>
#include <QTextStream>
#include <memory>

#include "base/appstate.h"
#include "base/clock.h"
#include "base/settingsstore.h"
#include "cliprompts.h"
#include "layoutfile/layoutdatabase.h"
#include "station/mappedserialport.h"
#include "station/sim/simulator.h"
#include "station/stationlink.h"

namespace korvat::cli {

// An open layout with its interface settings and a link to its command station, as the
// program has it after opening the layout for operation. The port follows the user's port
// mapping, or the device given with --device (a path, host:port or "sim").
class StationSession {
public:
    // Takes "--device DEV" out of args; false (message on err) for a missing value.
    static bool takeDevice(QStringList& args, QString* device, QTextStream& err);

    // Opens the layout and loads its interface settings; false with the reason on err.
    bool open(const QString& layoutPath, const QString& device, QTextStream& err);

    AppState state;
    LayoutDatabase db;
    StationLink& link() { return *m_link; }

    // Prints what the link showed to err and returns the exit status for a failure.
    int failed(QTextStream& err) const;

private:
    // What the link shows is kept and printed only when the command fails, so that a
    // successful command prints nothing.
    QString m_shown;
    QTextStream m_shownStream{&m_shown};
    CliPrompts m_prompts{m_shownStream};
    SystemClock m_clock;
    sim::Simulator m_simulator;
    MemorySettingsStore m_override;
    std::unique_ptr<SettingsStore> m_userStore;
    std::unique_ptr<MappedSerialPort> m_port;
    std::unique_ptr<StationLink> m_link;
};

}  // namespace korvat::cli
