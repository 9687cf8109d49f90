#include "station/wiringcheckport.h"

#include "base/interfacesettings.h"
#include "station/commandstation.h"

namespace korvat {

void readyPortForWiringCheck(CommandStation& station, const InterfaceSettings& settings) {
    if (settings.Formatfeld == QLatin1String("D"))
        station.makeReady();
}

}  // namespace korvat
