#include "driving/withrottlepower.h"

#include "driving/withrottleoptionsform.h"
#include "driving/withrottleserver.h"
#include "station/layoutpower.h"

namespace korvat {

void connectTrackPower(WiThrottleServer& server, LayoutPower& power, SettingsStore& settings) {
    server.setTrackPower(
        {[&power]() -> std::optional<bool> {
             // Ausfeld stays empty until power was switched once.
             const QString Ausfeld = power.Ausfeld();
             if (Ausfeld == QLatin1String("an"))
                 return true;
             if (Ausfeld == QLatin1String("aus"))
                 return false;
             return std::nullopt;
         },
         [&power](bool on) { on ? power.allesEin() : power.allesAus(); },
         [&settings] { return WiThrottleOptionsForm::phonesSwitchPower(settings); }});
    QObject::connect(&power, &LayoutPower::powerStateChanged, &server,
                     &WiThrottleServer::trackPowerChanged);
}

}  // namespace korvat
