#pragma once

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include "base/userprompts.h"

namespace korvat::test {

// Answers every question from prepared queues and records every text shown. An unprepared
// question answers No (or Cancel), an unprepared file dialog is cancelled.
class ScriptedPrompts final : public UserPrompts {
public:
    struct Shown {
        QString kind;  // "message", "yesno", "yesnocancel", "open", "save", "printer"
        QString text;
        QString title;
        MessageIcon icon = MessageIcon::None;
    };

    QQueue<bool> yesNoAnswers;
    QQueue<Answer> yesNoCancelAnswers;
    QQueue<QString> fileNames;
    QQueue<bool> printerAnswers;
    QList<Shown> shown;

    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title) override;
    Answer askYesNoCancel(const QString& text, const QString& title) override;
    QString openFileName(const QString& title, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& filter) override;
    bool choosePrinter(const QString& title) override;

    // The texts of the message boxes (not the questions), in order.
    QStringList messages() const;
    // Every text shown or asked, in order.
    QStringList texts() const;
};

}  // namespace korvat::test
