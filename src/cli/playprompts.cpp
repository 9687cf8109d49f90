#include "playprompts.h"

#include <utility>

#include "base/pageprinter.h"
#include "cliprompts.h"

namespace korvat::cli {

namespace {

const QString kYes = QStringLiteral("Ja");
const QString kNo = QStringLiteral("Nein");
const QString kCancel = QStringLiteral("Abbrechen");
const QString kOk = QStringLiteral("OK");

QString caption(Answer answer) {
    switch (answer) {
        case Answer::Yes:
            return kYes;
        case Answer::No:
            return kNo;
        case Answer::Cancel:
            break;
    }
    return kCancel;
}

}  // namespace

void PlayPrompts::line(const QString& text) {
    printPromptLine(m_out, text);
}

QString PlayPrompts::takeAnswer() {
    return m_answers.isEmpty() ? QString() : m_answers.dequeue();
}

void PlayPrompts::message(const QString& text, const QString&, MessageIcon) {
    // A message box has only its OK button: a queued "OK" is spent on it, any other answer
    // waits for the next question.
    if (!m_answers.isEmpty() && m_answers.head() == kOk)
        m_answers.dequeue();
    line(QStringLiteral("Meldung: ") + text);
}

bool PlayPrompts::askYesNo(const QString& text, const QString&, Answer defaultAnswer) {
    const QString given = takeAnswer();
    Answer answer = defaultAnswer == Answer::No ? Answer::No : Answer::Yes;
    if (given == kYes)
        answer = Answer::Yes;
    else if (given == kNo)
        answer = Answer::No;
    line(QStringLiteral("Frage: %1 -> %2").arg(text, caption(answer)));
    return answer == Answer::Yes;
}

Answer PlayPrompts::askYesNoCancel(const QString& text, const QString&) {
    const QString given = takeAnswer();
    Answer answer = Answer::Yes;
    if (given == kNo)
        answer = Answer::No;
    else if (given == kCancel)
        answer = Answer::Cancel;
    line(QStringLiteral("Frage: %1 -> %2").arg(text, caption(answer)));
    return answer;
}

QString PlayPrompts::fileName(const QString& title) {
    if (!m_chosenFile.isEmpty())
        return std::exchange(m_chosenFile, QString());
    QString given = takeAnswer();
    // The dialog's buttons cancel it as well as no answer does.
    if (given == kCancel || given == kOk)
        given.clear();
    line(QStringLiteral("Frage: %1 -> %2").arg(title, given.isEmpty() ? kCancel : given));
    return given;
}

QString PlayPrompts::openFileName(const QString& title, const QString&) {
    return fileName(title);
}

QString PlayPrompts::saveFileName(const QString& title, const QString&) {
    return fileName(title);
}

bool PlayPrompts::print(const QString& title, const PrintJob& job) {
    // Nothing is printed without a printer chosen on purpose. A PDF file name as the answer is
    // the printer that writes that file; "OK" a printer that puts nothing anywhere.
    const QString given = takeAnswer();
    const bool toPdf = given.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    const bool chosen = toPdf || given == kOk;
    line(QStringLiteral("Frage: %1 -> %2").arg(title, toPdf ? given : chosen ? kOk : kCancel));
    // As on paper, a printer that fails is not reported.
    if (toPdf)
        printToPdf(given, job);
    return chosen;
}

bool PlayPrompts::preview(const QString& title, const PrintJob& job) {
    // No screen to show the pages on: a PDF file name queued as the answer takes them instead.
    // Any other answer waits for the next question.
    const bool toPdf = !m_answers.isEmpty() &&
                       m_answers.head().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    const QString file = toPdf ? m_answers.dequeue() : QString();
    line(toPdf ? QStringLiteral("%1 -> %2").arg(title, file) : title);
    if (toPdf)
        printToPdf(file, job);
    return toPdf;
}

void PlayPrompts::setUpPrinter(const QString& title) {
    line(QStringLiteral("Frage: %1").arg(title));
}

}  // namespace korvat::cli
