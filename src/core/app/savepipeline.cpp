#include "app/savepipeline.h"
#include "layoutfile/interfacesettingsrow.h"

#include "base/appstate.h"
#include "base/userprompts.h"
#include "compiler/exclusions.h"
#include "compiler/outputtable.h"
#include "compiler/routefinder.h"
#include "compiler/sectionanalysis.h"
#include "diagram/diagramlists.h"
#include "diagram/diagramsaver.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat {

namespace {

bool runSteps(SavePipelineContext& c, RuntimeError* error) {
    auto reached = [&](SaveStep step) {
        if (c.beforeStep)
            c.beforeStep(step);
        if (c.failBeforeStep == static_cast<int>(step)) {
            *error = {errors::kDatabaseFailure,
                      QStringLiteral("Speichern vor Schritt %1 abgebrochen.")
                          .arg(static_cast<int>(step))};
            return false;
        }
        return true;
    };
    auto dbFailed = [&] {
        *error = c.db.lastError();
        return false;
    };

    if (!c.db.clear(tables::Gleisbild))
        return dbFailed();
    if (!reached(SaveStep::ClearRegistry))
        return false;
    c.lists.clearSetRoutes();

    if (!reached(SaveStep::SaveDiagram))
        return false;
    if (c.showPalette)
        c.showPalette();
    if (!GleisbildSpeichen(c.grid, c.db, c.prompts, error))
        return false;

    if (!reached(SaveStep::Caption))
        return false;
    c.state.setCaptionSuffix(QStringLiteral(" - ") + c.state.Anlagendatei);

    if (!reached(SaveStep::Routes) || !Zugfahrstraßen(c.grid, c.db, c.lists, c.prompts, error))
        return false;
    if (!reached(SaveStep::Sections) || !GleisbildBelegung(c.grid, c.db, c.lists, c.prompts, error))
        return false;

    if (!reached(SaveStep::ClearExclusions))
        return false;
    if (!c.db.clear(tables::Ausschlüsse))
        return dbFailed();
    if (c.computeExclusions) {
        if (!reached(SaveStep::Exclusions) ||
            !FahrstrAusschluß(c.db, c.lists, c.prompts, c.progress, error))
            return false;
    }

    if (!reached(SaveStep::Outputs) || !IN_OUT_Erstell(c.db, c.formatLetter, c.prompts, error))
        return false;

    if (!reached(SaveStep::InterfaceSettings))
        return false;
    return storeInterfaceSettings(c.db, c.state.interface, error);
}

}  // namespace

bool runSavePipeline(SavePipelineContext& context, RuntimeError* error) {
    RuntimeError failure;
    LayoutTransaction transaction(context.db);
    bool ok = transaction.isActive();
    if (!ok)
        failure = context.db.lastError();
    else
        ok = runSteps(context, &failure) && transaction.commit();
    if (!ok) {
        if (!failure.isSet())
            failure = context.db.lastError();
        if (!failure.isSet())
            failure = {errors::kDatabaseFailure,
                       QStringLiteral("Die Anlagendatei konnte nicht gespeichert werden.")};
        if (error)
            *error = failure;
    }
    return ok;
}

void showSaveError(UserPrompts& prompts, const RuntimeError& error) {
    if (error.number == errors::kCompilerLimit)
        prompts.message(error.description, {}, MessageIcon::Warning);
    else
        showRuntimeError(prompts, error);
}

}  // namespace korvat
