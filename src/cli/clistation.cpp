#include "clistation.h"

#include "cliarguments.h"
#include "clipipeline.h"
#include "layoutfile/interfacesettingsrow.h"
#include "station/portmapping.h"
#include "station/wartenform.h"

namespace korvat::cli {

bool StationSession::parseArguments(const QStringList& arguments, const char* usage,
                                    QStringList* positional, QString* device, QTextStream& err) {
    const QString kDevice = QStringLiteral("device");
    CommandArguments parsed({QCommandLineOption(kDevice, QString(), QStringLiteral("DEV"))});
    if (!parsed.parse(arguments)) {
        if (parsed.unknownOption())
            err << usage << '\n';
        else
            err << "--device braucht einen Anschluss: Gerätepfad, host:port oder sim\n";
        return false;
    }
    *device = parsed.value(kDevice);
    *positional = parsed.positional();
    return true;
}

bool StationSession::open(const QString& layoutPath, const QString& device, QTextStream& err) {
    if (!db.open(layoutPath)) {
        err << db.lastError().description << '\n';
        return false;
    }
    RuntimeError error;
    if (!loadInterfaceSettings(db, &state.interface, &error)) {
        err << error.message() << '\n';
        return false;
    }
    WartenForm::limitLoaded(state.interface, m_prompts);
    state.Anlagendatei = layoutPath;
    state.diagramVisible = true;

    SettingsStore* store = nullptr;
    if (device.isEmpty()) {
        m_userStore = std::make_unique<QtSettingsStore>();
        store = m_userStore.get();
    } else {
        // The override stands for whatever port the layout names.
        const QString target = device.compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("Simulator")
                                   : device;
        for (int n = kFirstPortNumber; n <= kLastPortNumber; ++n)
            PortMapping(m_override).setValue(n, target);
        store = &m_override;
    }
    m_station = std::make_unique<CommandStationSession>(state, *store, m_clock, m_prompts);
    return true;
}

int StationSession::failed(QTextStream& err) const {
    err << m_shown;
    err.flush();
    return kExitRefused;
}

}  // namespace korvat::cli
