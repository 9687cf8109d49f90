#pragma once

#include <functional>

#include "app/modecommand.h"
#include "app/windowplacement.h"

namespace korvat {

class Form;
class Program;

// A mode whose window is a form: opening it loads and shows the form, closing the window closes
// the form, and the other windows a mode closes are the main window's.
class FormModeView final : public ModeView {
public:
    // `openWindow` loads, opens and shows the form; false when its load found it cannot work.
    FormModeView(Program& program, Form& form, std::function<bool()> openWindow);
    // The common case: the form is loaded by `load`, then opened and shown at `place`.
    FormModeView(Program& program, Form& form, const TwipRect& place, std::function<void()> load);

    void closeWindow() override;
    void closePalette() override;
    void closeTrainKeyPanel() override;
    void closeThrottle() override;
    void discardReceivedBytes() override;
    bool openWindow() override { return m_openWindow(); }

private:
    Program& m_program;
    Form& m_form;
    std::function<bool()> m_openWindow;
};

}  // namespace korvat
