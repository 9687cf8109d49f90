#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "base/runtimeerror.h"

namespace korvat {

class AppState;
class DiagramEditor;
class MainWindowView;
class Grid;
class LayoutDatabase;
class SaveStepObserver;
class UserPrompts;
struct DiagramLists;
struct TemplateLists;
class CommandStationSession;

// The file menu (new, open, close, save, save as) and the file work of the start dialog.
// Everything the user is asked or told goes through the prompts; what the windows do, through the
// main window's view, without which no command runs.
class FileCommands {
public:
    FileCommands(AppState& state, LayoutDatabase& db, Grid& grid, DiagramLists& lists,
                 TemplateLists& templates, DiagramEditor& editor, CommandStationSession& station,
                 UserPrompts& prompts);

    void attachView(MainWindowView* view) { m_view = view; }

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

    // False when the diagram holds placements since the last save and the user keeps them; the
    // question's default answer keeps them.
    bool mayDropUnsavedPlacements();

    // Told of every step of every save these commands run.
    QList<SaveStepObserver*> saveObservers;
    // Runs whenever these commands empty the train key panel.
    std::function<void()> panelEmptied;

private:
    // Throws std::logic_error while no view is attached: a command half run against missing
    // windows would leave the program between two layouts.
    MainWindowView& view();
    bool fileIsOpen() const;
    void startFromEmptyDiagram();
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
    void emptyTrainKeyPanel();
    void closeDiagramAndPalette();
    void showDiagramAndPalette();

    AppState& m_state;
    LayoutDatabase& m_db;
    Grid& m_grid;
    DiagramLists& m_lists;
    TemplateLists& m_templates;
    DiagramEditor& m_editor;
    CommandStationSession& m_station;
    UserPrompts& m_prompts;
    MainWindowView* m_view = nullptr;
};

}  // namespace korvat
