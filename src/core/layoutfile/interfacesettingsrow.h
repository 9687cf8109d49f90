#pragma once

#include "base/interfacesettings.h"
#include "base/runtimeerror.h"

namespace korvat {

class LayoutDatabase;

// Row 1 of `seriell` into the fields; false (with the engine's error) when there is no row.
bool loadInterfaceSettings(LayoutDatabase& db, InterfaceSettings* settings, RuntimeError* error);
// Rewrites row 1 of `seriell` from the fields (adds it to an empty table); the contact rows
// after it stay as they are.
bool storeInterfaceSettings(LayoutDatabase& db, const InterfaceSettings& settings,
                            RuntimeError* error);

}  // namespace korvat
