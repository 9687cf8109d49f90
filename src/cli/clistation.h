#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <memory>

#include "base/appstate.h"
#include "base/clock.h"
#include "base/settingsstore.h"
#include "cliprompts.h"
#include "layoutfile/layoutdatabase.h"
#include "station/commandstationsession.h"

namespace korvat::cli {

// An open layout with its interface settings and the program's command station, as the
// program has it after opening the layout for operation. The ports follow the user's port
// mapping, or the device given with --device (a path, host:port or "sim").
class StationSession {
public:
    // Reads "--device DEV" and leaves the other arguments in positional. False with a message on
    // err for a missing device, or with the usage line for an unknown option.
    static bool parseArguments(const QStringList& arguments, const char* usage,
                               QStringList* positional, QString* device, QTextStream& err);

    // Opens the layout and loads its interface settings; false with the reason on err.
    bool open(const QString& layoutPath, const QString& device, QTextStream& err);

    AppState state;
    LayoutDatabase db;
    CommandStationSession& station() { return *m_station; }

    // Prints what the link showed to err and returns the exit status for a failure.
    int failed(QTextStream& err) const;

private:
    // What the link shows is kept and printed only when the command fails, so that a
    // successful command prints nothing.
    QString m_shown;
    QTextStream m_shownStream{&m_shown};
    CliPrompts m_prompts{m_shownStream};
    SystemClock m_clock;
    MemorySettingsStore m_override;
    std::unique_ptr<SettingsStore> m_userStore;
    std::unique_ptr<CommandStationSession> m_station;
};

}  // namespace korvat::cli
