#include "cliprompts.h"

namespace korvat::cli {

void printPromptLine(QTextStream& out, const QString& text) {
    QString flat = text;
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
    out << flat << '\n';
    out.flush();
}

void CliPrompts::line(const QString& text) {
    printPromptLine(m_out, text);
}

void CliPrompts::message(const QString& text, const QString&, MessageIcon) {
    line(text);
}

bool CliPrompts::askYesNo(const QString& text, const QString&, Answer) {
    line(text + QStringLiteral(" [Nein]"));
    return false;
}

Answer CliPrompts::askYesNoCancel(const QString& text, const QString&) {
    line(text + QStringLiteral(" [Abbrechen]"));
    return Answer::Cancel;
}

QString CliPrompts::openFileName(const QString&, const QString&) {
    return {};
}

QString CliPrompts::saveFileName(const QString&, const QString&) {
    return {};
}

// Without windows there is no printer to choose; prints go to PDF files through "print".
bool CliPrompts::print(const QString&, const PrintJob&) {
    return false;
}

void CliPrompts::setUpPrinter(const QString&) {}

}  // namespace korvat::cli
