#include "station/wartenform.h"
#include "layoutfile/interfacesettingsrow.h"

#include <cmath>

#include "base/appstate.h"
#include "base/userprompts.h"
#include "layoutfile/layoutdatabase.h"
#include "station/seriellform.h"

namespace korvat {

WartenForm::WartenForm(AppState& state, LayoutDatabase& db, UserPrompts& prompts)
    : m_state(state), m_db(db), m_prompts(prompts) {}

bool WartenForm::load() {
    if (!m_state.layoutLoaded() || m_state.caption().contains(QLatin1String("neue Datei")) ||
        !m_state.diagramVisible || !m_db.isOpen()) {
        m_prompts.message(SeriellForm::guardMessage(kGuardName));
        return false;
    }
    Warte1 = m_state.interface.Warte;
    return true;
}

QString WartenForm::limited(const QString& text) {
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return {};
    if (value < 0)
        return QStringLiteral("0");
    if (value > 999)
        return QStringLiteral("1000");
    return number;
}

QString WartenForm::limitedMessage(const QString& stored, const QString& used) {
    return QStringLiteral(
               "Die Wartezeit des Interface von %1 Millisekunden liegt außerhalb von 0 bis 1000 "
               "Millisekunden. Es werden %2 Millisekunden verwendet.")
        .arg(stored, used);
}

bool WartenForm::limitLoaded(InterfaceSettings& settings, UserPrompts& prompts) {
    QString number = settings.Warte.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value) || (value >= 0 && value <= 1000))
        return false;
    const QString used = value < 0 ? QStringLiteral("0") : QStringLiteral("1000");
    prompts.message(limitedMessage(settings.Warte.trimmed(), used), QString(),
                    MessageIcon::Warning);
    settings.Warte = used;
    return true;
}

bool WartenForm::ok() {
    const QString value = limited(Warte1);
    if (value.isEmpty()) {
        const RuntimeError error{
            13, QStringLiteral("Typen unverträglich: \"%1\" ist keine Zahl").arg(Warte1)};
        showRuntimeError(m_prompts, error);
        return false;
    }
    Warte1 = value;
    InterfaceSettings settings = m_state.interface;
    settings.Warte = value;
    RuntimeError error;
    if (!storeInterfaceSettings(m_db, settings, &error)) {
        showRuntimeError(m_prompts, error);
        return false;
    }
    m_state.interface.Warte = value;
    return true;
}

}  // namespace korvat
