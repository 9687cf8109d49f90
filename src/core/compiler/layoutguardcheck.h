#pragma once

#include <QString>

#include "app/appstate.h"

namespace korvat {

// A layout counts as loaded when a file is open under a name and the diagram is shown; a new
// layout not yet saved under a name does not.
inline bool passesFullLayoutGuard(const AppState& state) {
    return state.layoutLoaded() && state.diagramVisible && !state.caption().contains(u"neue Datei");
}

inline QString layoutGuardMessage(const QString& name) {
    return QStringLiteral("Bitte erst eine Anlagendatei laden, dann '") + name +
           QStringLiteral("' neu starten!");
}

}  // namespace korvat
