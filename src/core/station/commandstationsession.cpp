#include "station/commandstationsession.h"

#include "station/portmapping.h"

namespace korvat {

CommandStationSession::CommandStationSession(AppState& state, SettingsStore& portMapping,
                                             Clock& clock, UserPrompts& prompts)
    : xmComm1(1, portMapping, &simulator, &monitor),
      xmComm5(5, portMapping, &simulator, &monitor),
      link(state, xmComm1, clock, prompts) {}

void CommandStationSession::mapSimulatorOnFirstStart(SettingsStore& portMapping) {
    PortMapping mapping(portMapping);
    for (int port = kFirstPortNumber; port <= kLastPortNumber; ++port) {
        if (!mapping.value(port).isEmpty())
            return;
    }
    mapping.setValue(1, QStringLiteral("Simulator"));
    mapping.setValue(5, QStringLiteral("Simulator"));
}

void CommandStationSession::discardReceivedBytes() {
    if (xmComm1.isOpen())
        link.discardReceived();
}

}  // namespace korvat
