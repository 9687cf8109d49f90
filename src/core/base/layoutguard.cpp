#include "base/layoutguard.h"

#include "base/appstate.h"
#include "base/menuitems.h"
#include "base/modes.h"
#include "base/userprompts.h"

namespace korvat {

bool layoutGuardPasses(const AppState& state, LayoutGuard guard) {
    if (!state.layoutLoaded() || !state.diagramVisible)
        return false;
    if (guard == LayoutGuard::Full && state.caption().contains(QLatin1String("neue Datei")))
        return false;
    return true;
}

QString layoutGuardMessage(const QString& commandName) {
    return QStringLiteral("Bitte erst eine Anlagendatei laden, dann '") + commandName +
           QStringLiteral("' neu starten!");
}

bool checkLayoutGuard(const AppState& state, UserPrompts& prompts, const QString& commandName,
                      LayoutGuard guard) {
    if (layoutGuardPasses(state, guard))
        return true;
    prompts.message(layoutGuardMessage(commandName));
    return false;
}

const QList<GuardedCommand>& guardedCommands() {
    using namespace items;
    using enum LayoutGuard;
    // The commands that are no mode; the modes' guards are in the mode table.
    static const QList<GuardedCommand> commands = [] {
        QList<GuardedCommand> list = {
            {mnuViewGleisbelegung, QStringLiteral("Standardgleisbelegungsanzeige"), Full},
            {mnuViewaktGleisbelegung, QStringLiteral("Gleisbelegungsanzeige"), Full},
            {mnuViewINOUTBelegung, QStringLiteral("IN/OUT-Anzeige"), Full},
            {mnuViewZugdefinition, QStringLiteral("Zuglistenanzeige"), Full},
            {mnuViewFahrstraßen, QStringLiteral("Fahrstraßenanzeige"), Full},
            {mnuViewLokdefinition, QStringLiteral("Loklistenanzeige"), Full},
            {mnuExtrasGüterwagenverteilung, QStringLiteral("Güterwagenverteilung"), Full},
            {mnuExtrasAusgangszutand, QStringLiteral("Ausgangszustand"), Full},
            {mnuEditZugdefinitionbearbeiten, QStringLiteral("Zugdefinition"), Full},
            {mnuViewBildneu, QStringLiteral("Bildneuaufbau"), Full},
            {mnuViewBildzurück, QStringLiteral("Bild zurücksetzen"), Full},
            {mnuViewLoktastenfeld, QStringLiteral("Loktastenfeld"), LoadedAndVisible},
        };
        for (const ModeRow& row : modeTable()) {
            if (row.guarded)
                list.append({row.item, row.guardName, row.guard});
        }
        return list;
    }();
    return commands;
}

const GuardedCommand* guardedCommand(const QString& item) {
    for (const GuardedCommand& command : guardedCommands()) {
        if (command.item == item)
            return &command;
    }
    return nullptr;
}

}  // namespace korvat
