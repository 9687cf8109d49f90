#include "station/speedstepchoice.h"

#include "base/interfacesettings.h"

namespace korvat {

QString fixedSpeedSteps(const InterfaceSettings& settings) {
    return settings.Formatfeld == QLatin1String("M") ? QStringLiteral("14") : QString();
}

}  // namespace korvat
