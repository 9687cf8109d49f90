#pragma once

#include "app/mainwindowview.h"

namespace korvat {
class AppState;
class Program;
}  // namespace korvat

namespace korvat::cli {

// The main window of a run without windows: the diagram counts as shown while a layout is open,
// as the commands' layout guard asks; every other window is only a form in the program.
class HeadlessView final : public MainWindowView {
public:
    // With the program, closing the panel and the throttle lets go of their state as well.
    explicit HeadlessView(AppState& state, Program* program = nullptr)
        : m_state(state), m_program(program) {}

    void showDiagram() override;
    void hideDiagram() override;
    void showPalette() override {}
    void closePalette() override {}
    void showSerialSettings(int) override {}
    void showTrainDefinition() override {}
    void prepareTrainDefinition() override {}
    void emptyTrainKeyPanel() override { closeTrainKeyPanel(); }
    void closeTrainKeyPanelAndThrottle() override { closeTrainKeyPanel(); }
    void bringStartDialogToFront() override {}
    void closeStartDialog() override {}
    void showProgress(int) override {}
    void showFormWindow(Form&, const TwipRect&) override {}
    void closeFormWindow(const QString&) override {}
    void closeThrottle() override;
    void closeTrainKeyPanel() override;
    void beginProgress(const QString&, int) override {}
    bool advanceProgress(int, const QString&) override { return true; }
    void endProgress() override {}
    // The diagram is the only child window a run without windows shows.
    bool hasActiveChildWindow() const override;

private:
    AppState& m_state;
    Program* m_program;
};

}  // namespace korvat::cli
