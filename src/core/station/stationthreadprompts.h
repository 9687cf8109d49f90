#pragma once

#include <QObject>

#include "base/userprompts.h"

namespace korvat {

// What the link tells the user from the station thread reaches the windows' prompts on their own
// thread, in the order it was said. The link only tells: it never asks a question, opens a file
// or prints, so those answer as a cancelled dialog would.
class StationThreadPrompts final : public UserPrompts {
public:
    // windows: an object of the windows' thread the messages are delivered through.
    StationThreadPrompts(UserPrompts& prompts, QObject& windows)
        : m_prompts(prompts), m_windows(windows) {}

    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString&, const QString&, Answer) override { return false; }
    Answer askYesNoCancel(const QString&, const QString&) override { return Answer::Cancel; }
    QString openFileName(const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&) override { return {}; }
    bool print(const QString&, const PrintJob&) override { return false; }
    void setUpPrinter(const QString&) override {}

private:
    UserPrompts& m_prompts;
    QObject& m_windows;
};

}  // namespace korvat
