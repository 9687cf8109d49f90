#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace korvat {

// Names of the menu items the program's own code refers to. They double as the objectNames of the
// menu actions and as the keys of the check marks (MenuMarks).
namespace items {
inline const QString mnuEdit = QStringLiteral("mnuEdit");
inline const QString mnuExtras = QStringLiteral("mnuExtras");
inline const QString mnuWindow = QStringLiteral("mnuWindow");
inline const QString mnuFileNew = QStringLiteral("mnuFileNew");
inline const QString mnuFileOpen = QStringLiteral("mnuFileOpen");
inline const QString mnuFileClose = QStringLiteral("mnuFileClose");
inline const QString mnuFileSave = QStringLiteral("mnuFileSave");
inline const QString mnuFileSaveAs = QStringLiteral("mnuFileSaveAs");
inline const QString mnuFilePrintGleisbild = QStringLiteral("mnuFilePrintGleisbild");
inline const QString mnuFilePageSetup = QStringLiteral("mnuFilePageSetup");
inline const QString mnuFilePrintInOut = QStringLiteral("mnuFilePrintInOut");
inline const QString mnuFilePrintStandard = QStringLiteral("mnuFilePrintStandard");
inline const QString mnuFilePrintZüge = QStringLiteral("mnuFilePrintZüge");
inline const QString mnuFilePrintLok = QStringLiteral("mnuFilePrintLok");
inline const QString mnuFilePreview = QStringLiteral("mnuFilePreview");
inline const QString mnuFilePreviewGleisbild = QStringLiteral("mnuFilePreviewGleisbild");
inline const QString mnuFilePreviewInOut = QStringLiteral("mnuFilePreviewInOut");
inline const QString mnuFilePreviewStandard = QStringLiteral("mnuFilePreviewStandard");
inline const QString mnuFilePreviewZüge = QStringLiteral("mnuFilePreviewZüge");
inline const QString mnuFilePreviewLok = QStringLiteral("mnuFilePreviewLok");
inline const QString mnuFileExit = QStringLiteral("mnuFileExit");
inline const QString mnuEditEditor = QStringLiteral("mnuEditEditor");
inline const QString mnuEditEditorbeenden = QStringLiteral("mnuEditEditorbeenden");
inline const QString mnuEditINOUTDefinition = QStringLiteral("mnuEditINOUTDefinition");
inline const QString mnuEditStandardgleisbelegung = QStringLiteral("mnuEditStandardgleisbelegung");
inline const QString mnuEditaktuelleGleisbelegung = QStringLiteral("mnuEditaktuelleGleisbelegung");
inline const QString mnuEditZugdefinitionbearbeiten =
    QStringLiteral("mnuEditZugdefinitionbearbeiten");
inline const QString mnuEditLokdefinitionbearbeiten =
    QStringLiteral("mnuEditLokdefinitionbearbeiten");
inline const QString mnuViewGleisbelegung = QStringLiteral("mnuViewGleisbelegung");
inline const QString mnuViewaktGleisbelegung = QStringLiteral("mnuViewaktGleisbelegung");
inline const QString mnuViewZugdefinition = QStringLiteral("mnuViewZugdefinition");
inline const QString mnuViewLokdefinition = QStringLiteral("mnuViewLokdefinition");
inline const QString mnuViewZeit = QStringLiteral("mnuViewZeit");
inline const QString mnuViewFahrstraßen = QStringLiteral("mnuViewFahrstraßen");
inline const QString mnuViewINOUTBelegung = QStringLiteral("mnuViewINOUTBelegung");
inline const QString mnuViewBildneu = QStringLiteral("mnuViewBildneu");
inline const QString mnuViewBildzurück = QStringLiteral("mnuViewBildzurück");
inline const QString mnuViewToolbar = QStringLiteral("mnuViewToolbar");
// Not in the classic menu: brings back the train key panel that an emergency closed.
inline const QString mnuViewLoktastenfeld = QStringLiteral("mnuViewLoktastenfeld");
inline const QString mnuSteuernGleisbelegungsteuern =
    QStringLiteral("mnuSteuernGleisbelegungsteuern");
inline const QString mnuSteuernFahrstraßebilden = QStringLiteral("mnuSteuernFahrstraßebilden");
inline const QString mnuSteuernFahrstraßerücknehmen =
    QStringLiteral("mnuSteuernFahrstraßerücknehmen");
inline const QString mnuSteuernFahrstraßeauflösen = QStringLiteral("mnuSteuernFahrstraßeauflösen");
inline const QString mnuSteuernRangierwegbilden = QStringLiteral("mnuSteuernRangierwegbilden");
inline const QString mnuSteuernRangierwegauflösen = QStringLiteral("mnuSteuernRangierwegauflösen");
inline const QString mnuSteuernRangierwegrücknehmen =
    QStringLiteral("mnuSteuernRangierwegrücknehmen");
inline const QString mnuSteuernNothaltallerSignale =
    QStringLiteral("mnuSteuernNothaltallerSignale");
inline const QString mnuSteuernHaltallerZüge = QStringLiteral("mnuSteuernHaltallerZüge");
inline const QString mnuSteuernAllesein = QStringLiteral("mnuSteuernAllesein");
inline const QString mnuSteuernAllesaus = QStringLiteral("mnuSteuernAllesaus");
inline const QString mnuExtrasEinzelstellung = QStringLiteral("mnuExtrasEinzelstellung");
inline const QString mnuExtrasAutoAufl = QStringLiteral("mnuExtrasAutoAufl");
inline const QString mnuExtrasModellzeit = QStringLiteral("mnuExtrasModellzeit");
inline const QString mnuExtrasSound = QStringLiteral("mnuExtrasSound");
inline const QString mnuExtrasGüterwagenverteilung =
    QStringLiteral("mnuExtrasGüterwagenverteilung");
inline const QString mnuExtrasAusschlüsse = QStringLiteral("mnuExtrasAusschlüsse");
inline const QString mnuExtrasAusgangszutand = QStringLiteral("mnuExtrasAusgangszutand");
inline const QString mnuExtrasOptionenSeriell = QStringLiteral("mnuExtrasOptionenSeriell");
inline const QString mnuExtrasOptionenZeit = QStringLiteral("mnuExtrasOptionenZeit");
inline const QString mnuExtrasOptionenWarten = QStringLiteral("mnuExtrasOptionenWarten");
inline const QString mnuExtrasOptionenWiThrottle = QStringLiteral("mnuExtrasOptionenWiThrottle");
inline const QString mnuExtrasOtionenAusschlüsse = QStringLiteral("mnuExtrasOtionenAusschlüsse");
inline const QString mnuExtrasOptionenDrehscheibendef =
    QStringLiteral("mnuExtrasOptionenDrehscheibendef");
inline const QString mnuExtrasOptionenAutodef = QStringLiteral("mnuExtrasOptionenAutodef");
inline const QString mnuWindowTileVertical = QStringLiteral("mnuWindowTileVertical");
inline const QString mnuHelpContents = QStringLiteral("mnuHelpContents");
inline const QString mnuHelpAbout = QStringLiteral("mnuHelpAbout");
// Not in the classic menu: the protocol monitor of this program.
inline const QString mnuExtrasZentraleMonitor = QStringLiteral("mnuExtrasZentraleMonitor");
}  // namespace items

// One entry of the menu bar: a menu (isMenu) or an item, listed in display order, each after the
// menu it belongs to.
struct MenuEntry {
    QString name;  // objectName of the menu or action
    QString caption;
    QString parent;  // name of the menu holding it; empty for the menus of the menu bar
    bool isMenu = false;
    bool checkable = false;
    QString shortcut;  // portable key text ("Ctrl+N"), empty for none
    bool separatorBefore = false;
};

// The whole menu bar of the main window.
const QList<MenuEntry>& menuEntries();
const MenuEntry* menuEntry(const QString& name);

}  // namespace korvat
