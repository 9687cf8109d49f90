#pragma once

#include <QString>
#include <QStringList>

#include "base/printer.h"
#include "base/runtimeerror.h"

namespace korvat {

enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class Answer { Yes, No, Cancel };

// Everything the program asks or tells the user goes through here, so that tests can answer in
// advance and read back every text. The GUI shows real dialogs; the CLI prints to stdout.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // A modal message with an OK button.
    virtual void message(const QString& text, const QString& title = {},
                         MessageIcon icon = MessageIcon::None) = 0;
    // Reports that belong together (what the steps of one save found), in their order. The
    // desktop shows them in one box, so that a save is not a row of boxes to click away; text
    // interfaces keep one message each.
    virtual void showReports(const QStringList& texts, const QString& title = {},
                             MessageIcon icon = MessageIcon::None) {
        for (const QString& text : texts) message(text, title, icon);
    }
    // defaultAnswer is the button Enter presses: the safe answer where one answer loses data.
    virtual bool askYesNo(const QString& text, const QString& title = {},
                          Answer defaultAnswer = Answer::Yes) = 0;
    virtual Answer askYesNoCancel(const QString& text, const QString& title = {}) = 0;
    // filter in the classic form "Anlagendateien (*.MDB)|*.MDB"; an empty result means cancelled.
    virtual QString openFileName(const QString& title, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& filter) = 0;
    // Shows the printer dialog titled title; when the user accepts, runs job on the chosen
    // printer. False when the user cancelled.
    virtual bool print(const QString& title, const PrintJob& job) = 0;
    // The pages of job on the screen as the printer would get them, in a window titled title.
    // False where there is no screen to show them on.
    virtual bool preview(const QString& title, const PrintJob& job) {
        Q_UNUSED(title);
        Q_UNUSED(job);
        return false;
    }
    // The page setup: what the user chooses here is the printer of every later print.
    virtual void setUpPrinter(const QString& title) = 0;
};

// The warning every failed file or port operation shows: "Laufzeitfehler" with the description
// and the error number.
inline void showRuntimeError(UserPrompts& prompts, const RuntimeError& error) {
    prompts.message(error.message(), QStringLiteral("Laufzeitfehler"), MessageIcon::Warning);
}

}  // namespace korvat
