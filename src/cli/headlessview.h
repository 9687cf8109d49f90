#pragma once

#include <QString>
#include <map>
#include <memory>

#include "app/mainwindowview.h"

namespace korvat {
class AppState;
class Form;
class Program;
}  // namespace korvat

namespace korvat::cli {

// The main window of a run without windows: the diagram counts as shown while a layout is open,
// as the commands' layout guard asks. The windows the main window owns itself (the list windows
// of menu Ansicht, `seriell`, `Warten`) open here as forms; every other window is a form in the
// program.
class HeadlessView final : public MainWindowView {
public:
    // With the program, closing the panel and the throttle lets go of their state as well.
    explicit HeadlessView(AppState& state, Program* program = nullptr);
    ~HeadlessView() override;

    // The menu items the main window runs itself, chosen as the user would. False for an item
    // that is none of them.
    bool runItem(const QString& item);
    // A window this view opened, while it is open; nullptr otherwise.
    Form* openWindow(const QString& windowName) const;
    // "Programm beenden" was chosen and nothing held the program back.
    bool exitChosen() const { return m_exitChosen; }

    void showDiagram() override;
    void hideDiagram() override;
    void showPalette() override {}
    void closePalette() override {}
    void showSerialSettings(int) override;
    void showTrainDefinition() override {}
    void prepareTrainDefinition() override {}
    void emptyTrainKeyPanel() override { closeTrainKeyPanel(); }
    void closeTrainKeyPanelAndThrottle() override { closeTrainKeyPanel(); }
    void bringStartDialogToFront() override {}
    void closeStartDialog() override {}
    void showProgress(int) override {}
    void showFormWindow(Form&, const TwipRect&) override {}
    void closeFormWindow(const QString& windowName) override;
    void closeThrottle() override;
    void closeTrainKeyPanel() override;
    void beginProgress(const QString&, int) override {}
    bool advanceProgress(int, const QString&) override { return true; }
    void endProgress() override {}
    // The diagram is the only child window a run without windows shows.
    bool hasActiveChildWindow() const override;

private:
    // The form opens as the window would when it loaded; a window of that name closes first.
    void openLoaded(std::unique_ptr<Form> form, bool loaded);

    AppState& m_state;
    Program* m_program;
    std::map<QString, std::unique_ptr<Form>> m_windows;  // by window name
    bool m_exitChosen = false;
};

}  // namespace korvat::cli
