#include "base/interfacesettings.h"

namespace korvat {
QString lineSettingsForRate(const QString& rate) {
    static const char* const rates[] = {"9600", "19200", "38400", "57600", "115200"};
    for (const char* known : rates) {
        if (rate == QLatin1String(known))
            return rate + QStringLiteral(", N, 8, 1");
    }
    return {};
}

void InterfaceSettings::deriveRatenfeld() {
    const QString derived = lineSettingsForRate(Ratenfeld2);
    if (!derived.isEmpty())
        Ratenfeld = derived;
}

}  // namespace korvat
