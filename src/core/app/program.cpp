#include "app/program.h"

#include "base/menuitems.h"

namespace korvat {

Program::Program(UserPrompts& userPrompts, Clock& programClock, SettingsStore& settingsStore)
    : prompts(userPrompts), clock(programClock), settings(settingsStore) {
    clicks.setReceiver(items::mnuEditEditor, [this](int cell) { editor.place(cell); });
    CommandStationSession::mapSimulatorOnFirstStart(settings);
}

void Program::resetForStart() {
    releaseSeconds = 90;
    for (const QString& item : modeMarksClearedAtStart()) state.marks.setChecked(item, false);
    state.marks.setChecked(items::mnuExtrasOtionenAusschlüsse, true);
    state.marks.setChecked(items::mnuViewToolbar, true);
}

}  // namespace korvat
