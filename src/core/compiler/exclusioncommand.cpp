#include "compiler/exclusioncommand.h"

#include "base/appstate.h"
#include "base/userprompts.h"
#include "compiler/exclusions.h"
#include "compiler/layoutguardcheck.h"
#include "diagram/diagramlists.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat {

void runExclusionCommand(AppState& state, LayoutDatabase& db, DiagramLists& lists,
                         UserPrompts& prompts, const std::function<void(int)>& progress) {
    // Without a saved layout there is no route table to read.
    if (!passesFullLayoutGuard(state)) {
        prompts.message(layoutGuardMessage(QStringLiteral("Ausschlusserstellung")));
        return;
    }
    if (!prompts.askYesNo(QStringLiteral("Wollen Sie die Ausschlüsse jetzt berechnen?"))) {
        prompts.message(QStringLiteral("Fahrstraßenausschlüsse wurden nicht erstellt"));
        return;
    }
    // The old pairs go only together with the new ones coming in: a failure keeps the table.
    RuntimeError error;
    LayoutTransaction transaction(db);
    if (!transaction.isActive() || !db.clear(tables::Ausschlüsse)) {
        error = db.lastError();
    } else if (FahrstrAusschluß(db, lists, prompts, progress, &error) && transaction.commit()) {
        prompts.message(
            QStringLiteral("Fahrstraßenausschlüsse wurden erstellt, zum Nutzen bitte "
                           "in >Optionen< das Häkchen setzen!"));
        return;
    }
    if (!error.isSet())
        error = db.lastError();
    showRuntimeError(prompts, error);
}

}  // namespace korvat
