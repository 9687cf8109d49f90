#pragma once

#include <QQueue>
#include <QString>
#include <QTextStream>

#include "base/userprompts.h"

namespace korvat::cli {

// The user of a play script: every message and question becomes one line on stdout, in the order
// the program shows them. A question takes the next queued answer (a button caption "Ja", "Nein",
// "Abbrechen", "OK", or a file name for a file dialog); without one, or with one that is no
// button of that question, it takes its default button, as Enter would.
class PlayPrompts final : public UserPrompts {
public:
    explicit PlayPrompts(QTextStream& out) : m_out(out) {}

    void queueAnswer(const QString& answer) { m_answers.enqueue(answer); }
    // The next file dialog chooses this file without a line: the opening's own choice.
    void chooseFileOnce(const QString& path) { m_chosenFile = path; }

    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, Answer defaultAnswer) override;
    Answer askYesNoCancel(const QString& text, const QString& title) override;
    QString openFileName(const QString& title, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& filter) override;
    bool print(const QString& title, const PrintJob& job) override;
    bool preview(const QString& title, const PrintJob& job) override;
    void setUpPrinter(const QString& title) override;

private:
    QString takeAnswer();
    QString fileName(const QString& title);
    void line(const QString& text);

    QTextStream& m_out;
    QQueue<QString> m_answers;
    QString m_chosenFile;
};

}  // namespace korvat::cli
