#pragma once

#include <QString>

namespace korvat {

// A long run that the user watches and may cancel between its steps: the GUI shows a modal
// progress dialog, the command-line tool and the tests show nothing.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void beginProgress(const QString& title, int steps) = 0;
    // Step `done` of the run starts; text names what it works on. False once the user cancelled:
    // the run stops before that step.
    virtual bool advanceProgress(int done, const QString& text) = 0;
    virtual void endProgress() = 0;
};

}  // namespace korvat
