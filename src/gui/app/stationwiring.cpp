#include "app/stationwiring.h"

#include "app/program.h"
#include "station/portmapping.h"

namespace korvat {

namespace {
// Without hardware the program must still work: a user who never chose a device gets the
// built-in simulator on the default ports of a new layout (command station 1, contacts 5).
void mapSimulatorOnFirstStart(SettingsStore& store) {
    PortMapping mapping(store);
    for (int port = 1; port <= 9; ++port) {
        if (!mapping.value(port).isEmpty())
            return;
    }
    mapping.setValue(1, QStringLiteral("Simulator"));
    mapping.setValue(5, QStringLiteral("Simulator"));
}
}  // namespace

StationWiring::StationWiring(Program& program)
    : xmComm1(1, program.settings, &simulator, &monitor),
      xmComm5(5, program.settings, &simulator, &monitor),
      link(program.state, xmComm1, program.clock, program.prompts) {
    mapSimulatorOnFirstStart(program.settings);
}

}  // namespace korvat
