/*
 * Stands in for the main window by turning each call into a short text entry in `log`, so tests
 * can compare the order of window actions. The entry texts are not the method names:
 * emptyTrainKeyPanel logs "emptyPanel". showProgress logs nothing. Two fields steer the answers:
 * cancelAtStep decides when advanceProgress reports a cancel, and activeChildWindow sets what
 * hasActiveChildWindow reports.
 */
#pragma once

#include <QStringList>

#include "app/mainwindowview.h"
#include "base/form.h"

namespace korvat::test {

// The main window as the tests see it: every call is written to the log, in order.
class RecordingView final : public MainWindowView {
public:
    // Entries carry their arguments after a blank, as in "serial 3000" or "show NAME".
    QStringList log;

    void showDiagram() override { log << QStringLiteral("showDiagram"); }
    void hideDiagram() override { log << QStringLiteral("hideDiagram"); }
    void showPalette() override { log << QStringLiteral("showPalette"); }
    void closePalette() override { log << QStringLiteral("closePalette"); }
    void showSerialSettings(int heightTwips) override {
        log << QStringLiteral("serial %1").arg(heightTwips);
    }
    void showTrainDefinition() override { log << QStringLiteral("showTrainDefinition"); }
    void prepareTrainDefinition() override { log << QStringLiteral("prepareTrainDefinition"); }
    void emptyTrainKeyPanel() override { log << QStringLiteral("emptyPanel"); }
    void closeTrainKeyPanelAndThrottle() override {
        log << QStringLiteral("closePanelAndThrottle");
    }
    void bringStartDialogToFront() override { log << QStringLiteral("startDialogFront"); }
    void closeStartDialog() override { log << QStringLiteral("closeStartDialog"); }
    // Deliberately absent from the log, so expected sequences leave it out.
    void showProgress(int) override {}
    // Only the form's window name is kept; the rectangle is ignored.
    void showFormWindow(Form& form, const TwipRect&) override {
        log << QStringLiteral("show %1").arg(form.windowName());
    }
    void closeFormWindow(const QString& windowName) override {
        log << QStringLiteral("close %1").arg(windowName);
    }
    void closeThrottle() override { log << QStringLiteral("closeThrottle"); }
    void closeTrainKeyPanel() override { log << QStringLiteral("closePanel"); }
    void beginProgress(const QString& title, int steps) override {
        log << QStringLiteral("progress %1 %2").arg(title).arg(steps);
    }
    // Answers false from that step on, as a user pressing "Abbrechen" would.
    int cancelAtStep = -1;
    // The step is logged before the answer. With cancelAtStep 3, steps 1 and 2 return true and
    // steps 3 and later return false. With -1, it never cancels.
    bool advanceProgress(int done, const QString& text) override {
        log << QStringLiteral("step %1 %2").arg(done).arg(text);
        return cancelAtStep < 0 || done < cancelAtStep;
    }
    void endProgress() override { log << QStringLiteral("endProgress"); }
    // Whether the main window has an active child window.
    bool activeChildWindow = true;
    // Defaults to true, so callers see a child window unless a test sets the field to false.
    bool hasActiveChildWindow() const override { return activeChildWindow; }
};

}  // namespace korvat::test
