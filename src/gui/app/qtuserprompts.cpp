#include "app/qtuserprompts.h"

#include "base/pageprinter.h"
#include "layoutfile/layoutfolder.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace korvat {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// The first extension of the first filter, so that a name typed without one gets it.
QString defaultSuffix(const QString& classicFilter) {
    const QStringList parts = classicFilter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return {};
    const QString pattern = parts.at(1).split(QLatin1Char(';')).value(0).trimmed();
    return pattern.startsWith(QLatin1String("*.")) ? pattern.mid(2) : QString();
}

}  // namespace

QString promptText(const QString& text) {
    // Texts break their lines with carriage returns alone, which a label does not break on.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString promptTitle(const QString& title) {
    return title.isEmpty() ? QStringLiteral("Korvat4W") : title;
}

QStringList qtNameFilters(const QString& classicFilter) {
    QStringList filters;
    const QStringList parts = classicFilter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& raw : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = raw.trimmed();
            if (!patterns.contains(pattern))
                patterns << pattern;
            if (!patterns.contains(pattern.toLower()))
                patterns << pattern.toLower();
        }
        // Qt reads the patterns from the last parentheses, so the description loses its own.
        QString description = parts.at(i);
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
        filters << description.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

QtUserPrompts::QtUserPrompts(QWidget* parent) : m_parent(parent) {}

QtUserPrompts::~QtUserPrompts() = default;

void QtUserPrompts::message(const QString& text, const QString& title, MessageIcon icon) {
    QMessageBox box(boxIcon(icon), promptTitle(title), promptText(text), QMessageBox::Ok, m_parent);
    box.exec();
}

void QtUserPrompts::showReports(const QStringList& texts, const QString& title, MessageIcon icon) {
    if (!texts.isEmpty())
        message(texts.join(QLatin1Char('\n')), title, icon);
}

bool QtUserPrompts::askYesNo(const QString& text, const QString& title, Answer defaultAnswer) {
    QMessageBox box(QMessageBox::Question, promptTitle(title), promptText(text),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

Answer QtUserPrompts::askYesNoCancel(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, promptTitle(title), promptText(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

QString QtUserPrompts::openFileName(const QString& title, const QString& filter) {
    QFileDialog dialog(m_parent, promptTitle(title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(qtNameFilters(filter));
    return runFileDialog(dialog, filter);
}

QString QtUserPrompts::saveFileName(const QString& title, const QString& filter) {
    QFileDialog dialog(m_parent, promptTitle(title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(qtNameFilters(filter));
    // The file state is read from ".MDB" in the caption, so a bare name gets that extension.
    dialog.setDefaultSuffix(defaultSuffix(filter));
    return runFileDialog(dialog, filter);
}

QString QtUserPrompts::runFileDialog(QFileDialog& dialog, const QString& filter) {
    const bool layoutFile = m_folders && defaultSuffix(filter) == QLatin1String("MDB");
    if (layoutFile) {
        const QString folder = layoutDialogFolder(*m_folders);
        if (!folder.isEmpty())
            dialog.setDirectory(folder);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    if (layoutFile)
        rememberLayoutFolder(*m_folders, chosen);
    return chosen;
}

bool QtUserPrompts::print(const QString& title, const PrintJob& job) {
    QPrintDialog dialog(&printer(), m_parent);
    dialog.setWindowTitle(promptTitle(title));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PagePrinter pages(printer());
    job(pages);
    pages.end();
    return true;
}

bool QtUserPrompts::preview(const QString& title, const PrintJob& job) {
    // The preview draws the pages again for every zoom and when it prints them, so the job
    // must not change anything but the paper.
    QPrintPreviewDialog preview(&printer(), m_parent);
    preview.setObjectName(QStringLiteral("Seitenansicht"));
    preview.setWindowTitle(promptTitle(title));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&job](QPrinter* device) {
                         PagePrinter printer(*device);
                         job(printer);
                         printer.end();
                     });
    preview.exec();
    return true;
}

QPrinter& QtUserPrompts::printer() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void QtUserPrompts::setUpPrinter(const QString& title) {
    QPrintDialog dialog(&printer(), m_parent);
    dialog.setWindowTitle(promptTitle(title));
    dialog.exec();  // the dialog sets the printer; cancelling keeps the one before
}

}  // namespace korvat
