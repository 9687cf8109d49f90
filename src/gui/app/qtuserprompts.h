#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "base/settingsstore.h"
#include "base/userprompts.h"

class QFileDialog;
class QPrinter;

namespace korvat {

// Message boxes and file dialogs of the desktop. An empty title shows the program's name.
class QtUserPrompts final : public UserPrompts {
public:
    explicit QtUserPrompts(QWidget* parent = nullptr);
    ~QtUserPrompts() override;
    void setParentWidget(QWidget* parent) { m_parent = parent; }
    // The dialogs for layout files open in the folder of the layout chosen last, or in the
    // demo railway for a user without one, and remember the folder chosen.
    void setLayoutFolderStore(SettingsStore* store) { m_folders = store; }

    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, Answer defaultAnswer) override;
    Answer askYesNoCancel(const QString& text, const QString& title) override;
    QString openFileName(const QString& title, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& filter) override;
    bool print(const QString& title, const PrintJob& job) override;
    bool preview(const QString& title, const PrintJob& job) override;
    // The program's printer, for a test that makes it write a file.
    QPrinter& printer();
    void setUpPrinter(const QString& title) override;
    void showReports(const QStringList& texts, const QString& title, MessageIcon icon) override;

private:
    // Opens the dialog for a layout file in its folder; returns the file chosen, or empty.
    QString runFileDialog(QFileDialog& dialog, const QString& filter);

    QPointer<QWidget> m_parent;
    SettingsStore* m_folders = nullptr;
    // The program's printer: chosen in the page setup, kept for every later print. Made at the
    // first print, since making it loads the print system, which the start does not need.
    std::unique_ptr<QPrinter> m_printer;
};

// "Anlagendateien (*.MDB)|*.MDB" -> "Anlagendateien (*.MDB *.mdb)": the classic description and
// pattern pairs as Qt name filters. Linux file names are case-sensitive, so every pattern also
// matches its lower-case spelling.
QStringList qtNameFilters(const QString& classicFilter);
QString promptTitle(const QString& title);
// The text as a message box shows it: every line break a new line.
QString promptText(const QString& text);

}  // namespace korvat
