#pragma once

#include <QString>
#include <functional>

#include "base/form.h"

namespace korvat {

class SettingsStore;

// `WiThrottleOptionen`: switches the server for phone throttles on or off and sets its port;
// both are kept per user. OK stores them and lets the program start or stop the server.
//
// Controls (object names): check box Eingeschaltet; labels Porttext, Status; text box Port;
// buttons OK and Abbrechen.
class WiThrottleOptionsForm final : public Form {
    Q_OBJECT
public:
    static inline const QString kWindowName = QStringLiteral("WiThrottleOptionen");
    static inline const QString kBadPort =
        QStringLiteral("Bitte eine Portnummer von 1024 bis 65535 eingeben");

    // `apply` starts or stops the server as the store now says; it returns what to tell the
    // user when the server could not start, else an empty text.
    WiThrottleOptionsForm(SettingsStore& settings, std::function<QString()> apply,
                          QObject* parent = nullptr);

    // The window opens with the stored values.
    void load();

    static bool enabled(const SettingsStore& settings);
    static int port(const SettingsStore& settings);

private:
    void pressed(const QString& name) override;

    SettingsStore& m_settings;
    std::function<QString()> m_apply;
};

}  // namespace korvat
