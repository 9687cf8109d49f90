#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "base/runtimeerror.h"

namespace korvat {

class AppState;
class Grid;
class LayoutDatabase;
class SaveStepObserver;
class UserPrompts;
struct DiagramLists;
struct TemplateLists;

// What the file commands need from the windows. An empty function does nothing (and for
// hasUnsavedPlacements means "nothing unsaved").
struct FileCommandHooks {
    std::function<void()> closeDiagramWindows;           // diagram and palette window closed
    std::function<void()> showDiagramWindow;             // placed at its standard place and shown
    std::function<void()> closeDiagramWindow;            // closed and hidden
    std::function<void()> showPalette;                   // placed (Top 400, Left 12625) and shown
    std::function<void()> closePalette;                  // closed and hidden
    std::function<void(int height)> showSerialSettings;  // window `seriell`, height in twips
    std::function<void()> showTrainDefinition;           // `Zugdefinition` placed and shown
    std::function<void()> prepareTrainDefinition;  // `Zugdefinition` shown, hidden, closed once
    std::function<void()> emptyTrainKeyPanel;      // LoktastenfeldLeeren
    std::function<void()> closeTrainKeyPanelAndThrottle;
    std::function<void()> discardReceivedBytes;  // of the command-station port
    std::function<void()> bringStartDialogToFront;
    std::function<bool()> hasUnsavedPlacements;  // tiles placed since the last save
    std::function<void()> placementsSaved;       // the diagram now matches the file
    std::function<void(int)> progress;           // 0..100 while the exclusions are computed
};

// The file menu (new, open, close, save, save as) and the file work of the start dialog.
// Everything the user is asked or told goes through the prompts; window effects through the hooks.
class FileCommands {
public:
    FileCommands(AppState& state, LayoutDatabase& db, Grid& grid, DiagramLists& lists,
                 TemplateLists& templates, UserPrompts& prompts, FileCommandHooks hooks = {});

    void setHooks(FileCommandHooks hooks) { m_hooks = std::move(hooks); }
    const FileCommandHooks& hooks() const { return m_hooks; }

    void newFile();  // mnuFileNew
    void open();     // mnuFileOpen
    void close();    // mnuFileClose
    void save();     // mnuFileSave
    void saveAs();   // mnuFileSaveAs

    // Start dialog "Neue Anlage erstellen": a new layout in the working copy, editor on.
    // False when the working copy could not be made (the user was told).
    bool startNewLayout();
    // Start dialog "Bestehende Anlage bearbeiten" (editing = true, editor on) or "Bestehende
    // Anlage steuern" (editing = false, palette closed afterwards). True when a layout was loaded
    // and its interface settings read; the track occupancy is the caller's.
    bool startOpenLayout(bool editing);

    // Told of every step of every save these commands run.
    QList<SaveStepObserver*> saveObservers;

private:
    bool fileIsOpen() const;
    bool mayDropUnsavedPlacements();
    bool openProcedure();
    bool probeLayoutFile(const QString& path);
    bool makeWorkingCopy();
    bool loadTemplates();
    bool loadLayoutInterfaceSettings();
    bool savePipeline(RuntimeError* error,
                      const std::function<bool(RuntimeError*)>& alsoWrite = {});
    void saveAsNewFile(const QString& path);
    void saveAsExistingFile(const QString& path);
    struct SavedState {
        QString path;  // Anlagendatei
        QString caption;
        QString file;  // the file the database had open
    };
    void restoreAfterFailedSave(const SavedState& before);
    void offerTrainDefinition(bool remindOfInterface);
    void showError(const RuntimeError& error);
    void closeDiagramAndPalette();
    void showDiagramAndPalette();
    void call(const std::function<void()>& hook) {
        if (hook)
            hook();
    }

    AppState& m_state;
    LayoutDatabase& m_db;
    Grid& m_grid;
    DiagramLists& m_lists;
    TemplateLists& m_templates;
    UserPrompts& m_prompts;
    FileCommandHooks m_hooks;
};

}  // namespace korvat
