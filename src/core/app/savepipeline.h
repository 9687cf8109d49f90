#pragma once

#include <QString>
#include <functional>

#include "base/runtimeerror.h"

namespace korvat {

class AppState;
class Grid;
class LayoutDatabase;
class UserPrompts;
struct DiagramLists;

// The steps of a save, in the order they run.
enum class SaveStep {
    ClearRegistry = 1,  // set-route registry emptied
    SaveDiagram,        // Gleisbild written and numbered
    Caption,            // caption shows the file
    Routes,             // Fahrstr rebuilt
    Sections,           // sections and sidings marked in Gleisbild
    ClearExclusions,    // Ausschlüsse emptied
    Exclusions,         // Ausschlüsse computed (only with the option checked)
    Outputs,            // IN_OUT rebuilt
    InterfaceSettings,  // row 1 of seriell rewritten
};

struct SavePipelineContext {
    SavePipelineContext(LayoutDatabase& database, Grid& diagram, DiagramLists& diagramLists,
                        AppState& appState, UserPrompts& userPrompts)
        : db(database), grid(diagram), lists(diagramLists), state(appState), prompts(userPrompts) {}

    LayoutDatabase& db;
    Grid& grid;
    DiagramLists& lists;
    AppState& state;
    UserPrompts& prompts;
    bool computeExclusions = true;  // the mark mnuExtrasOtionenAusschlüsse
    QString formatLetter = QStringLiteral("D");
    std::function<void(int)> progress;         // 0..100 while the exclusions are computed
    std::function<void()> showPalette;         // the diagram save places and shows the palette
    std::function<void(SaveStep)> beforeStep;  // observes the steps (tests, progress display)
    // Test hook: the save fails just before this step, as a refused write would.
    int failBeforeStep = 0;
};

// Runs the whole save in one transaction: Gleisbild is emptied and rewritten, the analysis tables
// rebuilt, the interface settings stored. Either every step reaches the file or none does; on
// failure the file is as it was before and *error tells why (the caller shows it).
bool runSavePipeline(SavePipelineContext& context, RuntimeError* error);

// The message for a failed save: a compiler refusal speaks for itself, everything else is shown
// as the runtime error it is.
void showSaveError(UserPrompts& prompts, const RuntimeError& error);

}  // namespace korvat
