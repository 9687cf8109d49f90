#pragma once

#include <QString>

#include "base/layoutguard.h"

namespace korvat {

class AppState;
class UserPrompts;

// A menu command that switches a mode on and off: its check mark is the mode flag the grid click
// reads. What differs between the modes is said here; what they share is runModeCommand().
struct ModeCommand {
    QString item;  // the menu item whose check mark is the mode flag
    QString guardName;
    LayoutGuard guard = LayoutGuard::LoadedAndVisible;
    bool closesPalette = true;
    bool closesTrainKeyPanel = false;
    bool closesThrottle = false;
    bool discardsReceivedBytes = false;

    // Guard and closed windows as the mode table has them for that item.
    static ModeCommand forItem(const QString& item);
};

// The windows a mode command works on; each mode's window implements it when it arrives.
class ModeView {
public:
    virtual ~ModeView() = default;
    virtual void closeWindow() = 0;  // the mode's own window
    virtual void closePalette() = 0;
    virtual void closeTrainKeyPanel() = 0;
    virtual void closeThrottle() = 0;
    virtual void discardReceivedBytes() = 0;
    // Places and shows the mode's window with its first prompt. Returns false when the window's
    // load found it cannot work (no train defined or placed); it is then closed again.
    virtual bool openWindow() = 0;
};

enum class ModeOutcome {
    SwitchedOff,   // the mark was set and is now cleared
    Refused,       // the layout guard failed; message shown, mark cleared
    Opened,        // the mode is on and its window shown
    WindowGaveUp,  // the window refused to work; closed again, mark cleared
};

ModeOutcome runModeCommand(AppState& state, UserPrompts& prompts, const ModeCommand& command,
                           ModeView& view);

}  // namespace korvat
