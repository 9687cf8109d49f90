#include "app/initialstatecommand.h"

#include "base/layoutguard.h"
#include "base/userprompts.h"

namespace korvat {

bool runInitialStateCommand(const AppState& state, UserPrompts& prompts,
                            const std::function<bool()>& Ausgangsz) {
    if (!checkLayoutGuard(state, prompts, QStringLiteral("Ausgangszustand"), LayoutGuard::Full))
        return false;
    if (!prompts.askYesNo(QStringLiteral("Wollen Sie jetzt den Ausgangszustand (Rückstellung) für "
                                         "Weichen, Signale, Gleise ... herstellen?")))
        return false;
    prompts.message(QStringLiteral(
        "nach dem >ok< drücken bitte warten, das Ende der Rückstellung wird angezeigt"));
    // A run that stopped early has told the user how far it came.
    if (Ausgangsz())
        prompts.message(QStringLiteral("Der Ausgangszustand wurden erstellt"));
    return true;
}

}  // namespace korvat
