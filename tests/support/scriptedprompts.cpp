#include "support/scriptedprompts.h"

#include <QtTest>

namespace korvat::test {

namespace {
void failUnplanned(const QString& kind, const QString& text) {
    const QByteArray what =
        QStringLiteral("unplanned %1 question: \"%2\"").arg(kind, text).toUtf8();
    QTest::qFail(what.constData(), __FILE__, __LINE__);
}
}  // namespace

void ScriptedPrompts::message(const QString& text, const QString& title, MessageIcon icon) {
    shown.append({QStringLiteral("message"), text, title, icon});
}

bool ScriptedPrompts::askYesNo(const QString& text, const QString& title, Answer defaultAnswer) {
    shown.append({QStringLiteral("yesno"), text, title, MessageIcon::Question, defaultAnswer});
    if (yesNoAnswers.isEmpty()) {
        failUnplanned(QStringLiteral("yes/no"), text);
        return false;
    }
    return yesNoAnswers.dequeue();
}

Answer ScriptedPrompts::askYesNoCancel(const QString& text, const QString& title) {
    shown.append({QStringLiteral("yesnocancel"), text, title, MessageIcon::Question});
    if (yesNoCancelAnswers.isEmpty()) {
        failUnplanned(QStringLiteral("yes/no/cancel"), text);
        return Answer::Cancel;
    }
    return yesNoCancelAnswers.dequeue();
}

QString ScriptedPrompts::openFileName(const QString& title, const QString& filter) {
    shown.append({QStringLiteral("open"), filter, title, MessageIcon::None});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedPrompts::saveFileName(const QString& title, const QString& filter) {
    shown.append({QStringLiteral("save"), filter, title, MessageIcon::None});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

bool ScriptedPrompts::print(const QString& title, const PrintJob& job) {
    shown.append({QStringLiteral("printer"), QString(), title, MessageIcon::None});
    const bool accepted = printerAnswers.isEmpty() ? false : printerAnswers.dequeue();
    if (accepted && printer)
        job(*printer);
    return accepted;
}

bool ScriptedPrompts::preview(const QString& title, const PrintJob& job) {
    shown.append({QStringLiteral("preview"), QString(), title, MessageIcon::None});
    if (printer)
        job(*printer);
    return true;
}

void ScriptedPrompts::setUpPrinter(const QString& title) {
    shown.append({QStringLiteral("pagesetup"), QString(), title, MessageIcon::None});
}

void ScriptedPrompts::showReports(const QStringList& texts, const QString& title,
                                  MessageIcon icon) {
    reportBoxes << texts;
    for (const QString& text : texts) shown.append({QStringLiteral("message"), text, title, icon});
}

QStringList ScriptedPrompts::messages() const {
    QStringList result;
    for (const Shown& s : shown) {
        if (s.kind == QLatin1String("message"))
            result << s.text;
    }
    return result;
}

QStringList ScriptedPrompts::texts() const {
    QStringList result;
    for (const Shown& s : shown) result << s.text;
    return result;
}

}  // namespace korvat::test
