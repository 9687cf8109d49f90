#pragma once

#include "base/userprompts.h"

namespace korvat::bench {

// No user at the benchmarks: messages are only counted, every question gets the same answer
// (yes when `agree`, else no or cancel) and file and printer dialogs are cancelled.
class SilentPrompts final : public UserPrompts {
public:
    explicit SilentPrompts(bool agree = false) : m_agree(agree) {}

    int messages = 0;

    void message(const QString&, const QString&, MessageIcon) override { ++messages; }
    bool askYesNo(const QString&, const QString&, Answer) override { return m_agree; }
    Answer askYesNoCancel(const QString&, const QString&) override {
        return m_agree ? Answer::Yes : Answer::Cancel;
    }
    QString openFileName(const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&) override { return {}; }
    bool print(const QString&, const PrintJob&) override { return false; }
    void setUpPrinter(const QString&) override {}

private:
    bool m_agree;
};

}  // namespace korvat::bench
