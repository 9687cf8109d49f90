#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "app/editorcommand.h"
#include "app/frmmain.h"
#include "app/mdichild.h"
#include "app/program.h"
#include "base/layoutguard.h"
#include "base/menuitems.h"
#include "compiler/exclusioncommand.h"
#include "compiler/fahrstrlistewindow.h"
#include "compiler/inoutlistewindow.h"
#include "diagram/rendering.h"
#include "station/monitorwindow.h"
#include "station/seriellwindow.h"
#include "station/wartenwindow.h"

namespace korvat {

void FrmMain::wireSubsystems() {
    using namespace items;
    Program& p = m_program;

    setCommand(mnuViewFahrstraßen, [this, &p] {
        openLoadedWindow(mnuViewFahrstraßen, placements::FahrstrListe,
                         [&p] { return new FahrstrListeWindow(p.state, p.db, p.prompts); });
    });
    setCommand(mnuViewINOUTBelegung, [this, &p] {
        openLoadedWindow(mnuViewINOUTBelegung, placements::IN_OUT_Liste,
                         [&p] { return new InOutListeWindow(p.state, p.db, p.prompts); });
    });
    wireFileCommands();
    wireStation();

    setCommand(mnuExtrasAusschlüsse,
               [&p] { runExclusionCommand(p.state, p.db, p.lists, p.prompts); });

    setCommand(mnuViewBildneu,
               [this, &p] { runBildneuaufbau(p.state, p.grid, p.db, p.lists, p.prompts, *this); });
    setCommand(mnuViewBildzurück,
               [this, &p] { runBildZurücksetzen(p.state, p.grid, p.db, p.prompts, *this); });
}

void FrmMain::wireFileCommands() {
    using namespace items;
    Program& p = m_program;
    setCommand(mnuFileNew, [&p] { p.files.newFile(); });
    setCommand(mnuFileOpen, [&p] { p.files.open(); });
    setCommand(mnuFileClose, [&p] { p.files.close(); });
    setCommand(mnuFileSave, [&p] { p.files.save(); });
    setCommand(mnuFileSaveAs, [&p] { p.files.saveAs(); });
    setCommand(mnuEditEditor, [&p] { p.toggleEditor(); });
    setCommand(mnuEditEditorbeenden, [&p] { p.endEditor(); });
}

void FrmMain::showSerialSettings(int heightTwips) {
    using namespace items;
    Program& p = m_program;
    closeChildWindow(mnuExtrasOptionenSeriell);
    auto* window = new SeriellWindow(p.state, p.db, p.prompts, p.settings);
    if (!window->load()) {
        delete window;
        return;
    }
    TwipRect place = placements::seriell;
    place.height = heightTwips;
    QMdiSubWindow* frame = addChildWindow(window, place);
    frame->setAttribute(Qt::WA_DeleteOnClose, true);
    m_itemWindows.insert(mnuExtrasOptionenSeriell, frame);
    frame->show();
}

// The train definition window, the train key panel and the throttle come with the trains and
// driving windows; until then there is nothing of theirs to show, prepare, empty or close.
void FrmMain::showTrainDefinition() {}
void FrmMain::prepareTrainDefinition() {}
void FrmMain::emptyTrainKeyPanel() {}
void FrmMain::closeTrainKeyPanelAndThrottle() {}

// The windows of the forms come with their subsystems; until one exists there is none to show.
void FrmMain::showFormWindow(Form&, const TwipRect&) {}
void FrmMain::closeFormWindow(const QString& windowName) {
    closeChildWindow(windowName);
}
void FrmMain::closeThrottle() {}
void FrmMain::closeTrainKeyPanel() {}
void FrmMain::beginProgress(const QString&, int) {}
bool FrmMain::advanceProgress(int, const QString&) {
    return true;
}
void FrmMain::endProgress() {}

// The current occupancy editor `HandGleisbel` comes with the occupancy windows.
void FrmMain::closeCurrentOccupancyEditor() {}

// The progress bar `Leiste` comes with the exclusions' own window; the save shows no progress yet.
void FrmMain::showProgress(int) {}

void FrmMain::bringStartDialogToFront() {
    if (m_startFrame && m_startFrame->isVisible())
        m_startFrame->raise();
}

void FrmMain::closeStartDialog() {
    m_startFrame->close();
}

void FrmMain::wireStation() {
    using namespace items;
    Program& p = m_program;
    CommandStationSession& station = p.station;

    setCommand(mnuSteuernAllesein, [&station] { station.power.allesEin(); });
    setCommand(mnuSteuernAllesaus, [&station] { station.power.allesAus(); });
    setCommand(mnuSteuernHaltallerZüge, [&station] { station.power.haltAllerZüge({}); });

    setCommand(mnuExtrasOptionenSeriell,
               [this] { showSerialSettings(placements::seriell.height); });
    setCommand(mnuExtrasOptionenWarten, [this, &p] {
        closeChildWindow(mnuExtrasOptionenWarten);
        auto* window = new WartenWindow(p.state, p.db, p.prompts);
        if (!window->load()) {
            delete window;
            return;
        }
        QMdiSubWindow* frame = addChildWindow(
            window,
            {WartenWindow::kLeft, WartenWindow::kTop, WartenWindow::kWidth, WartenWindow::kHeight});
        frame->setAttribute(Qt::WA_DeleteOnClose, true);
        m_itemWindows.insert(mnuExtrasOptionenWarten, frame);
        frame->show();
    });

    // The protocol monitor is an addition of this program: every frame on either port.
    if (QMenu* extras = m_menus.value(mnuExtras)) {
        QAction* monitor = extras->addAction(QStringLiteral("Zentrale-Monitor"));
        monitor->setObjectName(mnuExtrasZentraleMonitor);
        connect(monitor, &QAction::triggered, this, [this, &station] {
            closeChildWindow(mnuExtrasZentraleMonitor);
            QMdiSubWindow* frame =
                addChildWindow(new MonitorWindow(station.monitor), placements::ZentraleMonitor);
            frame->setAttribute(Qt::WA_DeleteOnClose, true);
            m_itemWindows.insert(mnuExtrasZentraleMonitor, frame);
            frame->show();
        });
    }
}

CommandStationSession& FrmMain::station() const {
    return m_program.station;
}

void FrmMain::openLoadedWindow(const QString& item, const TwipRect& place,
                               const std::function<QWidget*()>& make) {
    if (const GuardedCommand* guarded = guardedCommand(item)) {
        if (!checkLayoutGuard(m_program.state, m_program.prompts, guarded->name, guarded->guard)) {
            closeChildWindow(item);
            return;
        }
    }
    closeChildWindow(item);
    QWidget* widget = make();
    // A window whose load refused (it told the user why) is never shown.
    if (auto* listWindow = qobject_cast<TableListWindow*>(widget);
        listWindow && !listWindow->isLoaded()) {
        delete widget;
        return;
    }
    QMdiSubWindow* frame = addChildWindow(widget, place);
    frame->setAttribute(Qt::WA_DeleteOnClose, true);
    makeFixedDialog(frame);
    m_itemWindows.insert(item, frame);
    frame->show();
    m_mdiArea->setActiveSubWindow(frame);
}

void FrmMain::closeChildWindow(const QString& item) {
    if (QPointer<QMdiSubWindow> frame = m_itemWindows.take(item)) {
        frame->setAttribute(Qt::WA_DeleteOnClose, true);
        frame->close();
    }
}

}  // namespace korvat
