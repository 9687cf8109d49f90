#include "app/toolbarkeys.h"

#include "base/menuitems.h"

namespace korvat {

const QList<ToolbarButton>& toolbarButtons() {
    using namespace items;
    static const QList<ToolbarButton> buttons = {
        {QStringLiteral("Neu"), QStringLiteral("neue Datei "), mnuFileNew},
        {QStringLiteral("Öffnen"), QStringLiteral("Datei öffnen"), mnuFileOpen},
        {QStringLiteral("Speichern"), QStringLiteral("Datei speichern"), mnuFileSave},
        {QStringLiteral("Drucken"), QString(), mnuFilePrintGleisbild},
        {QStringLiteral("Editor"), QStringLiteral("Gleisbid-Editor bearbeiten"), mnuEditEditor},
        {QStringLiteral("Beenden"), QStringLiteral("Gleisbild-Editor beenden"),
         mnuEditEditorbeenden},
        {QStringLiteral("Gleisbelegung"), QStringLiteral("Gleisbelegung erstellen/bearbeiten"),
         mnuEditaktuelleGleisbelegung},
        {QStringLiteral("Standardgleisbelegung"),
         QStringLiteral("Standardgleisbelegung bearbeiten"), mnuEditStandardgleisbelegung},
        {QStringLiteral("Zugdefinition"), QStringLiteral("Zug-/Lokdefinition bearbeiten"),
         mnuEditZugdefinitionbearbeiten},
        {QStringLiteral("Lokdefinition"), QStringLiteral("Zugvorlage bearbeiten"),
         mnuEditLokdefinitionbearbeiten},
        {QStringLiteral("INOUTDef"), QStringLiteral("INOUT - Definition bearbeiten"),
         mnuEditINOUTDefinition},
        {QStringLiteral("AnzStandGleisbel"), QStringLiteral("Standardgleisbelegung anzeigen"),
         mnuViewGleisbelegung},
        {QStringLiteral("Zeitanzeige"), QString(), mnuViewZeit},
        {QStringLiteral("Anfangsgleisbelegung"), QStringLiteral("Gleisbelegung laden"),
         mnuSteuernGleisbelegungsteuern},
        {QStringLiteral("FahrstrBilden"), QStringLiteral("Fahrstraße bilden"),
         mnuSteuernFahrstraßebilden},
        {QStringLiteral("FahrstrAuflösen"), QStringLiteral("Fahrstraße auflösen"),
         mnuSteuernFahrstraßeauflösen},
        {QStringLiteral("FahrstrRücknehmen"), QStringLiteral("Fahrstraße rücknehmen"),
         mnuSteuernFahrstraßerücknehmen},
        {QStringLiteral("RawegBilden"), QStringLiteral("Rangierweg bilden"),
         mnuSteuernRangierwegbilden},
        {QStringLiteral("RawegAuflösen"), QStringLiteral("Rangierweg auflösen"),
         mnuSteuernRangierwegauflösen},
        {QStringLiteral("RawegRücknehmen"), QStringLiteral("Rangierweg rücknehmen"),
         mnuSteuernRangierwegrücknehmen},
        {QStringLiteral("NothaltSig"), QStringLiteral("Halt aller Gleisabschnitte"),
         mnuSteuernNothaltallerSignale},
        {QStringLiteral("HaltZug"), QStringLiteral("Halt aller Züge (Nothalt)"),
         mnuSteuernHaltallerZüge},
        {QStringLiteral("Allesaus"), QStringLiteral("Alles aus (Notaus)"), mnuSteuernAllesaus},
        {QStringLiteral("Allesein"), QStringLiteral("Alles einschalten"), mnuSteuernAllesein},
        {QStringLiteral("Einzelstellung"), QStringLiteral("Einzelstellung Element"),
         mnuExtrasEinzelstellung},
        {QStringLiteral("AutoAuflösung"), QStringLiteral("Automatische Fahrstraßenauflösung"),
         mnuExtrasAutoAufl},
        {QStringLiteral("Modellzeit"), QStringLiteral("Modellzeit einstellen"),
         mnuExtrasModellzeit},
        {QStringLiteral("BahnSound"), QStringLiteral("Eisenbahn-Klänge"), mnuExtrasSound},
        // The help button shows the same message as the help menu item.
        {QStringLiteral("Direkthilfe"), QStringLiteral("Hilfe aufrufen"), mnuHelpContents},
    };
    return buttons;
}

QString itemForToolbarKey(const QString& key) {
    for (const ToolbarButton& button : toolbarButtons()) {
        if (button.key == key)
            return button.item;
    }
    return {};
}

}  // namespace korvat
