#pragma once

#include <QString>

namespace korvat {

struct InterfaceSettings;

// The speed steps a locomotive gets whatever the user picks, when the layout's protocol leaves no
// choice: Märklin-Motorola decoders know 14 steps only. Empty when the user chooses.
QString fixedSpeedSteps(const InterfaceSettings& settings);

}  // namespace korvat
