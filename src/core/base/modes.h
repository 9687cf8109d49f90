#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "base/layoutguard.h"

namespace korvat {

// The program's mode flags: menu check marks that switch a way of working on. The grid click,
// the layout guard, the start of the program and the power commands all read the one table below.
enum class Mode {
    Editor,
    StandardOccupancy,
    CurrentOccupancy,
    TrainRouteSetting,
    ShuntingRouteSetting,
    ShuntingRouteRelease,
    ShuntingRouteCancel,
    TrainRouteRelease,
    TrainRouteCancel,
    ReleaseContactDefinition,
    TurntableTrackDefinition,
    SingleSwitching,
    InOutDefinition,
    OccupancyLoaded,   // "&Gleisbelegung laden"
    AutomaticRelease,  // automatic route release
    ModelTimeDisplay,  // "Zei&t"
    ExclusionsOnSave,  // compute the exclusions when saving
};

struct ModeRow {
    Mode mode;
    QString item;           // the menu item whose check mark is the flag
    int clickPriority = 0;  // 1 decides first; 0: clicks on the diagram never go to this mode
    QString clickWindow = {};  // the window that takes the mode's clicks
    bool guarded = false;   // the command checks the layout guard before switching on
    LayoutGuard guard = LayoutGuard::LoadedAndVisible;
    QString guardName = {};  // the command's name in the guard's message
    bool clearedAtStart = false;
    bool leftByPower = false;  // cleared by the emergency and power commands
    // What switching the mode on closes or drops.
    bool closesPalette = false;
    bool closesTrainKeyPanel = false;
    bool closesThrottle = false;
    bool discardsReceivedBytes = false;
};

const QList<ModeRow>& modeTable();
const ModeRow& modeRow(Mode mode);
// The row whose flag is that menu item, or nullptr.
const ModeRow* modeRowForItem(const QString& item);

// The rows that take diagram clicks, in the order that decides between several set flags.
QList<ModeRow> clickModes();
// Menu items of the flags the main window clears while it loads, and of those the power commands
// leave.
QStringList modeItemsClearedAtStart();
QStringList modeItemsLeftByPower();

}  // namespace korvat
