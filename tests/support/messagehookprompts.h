#pragma once

#include <functional>

#include "base/userprompts.h"

namespace korvat::test {

// Runs a hook while each message box would be open, to look at what the program shows at that
// moment; questions answer No, dialogs are cancelled.
class MessageHookPrompts final : public UserPrompts {
public:
    std::function<void(const QString& text)> onMessage;

    void message(const QString& text, const QString&, MessageIcon) override {
        if (onMessage)
            onMessage(text);
    }
    bool askYesNo(const QString&, const QString&, Answer) override { return false; }
    Answer askYesNoCancel(const QString&, const QString&) override { return Answer::Cancel; }
    QString openFileName(const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&) override { return {}; }
    bool print(const QString&, const PrintJob&) override { return false; }
    void setUpPrinter(const QString&) override {}
};

}  // namespace korvat::test
