#include "station/seriellform.h"

#include "base/appstate.h"
#include "base/layoutguard.h"
#include "base/settingsstore.h"
#include "base/userprompts.h"
#include "layoutfile/interfacesettingsrow.h"
#include "layoutfile/layoutdatabase.h"
#include "station/devicepermission.h"

namespace korvat {

namespace {
int portIndex(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok && number >= 1 && number <= SeriellForm::kPorts ? number : 0;
}
}  // namespace

const QStringList& SeriellForm::rates() {
    static const QStringList list = {QStringLiteral("9600"), QStringLiteral("19200"),
                                     QStringLiteral("38400"), QStringLiteral("57600"),
                                     QStringLiteral("115200")};
    return list;
}

QString SeriellForm::windowLineSettings(const QString& rate) {
    if (rate == QLatin1String("48000"))
        return QStringLiteral("48000, N, 8, 1");
    return lineSettingsForRate(rate);
}

QString SeriellForm::guardMessage(const QString& name) {
    return layoutGuardMessage(name);
}

SeriellForm::SeriellForm(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                         SettingsStore& store)
    : m_state(state),
      m_db(db),
      m_prompts(prompts),
      m_store(store),
      m_lacksPermission(lacksDevicePermission) {}

bool SeriellForm::load() {
    InterfaceSettings& settings = m_state.interface;
    InterfaceSettings loaded = settings;
    if (!m_db.isOpen() || !m_state.diagramVisible ||
        !loadInterfaceSettings(m_db, &loaded, nullptr)) {
        m_prompts.message(guardMessage(kGuardName));
        return false;
    }
    settings = loaded;
    const QString derived = windowLineSettings(settings.Ratenfeld2);
    if (!derived.isEmpty())
        settings.Ratenfeld = derived;

    com = portIndex(settings.comfeld);
    USBBox = settings.USBfeld == QLatin1String("1");
    Auto.fill(false);
    if (const int contactPort = portIndex(settings.comfeld2))
        Auto[contactPort - 1] = true;
    rateIndex = -1;
    for (int i = 0; i < rates().size(); ++i) {
        if (lineSettingsForRate(rates()[i]) == settings.Ratenfeld)
            rateIndex = i;
    }
    Formatbox1 = settings.Formatfeld == QLatin1String("D");
    Z21Box = settings.Formatfeld == QLatin1String("Z");
    FormatboxDccEx = settings.Formatfeld == QLatin1String("X");
    Formatbox2 = !Formatbox1 && !Z21Box && !FormatboxDccEx;
    const PortMapping mapping(m_store);
    for (int n = 1; n <= kPorts; ++n) m_targets[n - 1] = mapping.value(n);
    return true;
}

void SeriellForm::clickFormatbox1(bool checked) {
    Formatbox1 = checked;
    Formatbox2 = !checked;
    Z21Box = false;
    FormatboxDccEx = false;
}

void SeriellForm::clickFormatbox2(bool checked) {
    Formatbox2 = checked;
    Formatbox1 = !checked;
    Z21Box = false;
    FormatboxDccEx = false;
}

// The digital standards exclude each other; taking the Z21 back leaves the Lenz standard.
void SeriellForm::clickZ21Box(bool checked) {
    Z21Box = checked;
    FormatboxDccEx = false;
    Formatbox1 = !checked;
    Formatbox2 = false;
}

// The digital standards exclude each other; taking DCC-EX back leaves the Lenz standard.
void SeriellForm::clickFormatboxDccEx(bool checked) {
    FormatboxDccEx = checked;
    Z21Box = false;
    Formatbox1 = !checked;
    Formatbox2 = false;
}

void SeriellForm::clickUSBBox(bool checked) {
    USBBox = checked;
    m_state.interface.USBfeld = checked ? QStringLiteral("1") : QStringLiteral("0");
}

void SeriellForm::clickAuto(int number, bool checked) {
    if (number < 1 || number > kPorts)
        return;
    Auto.fill(false);
    Auto[number - 1] = checked;
}

int SeriellForm::checkedContactPort() const {
    for (int n = 1; n <= kPorts; ++n) {
        if (Auto[n - 1])
            return n;
    }
    return 0;
}

QString SeriellForm::portTarget(int number) const {
    return number >= 1 && number <= kPorts ? m_targets[number - 1] : QString();
}

void SeriellForm::setPortTarget(int number, const QString& target) {
    if (number >= 1 && number <= kPorts)
        m_targets[number - 1] = target.trimmed();
}

bool SeriellForm::ok() {
    InterfaceSettings settings = m_state.interface;
    settings.comfeld = QString::number(com >= 1 && com <= kPorts ? com : 1);
    int contactPort = 1;
    for (int n = kPorts; n >= 1; --n) {
        if (Auto[n - 1])
            contactPort = n;
    }
    settings.comfeld2 = QString::number(contactPort);
    settings.Formatfeld = Z21Box           ? QStringLiteral("Z")
                          : FormatboxDccEx ? QStringLiteral("X")
                          : Formatbox1     ? QStringLiteral("D")
                                           : QStringLiteral("R");
    if (rateIndex >= 0 && rateIndex < rates().size()) {
        settings.Ratenfeld2 = rates()[rateIndex];
        settings.Ratenfeld = lineSettingsForRate(settings.Ratenfeld2);
    }
    RuntimeError error;
    if (!storeInterfaceSettings(m_db, settings, &error)) {
        showRuntimeError(m_prompts, error);
        return false;
    }
    m_state.interface = settings;
    PortMapping mapping(m_store);
    for (int n = 1; n <= kPorts; ++n) {
        if (m_targets[n - 1] != mapping.value(n))
            mapping.setValue(n, m_targets[n - 1]);
    }
    // Told here, where the device is chosen, rather than only as the offline message when a
    // command first fails to open it.
    QStringList denied;
    for (const QString& port : {settings.comfeld, settings.comfeld2}) {
        const QString target = portTarget(port.toInt());
        if (!target.isEmpty() && !denied.contains(target) && m_lacksPermission(target))
            denied << target;
    }
    for (const QString& device : denied)
        m_prompts.message(dialoutMessage(device), {}, MessageIcon::Warning);
    m_prompts.message(kOkMessage);
    return true;
}

}  // namespace korvat
