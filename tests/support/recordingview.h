#pragma once

#include <QStringList>

#include "app/mainwindowview.h"

namespace korvat::test {

// The main window as the tests see it: every call is written to the log, in order.
class RecordingView final : public MainWindowView {
public:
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
    void showProgress(int) override {}
};

}  // namespace korvat::test
