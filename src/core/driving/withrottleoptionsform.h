#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "base/form.h"
#include "base/settingsstore.h"

namespace korvat {

namespace settingskeys {
// Whether phones may switch the track power; off until the user allows it, since a phone in a
// pocket must not put power on a layout where somebody works.
inline const SettingsKey<bool> WiThrottlePhonePower{"WiThrottle", "PhonePower", false};
// Whether phones may switch elements and set routes: they do nothing the windows would not do,
// with every check of theirs, so both are allowed until the user forbids them.
inline const SettingsKey<bool> WiThrottlePhoneElements{"WiThrottle", "PhoneElements", true};
inline const SettingsKey<bool> WiThrottlePhoneRoutes{"WiThrottle", "PhoneRoutes", true};
// The one network interface the server listens on (its system name, such as "wlan0"); empty
// for every interface of this computer.
inline const SettingsKey<QString> WiThrottleInterface{"WiThrottle", "Interface", QString()};
}  // namespace settingskeys

// A network interface of this computer as the options window offers it.
struct NetworkInterfaceChoice {
    QString name;           // the system's name, as stored
    QStringList addresses;  // what the user recognises it by
};

// `WiThrottleOptionen`: switches the server for phone throttles on or off, sets its port, the
// network interface it listens on (all, or one) and whether phones may switch elements, set
// routes and switch the track power; all kept per user. OK stores them and lets the program
// start or stop the server.
//
// Controls (object names): check boxes Eingeschaltet, Elemente, Fahrstrassen, Fahrspannung;
// labels Porttext,
// Netzwerktext, Status, Bekanntgabe (how phones find the server); text box Port; list Netzwerk;
// buttons OK and Abbrechen.
class WiThrottleOptionsForm final : public Form {
    Q_OBJECT
public:
    static inline const QString kWindowName = QStringLiteral("WiThrottleOptionen");
    static inline const QString kBadPort =
        QStringLiteral("Bitte eine Portnummer von 1024 bis 65535 eingeben");
    static inline const QString kAllInterfaces = QStringLiteral("Alle Netzwerkschnittstellen");

    // `apply` starts or stops the server as the store now says; it returns what to tell the
    // user when the server could not start, else an empty text.
    WiThrottleOptionsForm(SettingsStore& settings, std::function<QString()> apply,
                          QObject* parent = nullptr);

    // Where the window finds this computer's network interfaces when it opens.
    void setInterfaceSource(std::function<QList<NetworkInterfaceChoice>()> source) {
        m_interfaces = std::move(source);
    }

    // The window opens with the stored values.
    void load();

    static bool enabled(const SettingsStore& settings);
    static int port(const SettingsStore& settings);
    static bool phonesSwitchPower(const SettingsStore& settings);
    static bool phonesSwitchElements(const SettingsStore& settings);
    static bool phonesSetRoutes(const SettingsStore& settings);
    // Empty: every interface.
    static QString interfaceName(const SettingsStore& settings);

    // Whether phones find the server by themselves, or which address they must be given.
    void showAnnouncement(const QString& text);
    // `state` is a ServiceAnnouncer::State; `addresses` this computer's network addresses.
    static QString announcementText(int state, const QString& name, int port,
                                    const QStringList& addresses);

private:
    void pressed(const QString& name) override;

    SettingsStore& m_settings;
    std::function<QString()> m_apply;
    std::function<QList<NetworkInterfaceChoice>()> m_interfaces;
    // The interface names behind the list's entries after the first (all interfaces).
    QStringList m_interfaceNames;
};

}  // namespace korvat
