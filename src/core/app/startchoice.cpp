#include "app/startchoice.h"

namespace korvat {

namespace {
void run(const std::function<void()>& step) {
    if (step)
        step();
}
}  // namespace

StartOutcome runStartChoice(StartChoice choice, const StartChoiceSteps& steps) {
    if (!steps.loadLayout || !steps.loadLayout(choice))
        return StartOutcome::NothingLoaded;
    if (choice == StartChoice::OperateLayout)
        run(steps.loadOccupancy);
    run(steps.connectStation);
    run(steps.closeStartDialog);
    run(steps.resetContacts);
    return StartOutcome::Started;
}

}  // namespace korvat
