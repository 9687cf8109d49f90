#include "driving/withrottleoptionsform.h"

#include "base/settingsstore.h"

namespace korvat {

namespace {
const QString kOn = QStringLiteral("Eingeschaltet");
const QString kPort = QStringLiteral("Port");
const QString kStatus = QStringLiteral("Status");
const QString kOk = QStringLiteral("OK");
const QString kCancel = QStringLiteral("Abbrechen");

// A port a user program may listen on without special rights.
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
    declare(kStatus, Control::Label);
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

void WiThrottleOptionsForm::load() {
    edit(kOn).checked = enabled(m_settings);
    edit(kPort).text = QString::number(port(m_settings));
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
