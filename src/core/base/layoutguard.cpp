#include "base/layoutguard.h"

#include "base/appstate.h"
#include "base/menuitems.h"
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
    static const QList<GuardedCommand> commands = {
        {mnuViewGleisbelegung, QStringLiteral("Standardgleisbelegungsanzeige"), Full},
        {mnuViewaktGleisbelegung, QStringLiteral("Gleisbelegungsanzeige"), Full},
        {mnuViewINOUTBelegung, QStringLiteral("IN/OUT-Anzeige"), Full},
        {mnuViewZugdefinition, QStringLiteral("Zuglistenanzeige"), Full},
        {mnuViewFahrstraßen, QStringLiteral("Fahrstraßenanzeige"), Full},
        {mnuViewLokdefinition, QStringLiteral("Loklistenanzeige"), Full},
        {mnuExtrasGüterwagenverteilung, QStringLiteral("Güterwagenverteilung"), Full},
        {mnuExtrasAusgangszutand, QStringLiteral("Ausgangszustand"), Full},
        {mnuEditZugdefinitionbearbeiten, QStringLiteral("Zugdefinition"), Full},
        {mnuEditStandardgleisbelegung, QStringLiteral("Standardgleisbelegung"), Full},
        {mnuEditaktuelleGleisbelegung, QStringLiteral("Gleisbelegung"), Full},
        {mnuViewBildneu, QStringLiteral("Bildneuaufbau"), Full},
        {mnuViewBildzurück, QStringLiteral("Bild zurücksetzen"), Full},
        {mnuExtrasEinzelstellung, QStringLiteral("Einzelstellung"), LoadedAndVisible},
        {mnuEditINOUTDefinition, QStringLiteral("INOUT - Definition"), LoadedAndVisible},
        {mnuSteuernFahrstraßebilden, QStringLiteral("Fahrstraßenbildung"), LoadedAndVisible},
        {mnuSteuernRangierwegbilden, QStringLiteral("Rangierwegbildung"), LoadedAndVisible},
        {mnuSteuernFahrstraßerücknehmen, QStringLiteral("Fahrstraßenrücknahme"), LoadedAndVisible},
        {mnuSteuernFahrstraßeauflösen, QStringLiteral("Fahrstraßenauflösung"), LoadedAndVisible},
        {mnuSteuernRangierwegrücknehmen, QStringLiteral("Rangierwegrücknahme"), LoadedAndVisible},
        {mnuSteuernRangierwegauflösen, QStringLiteral("Rangierwegauflösung"), LoadedAndVisible},
        {mnuExtrasOptionenDrehscheibendef, QStringLiteral("Definition der Drehscheibengleise"),
         LoadedAndVisible},
        {mnuExtrasOptionenAutodef, QStringLiteral("Definition der Auflösekontakte"),
         LoadedAndVisible},
        {mnuSteuernGleisbelegungsteuern, QStringLiteral("Gleisbelegung"), LoadedAndVisible},
    };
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
