#pragma once

#include <QList>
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

// Told of every step of a save just before it runs (a progress display, a test that makes one
// step fail). Refusing a step ends the save there, exactly as a write the file refused would.
class SaveStepObserver {
public:
    virtual ~SaveStepObserver() = default;
    // False stops the save before this step; *error then says why.
    virtual bool stepStarting(SaveStep step, RuntimeError* error) = 0;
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
    // Elements still at their cell with their kind keep the decoder addresses entered for them;
    // off, every output gets its default address.
    bool keepAddresses = true;
    std::function<void(int)> progress;  // 0..100 while the exclusions are computed
    std::function<void()> showPalette;  // the diagram save places and shows the palette
    QList<SaveStepObserver*> observers;
    // Further writes that belong to the same save (the templates of a new file); they run last,
    // inside the same transaction.
    std::function<bool(RuntimeError*)> alsoWrite;
};

// Runs the whole save in one transaction: Gleisbild is emptied and rewritten, the analysis tables
// rebuilt, the interface settings stored. Either every step reaches the file or none does. On
// failure the file, the grid (tiles, labels, numbers), the working lists and the caption are as
// they were before, nothing has claimed success, and *error tells why (the caller shows it).
// The steps' reports ("Das Gleisbild wurde gespeichert", the counts) are shown only once the
// file has taken the save; questions are asked where they arise.
bool runSavePipeline(SavePipelineContext& context, RuntimeError* error);

// The message for a failed save: a compiler refusal speaks for itself, everything else is shown
// as the runtime error it is.
void showSaveError(UserPrompts& prompts, const RuntimeError& error);

}  // namespace korvat
