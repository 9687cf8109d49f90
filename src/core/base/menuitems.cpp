#include "base/menuitems.h"

namespace korvat {

namespace {

MenuEntry menu(const char* name, const QString& caption, const char* parent = "") {
    return {QString::fromUtf8(name), caption, QString::fromUtf8(parent), true, false, {}, false};
}
MenuEntry item(const char* name, const QString& caption, const char* parent,
               const char* shortcut = "") {
    return {QString::fromUtf8(name),     caption, QString::fromUtf8(parent), false, false,
            QString::fromUtf8(shortcut), false};
}
MenuEntry check(const char* name, const QString& caption, const char* parent) {
    return {QString::fromUtf8(name), caption, QString::fromUtf8(parent), false, true, {}, false};
}
MenuEntry separated(MenuEntry entry) {
    entry.separatorBefore = true;
    return entry;
}

QList<MenuEntry> buildEntries() {
    return {
        menu("mnuFile", QStringLiteral("&Datei")),
        item("mnuFileNew", QStringLiteral("&Neue Datei"), "mnuFile", "Ctrl+N"),
        item("mnuFileOpen", QStringLiteral("Datei ö&ffnen"), "mnuFile", "Ctrl+O"),
        item("mnuFileClose", QStringLiteral("Datei s&chließen"), "mnuFile"),
        separated(item("mnuFileSave", QStringLiteral("Datei &speichern"), "mnuFile")),
        item("mnuFileSaveAs", QStringLiteral("Datei speichern &unter ..."), "mnuFile"),
        separated(item("mnuFilePageSetup", QStringLiteral("Seite &einrichten"), "mnuFile")),
        menu("mnuFilePrint", QStringLiteral("&Drucken"), "mnuFile"),
        item("mnuFilePrintGleisbild", QStringLiteral("&Gleisbild drucken"), "mnuFilePrint"),
        item("mnuFilePrintInOut", QStringLiteral("&INOUT - Schnittstellenbelegung drucken"),
             "mnuFilePrint"),
        item("mnuFilePrintStandard", QStringLiteral("&Standardgleisbelegung drucken"),
             "mnuFilePrint"),
        item("mnuFilePrintZüge", QStringLiteral("definierte Züge für die Anlage drucken"),
             "mnuFilePrint"),
        item("mnuFilePrintLok", QStringLiteral("&Lokdefinition drucken"), "mnuFilePrint"),
        // The pages of every print on the screen first, apart from printing them.
        menu("mnuFilePreview", QStringLiteral("Seitena&nsicht"), "mnuFile"),
        item("mnuFilePreviewGleisbild", QStringLiteral("&Gleisbild"), "mnuFilePreview"),
        item("mnuFilePreviewInOut", QStringLiteral("&INOUT - Schnittstellenbelegung"),
             "mnuFilePreview"),
        item("mnuFilePreviewStandard", QStringLiteral("&Standardgleisbelegung"), "mnuFilePreview"),
        item("mnuFilePreviewZüge", QStringLiteral("definierte &Züge für die Anlage"),
             "mnuFilePreview"),
        item("mnuFilePreviewLok", QStringLiteral("&Lokdefinition"), "mnuFilePreview"),
        separated(item("mnuFileExit", QStringLiteral("Programm &beenden"), "mnuFile")),

        menu("mnuEdit", QStringLiteral("&Bearbeiten")),
        check("mnuEditEditor", QStringLiteral("Gleisbild-&Editor bearbeiten"), "mnuEdit"),
        item("mnuEditEditorbeenden", QStringLiteral("Gleisbild-Editor &beenden"), "mnuEdit"),
        separated(check("mnuEditINOUTDefinition", QStringLiteral("IN/OUT-&Definition"), "mnuEdit")),
        separated(check("mnuEditStandardgleisbelegung",
                        QStringLiteral("&Standardgleisbelegung bearbeiten"), "mnuEdit")),
        check("mnuEditaktuelleGleisbelegung", QStringLiteral("Gleisbelegung erstellen/be&arbeiten"),
              "mnuEdit"),
        separated(item("mnuEditZugdefinitionbearbeiten",
                       QStringLiteral("&Zug- und Lokdefinition bearbeiten"), "mnuEdit")),
        item("mnuEditLokdefinitionbearbeiten",
             QStringLiteral("&Zugvorlagen (Zug, Lok, Wagen) bearbeiten"), "mnuEdit"),

        menu("mnuView", QStringLiteral("&Ansicht")),
        item("mnuViewGleisbelegung", QStringLiteral("Standard&gleisbelegung"), "mnuView"),
        item("mnuViewaktGleisbelegung", QStringLiteral("&aktuelle Gleisbelegung"), "mnuView"),
        item("mnuViewZugdefinition", QStringLiteral("&Zugdefinition"), "mnuView"),
        item("mnuViewLokdefinition", QStringLiteral("&Lokdefinition"), "mnuView"),
        check("mnuViewZeit", QStringLiteral("Zei&t"), "mnuView"),
        item("mnuViewFahrstraßen", QStringLiteral("Fahr&straßen"), "mnuView"),
        item("mnuViewINOUTBelegung", QStringLiteral("&IN/OUT-Belegung"), "mnuView"),
        item("mnuViewLoktastenfeld", QStringLiteral("&Loktastenfeld"), "mnuView"),
        separated(item("mnuViewBildneu", QStringLiteral("&Bildneuaufbau"), "mnuView")),
        item("mnuViewBildzurück", QStringLiteral("Bild zu&rücksetzen"), "mnuView"),
        separated(check("mnuViewToolbar", QStringLiteral("Symbol&leiste"), "mnuView")),

        menu("mnuSteuern", QStringLiteral("&Steuern")),
        check("mnuSteuernGleisbelegungsteuern", QStringLiteral("&Gleisbelegung laden"),
              "mnuSteuern"),
        separated(check("mnuSteuernFahrstraßebilden", QStringLiteral("&Fahrstraße bilden"),
                        "mnuSteuern")),
        check("mnuSteuernFahrstraßerücknehmen", QStringLiteral("Fahrstraße zurück&nehmen"),
              "mnuSteuern"),
        check("mnuSteuernFahrstraßeauflösen", QStringLiteral("Fahrstraße auf&lösen"), "mnuSteuern"),
        separated(check("mnuSteuernRangierwegbilden", QStringLiteral("&Rangierfahrweg bilden"),
                        "mnuSteuern")),
        check("mnuSteuernRangierwegauflösen", QStringLiteral("Rangierfahrweg a&uflösen"),
              "mnuSteuern"),
        check("mnuSteuernRangierwegrücknehmen", QStringLiteral("Rangierfahrweg rückne&hmen"),
              "mnuSteuern"),
        separated(item("mnuSteuernNothaltallerSignale",
                       QStringLiteral("Halt aller &Gleisabschnitte"), "mnuSteuern")),
        item("mnuSteuernHaltallerZüge", QStringLiteral("Halt aller &Züge (Nothalt)"), "mnuSteuern"),
        check("mnuSteuernAllesein", QStringLiteral("Alles &ein"), "mnuSteuern"),
        check("mnuSteuernAllesaus", QStringLiteral("&Alles aus (Notaus)"), "mnuSteuern"),

        menu("mnuExtras", QStringLiteral("&Extras")),
        check("mnuExtrasEinzelstellung", QStringLiteral("&Einzelstellung Weichen, Signale, Gleise"),
              "mnuExtras"),
        check("mnuExtrasAutoAufl", QStringLiteral("&automatische Auflösung der Zugfahrstr"),
              "mnuExtras"),
        separated(item("mnuExtrasModellzeit", QStringLiteral("&Modellzeit"), "mnuExtras")),
        item("mnuExtrasSound", QStringLiteral("&Bahn-Sound"), "mnuExtras"),
        item("mnuExtrasGüterwagenverteilung", QStringLiteral("&Güterwagen-Verteilung"),
             "mnuExtras"),
        separated(
            item("mnuExtrasAusschlüsse", QStringLiteral("&Ausschlüsse erstellen"), "mnuExtras")),
        item("mnuExtrasAusgangszutand", QStringLiteral("Ausgangs&zustand Weichen, Signale ..."),
             "mnuExtras"),
        separated(menu("mnuExtrasOptions", QStringLiteral("&Optionen"), "mnuExtras")),
        item("mnuExtrasOptionenSeriell",
             QStringLiteral("&Serielle Schnittstelle und Digitalnorm auswählen"),
             "mnuExtrasOptions"),
        item("mnuExtrasOptionenZeit", QStringLiteral("Fahrstraßenauflöse-&Zeit verändern"),
             "mnuExtrasOptions"),
        item("mnuExtrasOptionenWarten", QStringLiteral("&Wartezeiten des PC Interface verändern"),
             "mnuExtrasOptions"),
        item("mnuExtrasOptionenWiThrottle",
             QStringLiteral("&WiThrottle-Server (Handy-Fahrregler)..."), "mnuExtrasOptions"),
        check("mnuExtrasOtionenAusschlüsse",
              QStringLiteral("Fahrstr &Ausschlüsse im Editor berechnen"), "mnuExtrasOptions"),
        check("mnuExtrasOptionenDrehscheibendef",
              QStringLiteral("Definition der Gleise zur Drehscheibe"), "mnuExtrasOptions"),
        check("mnuExtrasOptionenAutodef",
              QStringLiteral("Definition der Kontakte für die AUTO Auflösung"), "mnuExtrasOptions"),
        // An addition of this program: every frame on either port.
        item("mnuExtrasZentraleMonitor", QStringLiteral("Zentrale-Monitor"), "mnuExtras"),

        menu("mnuWindow", QStringLiteral("&Fenster")),
        item("mnuWindowTileVertical", QStringLiteral("&Nebeneinander"), "mnuWindow"),

        menu("mnuHelp", QStringLiteral("&Hilfe")),
        // An addition of this program: the way from the demo railway to a train on a route.
        item("mnuHelpErsteSchritte", QStringLiteral("&Erste Schritte"), "mnuHelp"),
        item("mnuHelpContents", QStringLiteral("Hilfe &Info"), "mnuHelp"),
        item("mnuHelpAbout", QStringLiteral("&Programm-Info"), "mnuHelp"),
    };
}

}  // namespace

const QList<MenuEntry>& menuEntries() {
    static const QList<MenuEntry> entries = buildEntries();
    return entries;
}

const MenuEntry* menuEntry(const QString& name) {
    for (const MenuEntry& entry : menuEntries()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

}  // namespace korvat
