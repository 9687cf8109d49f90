#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "app/editorcommand.h"
#include "app/frmmain.h"
#include "app/mdichild.h"
#include "app/program.h"
#include "app/stationwiring.h"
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

    const auto redrawEffects = [this] {
        DiagramRedrawEffects effects;
        effects.hidePalette = [this] { closePalette(); };
        return effects;
    };
    setCommand(mnuViewBildneu, [&p, redrawEffects] {
        runBildneuaufbau(p.state, p.grid, p.db, p.lists, p.prompts, redrawEffects());
    });
    setCommand(mnuViewBildzurück, [&p, redrawEffects] {
        runBildZurücksetzen(p.state, p.grid, p.db, p.prompts, redrawEffects());
    });
}

void FrmMain::wireFileCommands() {
    using namespace items;
    Program& p = m_program;

    FileCommandHooks hooks;
    // The grid is emptied by the commands; the undo history of the old diagram goes with it.
    hooks.closeDiagramWindows = [this, &p] {
        hideDiagram();
        closePalette();
        p.editor.markSaved();
    };
    hooks.closeDiagramWindow = [this, &p] {
        hideDiagram();
        p.editor.markSaved();
    };
    hooks.showDiagramWindow = [this] { showDiagram(); };
    hooks.showPalette = [this] { showPalette(); };
    hooks.closePalette = [this] { closePalette(); };
    hooks.bringStartDialogToFront = [this] {
        if (m_startFrame && m_startFrame->isVisible())
            m_startFrame->raise();
    };
    hooks.hasUnsavedPlacements = [&p] { return p.editor.hasUnsavedPlacements(); };
    hooks.placementsSaved = [&p] { p.editor.markSaved(); };
    p.files.setHooks(hooks);

    setCommand(mnuFileNew, [&p] { p.files.newFile(); });
    setCommand(mnuFileOpen, [&p] { p.files.open(); });
    setCommand(mnuFileClose, [&p] { p.files.close(); });
    setCommand(mnuFileSave, [&p] { p.files.save(); });
    setCommand(mnuFileSaveAs, [&p] { p.files.saveAs(); });

    EditorCommandEffects editorEffects;
    editorEffects.save = [&p] { p.files.save(); };
    editorEffects.open = [&p] { p.files.open(); };
    editorEffects.showPalette = [this] { showPalette(); };
    editorEffects.closePalette = [this] { closePalette(); };
    setCommand(mnuEditEditor,
               [&p, editorEffects] { toggleEditor(p.state, p.lists, editorEffects); });
    setCommand(mnuEditEditorbeenden,
               [&p, editorEffects] { endEditor(p.state, p.lists, editorEffects); });

    StartChoiceSteps steps;
    steps.loadLayout = [&p](StartChoice choice) {
        if (choice == StartChoice::NewLayout)
            return p.files.startNewLayout();
        return p.files.startOpenLayout(choice == StartChoice::EditLayout);
    };
    setStartSteps(steps);
}

void FrmMain::wireStation() {
    using namespace items;
    Program& p = m_program;
    m_station = std::make_unique<StationWiring>(p);
    StationWiring& station = *m_station;

    setCommand(mnuSteuernAllesein, [&station] { station.power.allesEin(); });
    setCommand(mnuSteuernAllesaus, [&station] { station.power.allesAus(); });
    setCommand(mnuSteuernHaltallerZüge, [&station] { station.power.haltAllerZüge({}); });
    connect(&station.power, &LayoutPower::operatingModesLeft, this, [this] { closePalette(); });

    const auto openSettings = [this, &p](int heightTwips) {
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
    };
    setCommand(mnuExtrasOptionenSeriell,
               [openSettings] { openSettings(placements::seriell.height); });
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
    if (QMenu* extras = m_menus.value(QStringLiteral("mnuExtras"))) {
        QAction* monitor = extras->addAction(QStringLiteral("Zentrale-Monitor"));
        monitor->setObjectName(QStringLiteral("mnuExtrasZentraleMonitor"));
        connect(monitor, &QAction::triggered, this, [this, &station] {
            closeChildWindow(QStringLiteral("mnuExtrasZentraleMonitor"));
            QMdiSubWindow* frame =
                addChildWindow(new MonitorWindow(station.monitor), {1000, 500, 9000, 5000});
            frame->setAttribute(Qt::WA_DeleteOnClose, true);
            m_itemWindows.insert(QStringLiteral("mnuExtrasZentraleMonitor"), frame);
            frame->show();
        });
    }

    FileCommandHooks hooks = p.files.hooks();
    hooks.showSerialSettings = openSettings;
    hooks.discardReceivedBytes = [&station] {
        if (station.xmComm1.isOpen()) {
            station.xmComm1.readAll();
            station.xmComm1.clearBuffers();
        }
    };
    p.files.setHooks(hooks);

    StartChoiceSteps steps = m_startSteps;
    steps.connectStation = [&station] { station.link.connectAtStart(); };
    setStartSteps(steps);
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
