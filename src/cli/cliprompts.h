#pragma once

#include <QTextStream>

#include "base/userprompts.h"

namespace korvat::cli {

// One line on out, line breaks in the text made blanks, flushed so that it stands in order with
// whatever else the run writes.
void printPromptLine(QTextStream& out, const QString& text);

// Prompts without a user: every message and question becomes one line on stdout, in the order
// the program shows them; questions take the answer that changes nothing (No, Cancel), whatever
// their default button, since no one is there to confirm a change; file dialogs are cancelled.
class CliPrompts final : public UserPrompts {
public:
    explicit CliPrompts(QTextStream& out) : m_out(out) {}

    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, Answer defaultAnswer) override;
    Answer askYesNoCancel(const QString& text, const QString& title) override;
    QString openFileName(const QString& title, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& filter) override;
    bool print(const QString& title, const PrintJob& job) override;
    void setUpPrinter(const QString& title) override;

private:
    void line(const QString& text);
    QTextStream& m_out;
};

}  // namespace korvat::cli
