#include "app/filecommands.h"

#include "layoutfile/interfacesettingsrow.h"
#include "station/commandstationsession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "app/mainwindowview.h"
#include "app/savepipeline.h"
#include "app/windowplacement.h"
#include "base/appstate.h"
#include "base/filebeside.h"
#include "base/menuitems.h"
#include "base/userprompts.h"
#include "diagram/diagrameditor.h"
#include "diagram/diagramlists.h"
#include "diagram/grid.h"
#include "diagram/tileloading.h"
#include "layoutfile/installeddata.h"
#include "layoutfile/layoutdatabase.h"
#include "station/wartenform.h"
#include "trains/templatelists.h"

namespace korvat {

namespace {
const QString kOpenFilter = QStringLiteral("Anlagendateien (*.MDB)|*.MDB");
const QString kSaveFilter = QStringLiteral("Projektdateien (*.MDB)|*.MDB");
const QString kAskTrains =
    QStringLiteral("Wollen Sie Modellzüge für Ihre Modellbahn definieren bzw. bearbeiten?");
}  // namespace

FileCommands::FileCommands(AppState& state, LayoutDatabase& db, Grid& grid, DiagramLists& lists,
                           TemplateLists& templates, DiagramEditor& editor,
                           CommandStationSession& station, UserPrompts& prompts)
    : m_state(state),
      m_db(db),
      m_grid(grid),
      m_lists(lists),
      m_templates(templates),
      m_editor(editor),
      m_station(station),
      m_prompts(prompts) {}

MainWindowView& FileCommands::view() {
    if (!m_view)
        throw std::logic_error("file command run without the main window's view attached");
    return *m_view;
}

// The caption tells whether something can be saved. A path whose name is not upper-case ".MDB"
// is just as much an open file, so the caption naming Anlagendatei counts too.
bool FileCommands::fileIsOpen() const {
    const QString caption = m_state.caption();
    return caption.contains(u"neue Datei") || caption.contains(u".MDB") ||
           (m_state.layoutLoaded() &&
            caption == AppState::kTitle + QStringLiteral(" - ") + m_state.Anlagendatei);
}

bool FileCommands::mayDropUnsavedPlacements() {
    if (!m_editor.hasUnsavedPlacements())
        return true;
    return m_prompts.askYesNo(
        QStringLiteral("Das Gleisbild wurde seit dem letzten Speichern verändert. Wollen Sie die "
                       "Änderungen verwerfen?"),
        {}, Answer::No);
}

// Whatever the next layout is, nothing of the previous one may stay behind: loading only writes
// the cells a file holds, and a set route of another layout names routes this one lacks. The
// undo history of the old diagram goes with it.
void FileCommands::startFromEmptyDiagram() {
    m_grid.clear();
    m_lists = DiagramLists{};
    m_editor.markSaved();
}

void FileCommands::showError(const RuntimeError& error) {
    showSaveError(m_prompts, error);
}

// LoktastenfeldLeeren: the panel window and the panel's state both let go of the trains.
void FileCommands::emptyTrainKeyPanel() {
    view().emptyTrainKeyPanel();
    if (panelEmptied)
        panelEmptied();
}

void FileCommands::closeDiagramAndPalette() {
    startFromEmptyDiagram();
    m_state.diagramVisible = false;
    view().hideDiagram();
    view().closePalette();
}

void FileCommands::showDiagramAndPalette() {
    m_state.diagramVisible = true;
    view().showDiagram();
    view().showPalette();
}

// A new layout is edited in a fresh copy of the installed template, never in the template.
bool FileCommands::makeWorkingCopy() {
    m_db.close();
    RuntimeError error;
    if (!installed::makeWorkingCopy(&error) || !m_db.open(installed::workingCopyPath())) {
        if (!error.isSet())
            error = m_db.lastError();
        showError(error);
        return false;
    }
    return true;
}

bool FileCommands::loadTemplates() {
    RuntimeError error;
    if (!m_templates.load(m_db, &error)) {
        showError(error);
        return false;
    }
    return true;
}

bool FileCommands::loadLayoutInterfaceSettings() {
    RuntimeError error;
    if (!loadInterfaceSettings(m_db, &m_state.interface, &error)) {
        showError(error);
        return false;
    }
    WartenForm::limitLoaded(m_state.interface, m_prompts);
    return true;
}

// A file that is no layout file must not cost the user the layout in hand: it is tried on its
// own connection first, and refused with a message naming it.
bool FileCommands::probeLayoutFile(const QString& path) {
    LayoutDatabase probe;
    if (probe.open(path))
        return true;
    m_prompts.message(probe.lastError().description, {}, MessageIcon::Warning);
    return false;
}

void FileCommands::newFile() {
    view();  // refuses before anything is changed
    if (!mayDropUnsavedPlacements())
        return;
    m_station.discardReceivedBytes();
    m_state.marks.setChecked(items::mnuEditEditor, true);
    closeDiagramAndPalette();
    m_state.setCaptionSuffix({});
    m_state.Anlagendatei = QStringLiteral(" ");
    showDiagramAndPalette();
    emptyTrainKeyPanel();
    m_state.setCaptionSuffix(QStringLiteral(" - neue Datei"));
    if (!makeWorkingCopy())
        return;
    InterfaceSettings& in = m_state.interface;
    in.comfeld = QStringLiteral("1");
    in.Formatfeld = QStringLiteral("D");
    in.Ratenfeld2 = QStringLiteral("19200");
    in.USBfeld = QStringLiteral("0");
    view().showSerialSettings(int(placements::seriellForNewFile.height));
    loadTemplates();
}

bool FileCommands::startNewLayout() {
    view();  // refuses before anything is changed
    if (!mayDropUnsavedPlacements())
        return false;
    startFromEmptyDiagram();
    m_state.marks.setChecked(items::mnuEditEditor, true);
    showDiagramAndPalette();
    emptyTrainKeyPanel();
    m_state.Anlagendatei = QStringLiteral(" ");
    m_state.setCaptionSuffix(QStringLiteral(" - neue Datei"));
    if (!makeWorkingCopy())
        return false;
    view().bringStartDialogToFront();
    if (!loadLayoutInterfaceSettings())
        return false;
    view().showSerialSettings(int(placements::seriellForNewLayout.height));
    return loadTemplates();
}

bool FileCommands::openProcedure() {
    const QString path = m_prompts.openFileName(QStringLiteral("Öffnen"), kOpenFilter);
    if (path.isEmpty() || !probeLayoutFile(path))
        return false;
    startFromEmptyDiagram();
    m_state.Anlagendatei = path;
    if (!m_db.open(path)) {
        showError(m_db.lastError());
        return false;
    }
    showDiagramAndPalette();
    emptyTrainKeyPanel();
    if (!loadTiles(m_grid, m_db)) {
        showError(m_db.lastError());
        return false;
    }
    m_state.setCaptionSuffix(QStringLiteral(" - ") + m_state.Anlagendatei);
    view().prepareTrainDefinition();
    return loadTemplates();
}

bool FileCommands::startOpenLayout(bool editing) {
    view();  // refuses before anything is changed
    if (!mayDropUnsavedPlacements())
        return false;
    if (editing)
        m_state.marks.setChecked(items::mnuEditEditor, true);
    m_state.diagramVisible = true;
    view().showDiagram();
    openProcedure();
    bool loaded = false;
    if (m_state.layoutLoaded() && m_state.diagramVisible)
        loaded = loadLayoutInterfaceSettings();
    if (!editing)
        view().closePalette();
    return loaded;
}

void FileCommands::open() {
    view();  // refuses before anything is changed
    if (!mayDropUnsavedPlacements())
        return;
    m_state.marks.setChecked(items::mnuEditEditor, true);
    closeDiagramAndPalette();
    m_state.setCaptionSuffix({});
    m_state.Anlagendatei = QStringLiteral(" ");
    m_station.discardReceivedBytes();
    if (!openProcedure())
        return;
    loadLayoutInterfaceSettings();
}

void FileCommands::close() {
    view();  // refuses before anything is changed
    if (!mayDropUnsavedPlacements())
        return;
    m_state.marks.setChecked(items::mnuEditEditor, false);
    startFromEmptyDiagram();
    m_state.diagramVisible = false;
    view().hideDiagram();
    emptyTrainKeyPanel();
    m_station.discardReceivedBytes();
    view().closeTrainKeyPanelAndThrottle();
    view().closePalette();
    m_state.setCaptionSuffix({});
    m_state.Anlagendatei = QStringLiteral(" ");
}

bool FileCommands::savePipeline(RuntimeError* error,
                                const std::function<bool(RuntimeError*)>& alsoWrite) {
    SavePipelineContext context{m_db, m_grid, m_lists, m_state, m_prompts};
    context.computeExclusions = m_state.marks.isChecked(items::mnuExtrasOtionenAusschlüsse);
    context.formatLetter = m_state.interface.Formatfeld;
    context.progress = [this](int percent) { view().showProgress(percent); };
    context.showPalette = [this] { view().showPalette(); };
    context.observers = saveObservers;
    context.alsoWrite = alsoWrite;
    return runSavePipeline(context, error);
}

void FileCommands::offerTrainDefinition(bool remindOfInterface) {
    if (m_prompts.askYesNo(kAskTrains))
        view().showTrainDefinition();
    else if (remindOfInterface)
        m_prompts.message(
            QStringLiteral("Das Abspeichern ist beendet! Bitte überprüfen Sie die serielle "
                           "Schnittstelle und verändern Sie sie mit >Extras - Optionen - "
                           "serielle Schnittstelle!"));
}

void FileCommands::save() {
    view();  // refuses before anything is changed
    if (m_state.isNewLayout()) {
        saveAs();
        return;
    }
    if (!fileIsOpen()) {
        m_prompts.message(QStringLiteral("Speichern ist nicht möglich, es ist keine Datei offen!"));
        return;
    }
    if (!m_prompts.askYesNo(QStringLiteral("Wollen Sie Ihr Gleisbild speichern und damit alle "
                                           "bisherigen Gleisbild-Daten überschreiben?")))
        return;
    emptyTrainKeyPanel();
    if (!m_db.open(m_state.Anlagendatei)) {
        showError(m_db.lastError());
        return;
    }
    RuntimeError error;
    if (!savePipeline(&error)) {
        showError(error);
        return;
    }
    m_editor.markSaved();
    offerTrainDefinition(false);
}

void FileCommands::saveAs() {
    view();  // refuses before anything is changed
    if (!fileIsOpen()) {
        m_prompts.message(QStringLiteral("Es ist keine Datei offen!"));
        return;
    }
    emptyTrainKeyPanel();
    const QString path = m_prompts.saveFileName(QStringLiteral("Speichern unter"), kSaveFilter);
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path))
        saveAsExistingFile(path);
    else
        saveAsNewFile(path);
}

// A failed save leaves the program where it was: the file it had open, its path and caption.
void FileCommands::restoreAfterFailedSave(const SavedState& before) {
    m_state.Anlagendatei = before.path;
    m_state.setCaption(before.caption);
    m_db.close();
    if (!before.file.isEmpty())
        m_db.open(before.file);
}

// Saving onto another layout file replaces its diagram and analysis tables and keeps its trains,
// templates and goods-wagon places.
void FileCommands::saveAsExistingFile(const QString& path) {
    if (!probeLayoutFile(path))
        return;
    const SavedState before{m_state.Anlagendatei, m_state.caption(), m_db.path()};
    m_state.Anlagendatei = path;
    RuntimeError error;
    if (!m_db.open(path)) {
        error = m_db.lastError();
    } else if (savePipeline(&error)) {
        m_editor.markSaved();
        offerTrainDefinition(false);
        return;
    }
    showError(error);
    restoreAfterFailedSave(before);
}

// A new file is built completely beside its target and only then renamed onto it, so no
// half-written layout file is ever left behind.
void FileCommands::saveAsNewFile(const QString& path) {
    // The contact rows after the settings row belong to the layout, not to its file: the new
    // file gets them as they are.
    QList<Row> contacts;
    if (m_db.isOpen() && !m_db.rows(tables::seriell, &contacts)) {
        showError(m_db.lastError());
        return;
    }
    if (!contacts.isEmpty())
        contacts.removeFirst();

    const SavedState before{m_state.Anlagendatei, m_state.caption(), m_db.path()};
    FileBeside file(path);
    m_state.Anlagendatei = path;

    RuntimeError error;
    bool ok = m_db.create(file.path());
    if (!ok) {
        error = m_db.lastError();
    } else {
        ok = savePipeline(&error, [this, &contacts](RuntimeError* refused) {
            if (!m_templates.writeTable(m_db, refused))
                return false;
            if (m_db.append(contacts))
                return true;
            *refused = m_db.lastError();
            return false;
        });
        if (ok) {
            m_db.close();
            ok = file.place();
            if (!ok)
                error = {errors::kPermissionDenied,
                         QStringLiteral("Die Datei '%1' kann nicht angelegt werden.").arg(path)};
        }
        if (ok && !m_db.open(path)) {
            ok = false;
            error = m_db.lastError();
        }
    }
    if (!ok) {
        if (!error.isSet())
            error = m_db.lastError();
        m_db.close();
        file.discard();
        showError(error);
        restoreAfterFailedSave(before);
        return;
    }
    m_editor.markSaved();
    offerTrainDefinition(true);
}

}  // namespace korvat
