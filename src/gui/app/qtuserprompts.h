#pragma once

#include <QPointer>
#include <QPrinter>
#include <QWidget>
#include <memory>

#include "base/userprompts.h"

namespace korvat {

// Message boxes and file dialogs of the desktop. An empty title shows the program's name.
class QtUserPrompts final : public UserPrompts {
public:
    explicit QtUserPrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, Answer defaultAnswer) override;
    Answer askYesNoCancel(const QString& text, const QString& title) override;
    QString openFileName(const QString& title, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& filter) override;
    bool print(const QString& title, const PrintJob& job) override;
    bool preview(const QString& title, const PrintJob& job) override;
    // The program's printer, for a test that makes it write a file.
    QPrinter& printer() { return *m_printer; }
    void setUpPrinter(const QString& title) override;
    void showReports(const QStringList& texts, const QString& title, MessageIcon icon) override;

private:
    QPointer<QWidget> m_parent;
    // The program's printer: chosen in the page setup, kept for every later print.
    std::unique_ptr<QPrinter> m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
};

// "Anlagendateien (*.MDB)|*.MDB" -> "Anlagendateien (*.MDB *.mdb)": the classic description and
// pattern pairs as Qt name filters. Linux file names are case-sensitive, so every pattern also
// matches its lower-case spelling.
QStringList qtNameFilters(const QString& classicFilter);
QString promptTitle(const QString& title);
// The text as a message box shows it: every line break a new line.
QString promptText(const QString& text);

}  // namespace korvat
