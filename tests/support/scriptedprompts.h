#pragma once

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include "base/userprompts.h"

namespace korvat::test {

// Answers every question from prepared queues and records every text shown. A question the test
// did not prepare an answer for fails the running test, naming the question: a program that
// starts asking something new must not pass on a silent No. An unprepared file dialog or printer
// dialog is cancelled.
class ScriptedPrompts final : public UserPrompts {
public:
    struct Shown {
        QString kind;  // "message", "yesno", "yesnocancel", "open", "save", "printer", "preview"
        QString text;
        QString title;
        MessageIcon icon = MessageIcon::None;
        Answer defaultAnswer = Answer::Yes;  // the default button of a question
    };

    QQueue<bool> yesNoAnswers;
    QQueue<Answer> yesNoCancelAnswers;
    QQueue<QString> fileNames;
    QQueue<bool> printerAnswers;
    // When set, an accepted print runs onto it (a PDF or a recording printer of the test).
    Printer* printer = nullptr;
    QList<Shown> shown;
    // The reports shown together, one list per box; each text is in `shown` as a message too.
    QList<QStringList> reportBoxes;

    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, Answer defaultAnswer) override;
    Answer askYesNoCancel(const QString& text, const QString& title) override;
    QString openFileName(const QString& title, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& filter) override;
    bool print(const QString& title, const PrintJob& job) override;
    // Recorded as "preview"; the pages go onto `printer` when one is set.
    bool preview(const QString& title, const PrintJob& job) override;
    void setUpPrinter(const QString& title) override;
    void showReports(const QStringList& texts, const QString& title, MessageIcon icon) override;

    // The texts of the message boxes (not the questions), in order.
    QStringList messages() const;
    // Every text shown or asked, in order.
    QStringList texts() const;
};

}  // namespace korvat::test
