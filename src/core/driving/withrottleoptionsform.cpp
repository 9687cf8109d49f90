#include "driving/withrottleoptionsform.h"

#include "driving/serviceannouncer.h"

namespace korvat {

namespace {
const QString kOn = QStringLiteral("Eingeschaltet");
const QString kPort = QStringLiteral("Port");
const QString kPower = QStringLiteral("Fahrspannung");
const QString kElements = QStringLiteral("Elemente");
const QString kRoutes = QStringLiteral("Fahrstrassen");
const QString kInterface = QStringLiteral("Netzwerk");
const QString kStatus = QStringLiteral("Status");
const QString kAnnouncement = QStringLiteral("Bekanntgabe");
const QString kOk = QStringLiteral("OK");
const QString kCancel = QStringLiteral("Abbrechen");

// A port a user program may listen on without special rights.
bool storedOr(const SettingsStore& settings, const SettingsKey<bool>& key) {
    const QVariant stored = settings.stored(key);
    return stored.isValid() ? stored.toBool() : key.fallback;
}

std::optional<int> portOf(const QString& text) {
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 1024 || port > 65535)
        return std::nullopt;
    return port;
}
}  // namespace

WiThrottleOptionsForm::WiThrottleOptionsForm(SettingsStore& settings,
                                             std::function<QString()> apply, QObject* parent)
    : Form(kWindowName, parent), m_settings(settings), m_apply(std::move(apply)) {
    setCaption(QStringLiteral("WiThrottle-Server (Handy-Fahrregler)"));
    declare(kOn, Control::CheckBox, QStringLiteral("Server eingeschaltet"));
    declare(QStringLiteral("Porttext"), Control::Label, QStringLiteral("Port:"));
    declare(kPort, Control::TextBox);
    declare(QStringLiteral("Netzwerktext"), Control::Label,
            QStringLiteral("Netzwerkschnittstelle:"));
    declare(kInterface, Control::List);
    declare(kElements, Control::CheckBox,
            QStringLiteral("Handys dürfen Weichen, Signale und Gleise schalten"));
    declare(kRoutes, Control::CheckBox,
            QStringLiteral("Handys dürfen Fahrstraßen und Rangierwege einstellen"));
    declare(kPower, Control::CheckBox,
            QStringLiteral("Handys dürfen die Fahrspannung ein- und ausschalten"));
    declare(kStatus, Control::Label);
    declare(kAnnouncement, Control::Label);
    declare(kOk, Control::Button, QStringLiteral("OK"));
    declare(kCancel, Control::Button, QStringLiteral("Abbrechen"));
    load();
}

bool WiThrottleOptionsForm::enabled(const SettingsStore& settings) {
    const QVariant stored = settings.stored(settingskeys::WiThrottleOn);
    return stored.isValid() ? stored.toBool() : settingskeys::WiThrottleOn.fallback;
}

int WiThrottleOptionsForm::port(const SettingsStore& settings) {
    return portOf(settings.stored(settingskeys::WiThrottlePort).toString())
        .value_or(settingskeys::WiThrottlePort.fallback);
}

bool WiThrottleOptionsForm::phonesSwitchPower(const SettingsStore& settings) {
    return storedOr(settings, settingskeys::WiThrottlePhonePower);
}

bool WiThrottleOptionsForm::phonesSwitchElements(const SettingsStore& settings) {
    return storedOr(settings, settingskeys::WiThrottlePhoneElements);
}

bool WiThrottleOptionsForm::phonesSetRoutes(const SettingsStore& settings) {
    return storedOr(settings, settingskeys::WiThrottlePhoneRoutes);
}

QString WiThrottleOptionsForm::interfaceName(const SettingsStore& settings) {
    return settings.stored(settingskeys::WiThrottleInterface).toString().trimmed();
}

void WiThrottleOptionsForm::showAnnouncement(const QString& text) {
    edit(kAnnouncement).caption = text;
    Q_EMIT changed();
}

QString WiThrottleOptionsForm::announcementText(int state, const QString& name, int port,
                                                const QStringList& addresses) {
    using State = ServiceAnnouncer::State;
    const QString byHand =
        addresses.isEmpty()
            ? QStringLiteral("Dieser Rechner hat keine Netzwerkadresse.")
            : QStringLiteral("Am Handy bitte die Adresse %1 und den Port %2 eingeben.")
                  .arg(addresses.join(QStringLiteral(" oder ")))
                  .arg(port);
    switch (static_cast<State>(state)) {
        case State::Off:
            return QStringLiteral("Der Server ist ausgeschaltet.");
        case State::Announcing:
            return QStringLiteral("Der Server wird im Netz als \"%1\" bekannt gegeben ...")
                .arg(name);
        case State::Announced:
            return QStringLiteral("Handys finden den Server im Netz als \"%1\".").arg(name);
        case State::NoDaemon:
            return QStringLiteral(
                       "Auf diesem Rechner läuft kein Avahi-Dienst: Handys finden den "
                       "Server nicht von selbst. ") +
                   byHand;
        case State::NotBuilt:
            return QStringLiteral("Dieses Programm kann den Server nicht im Netz bekannt geben. ") +
                   byHand;
        case State::Failed:
            return QStringLiteral("Avahi hat die Bekanntgabe abgelehnt. ") + byHand;
    }
    return byHand;
}

void WiThrottleOptionsForm::load() {
    edit(kOn).checked = enabled(m_settings);
    edit(kPower).checked = phonesSwitchPower(m_settings);
    edit(kElements).checked = phonesSwitchElements(m_settings);
    edit(kRoutes).checked = phonesSetRoutes(m_settings);
    edit(kPort).text = QString::number(port(m_settings));
    QStringList entries{kAllInterfaces};
    m_interfaceNames.clear();
    const QList<NetworkInterfaceChoice> interfaces =
        m_interfaces ? m_interfaces() : QList<NetworkInterfaceChoice>();
    for (const NetworkInterfaceChoice& choice : interfaces) {
        m_interfaceNames << choice.name;
        entries << (choice.addresses.isEmpty()
                        ? choice.name
                        : QStringLiteral("%1 (%2)").arg(
                              choice.name, choice.addresses.join(QStringLiteral(", "))));
    }
    // An interface that is gone (a USB adapter unplugged) stays the user's choice until the user
    // picks another: the server then does not run rather than listen where it was not meant to.
    const QString stored = interfaceName(m_settings);
    if (!stored.isEmpty() && !m_interfaceNames.contains(stored)) {
        m_interfaceNames << stored;
        entries << QStringLiteral("%1 (nicht vorhanden)").arg(stored);
    }
    edit(kInterface).items = entries;
    edit(kInterface).text =
        stored.isEmpty() ? kAllInterfaces : entries.value(m_interfaceNames.indexOf(stored) + 1);
    edit(kStatus).caption.clear();
    Q_EMIT changed();
}

void WiThrottleOptionsForm::pressed(const QString& name) {
    if (name == kCancel) {
        Q_EMIT closeRequested();
        return;
    }
    if (name != kOk)
        return;
    const std::optional<int> chosen = portOf(control(kPort).text);
    if (!chosen) {
        edit(kStatus).caption = kBadPort;
        Q_EMIT changed();
        return;
    }
    m_settings.store(settingskeys::WiThrottleOn, control(kOn).checked);
    m_settings.store(settingskeys::WiThrottlePort, *chosen);
    m_settings.store(settingskeys::WiThrottlePhonePower, control(kPower).checked);
    m_settings.store(settingskeys::WiThrottlePhoneElements, control(kElements).checked);
    m_settings.store(settingskeys::WiThrottlePhoneRoutes, control(kRoutes).checked);
    const qsizetype entry = control(kInterface).items.indexOf(control(kInterface).text);
    m_settings.store(settingskeys::WiThrottleInterface,
                     entry > 0 ? m_interfaceNames.value(entry - 1) : QString());
    const QString failure = m_apply ? m_apply() : QString();
    if (!failure.isEmpty()) {
        // The window stays open so the user can pick another port.
        edit(kStatus).caption = failure;
        Q_EMIT changed();
        return;
    }
    Q_EMIT closeRequested();
}

}  // namespace korvat
