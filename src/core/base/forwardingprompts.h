#pragma once

#include "base/userprompts.h"

namespace korvat {

// Passes everything on to another set of prompts; a subclass takes over what it must change
// (the messages, as a rule) and leaves the questions and dialogs to the real user.
class ForwardingPrompts : public UserPrompts {
public:
    explicit ForwardingPrompts(UserPrompts& user) : m_user(user) {}

    void message(const QString& text, const QString& title, MessageIcon icon) override {
        m_user.message(text, title, icon);
    }
    bool askYesNo(const QString& text, const QString& title, Answer defaultAnswer) override {
        return m_user.askYesNo(text, title, defaultAnswer);
    }
    Answer askYesNoCancel(const QString& text, const QString& title) override {
        return m_user.askYesNoCancel(text, title);
    }
    QString openFileName(const QString& title, const QString& filter) override {
        return m_user.openFileName(title, filter);
    }
    QString saveFileName(const QString& title, const QString& filter) override {
        return m_user.saveFileName(title, filter);
    }
    bool print(const QString& title, const PrintJob& job) override {
        return m_user.print(title, job);
    }
    void setUpPrinter(const QString& title) override { m_user.setUpPrinter(title); }

protected:
    UserPrompts& m_user;
};

}  // namespace korvat
