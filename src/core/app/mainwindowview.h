#pragma once

#include <QString>

#include "base/progressview.h"

namespace korvat {

class Form;
struct TwipRect;

// What the program's commands need from the main window and its child windows. The main window
// implements every method; the tests record the calls. A window that does not exist yet is still
// a method here, so that the command that needs it is complete the day the window arrives.
class MainWindowView : public ProgressView {
public:
    virtual ~MainWindowView() = default;

    // The diagram window `Gleisbild` at its standard place, shown, or hidden.
    virtual void showDiagram() = 0;
    virtual void hideDiagram() = 0;
    // The palette window `Vorlagen` at its standard place (Top 400, Left 12625), or hidden.
    virtual void showPalette() = 0;
    virtual void closePalette() = 0;
    // The interface settings window `seriell`, heightTwips high.
    virtual void showSerialSettings(int heightTwips) = 0;
    // `Zugdefinition` placed and shown, offered after a save.
    virtual void showTrainDefinition() = 0;
    // `Zugdefinition` shown, hidden and closed once: its load prepares the train lists.
    virtual void prepareTrainDefinition() = 0;
    // LoktastenfeldLeeren: no train of the previous layout stays on the panel.
    virtual void emptyTrainKeyPanel() = 0;
    virtual void closeTrainKeyPanelAndThrottle() = 0;
    virtual void bringStartDialogToFront() = 0;
    virtual void closeStartDialog() = 0;
    // 0..100 while the exclusions are computed (the progress bar `Leiste`).
    virtual void showProgress(int percent) = 0;
    // The window that shows a form, placed and shown (or brought to the front when it is shown).
    virtual void showFormWindow(Form& form, const TwipRect& place) = 0;
    // Closes the window with that object name; nothing when it is not shown.
    virtual void closeFormWindow(const QString& windowName) = 0;
    // The throttle `Fahrregler` and the train key panel `Züge` one at a time.
    virtual void closeThrottle() = 0;
    virtual void closeTrainKeyPanel() = 0;
    // Whether one of the main window's child windows is the active one; the prints run only
    // then. A view without windows of its own has its diagram in front.
    virtual bool hasActiveChildWindow() const { return true; }
};

}  // namespace korvat
