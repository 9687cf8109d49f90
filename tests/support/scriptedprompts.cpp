#include "support/scriptedprompts.h"

namespace korvat::test {

void ScriptedPrompts::message(const QString& text, const QString& title, MessageIcon icon) {
    shown.append({QStringLiteral("message"), text, title, icon});
}

bool ScriptedPrompts::askYesNo(const QString& text, const QString& title) {
    shown.append({QStringLiteral("yesno"), text, title, MessageIcon::Question});
    return yesNoAnswers.isEmpty() ? false : yesNoAnswers.dequeue();
}

Answer ScriptedPrompts::askYesNoCancel(const QString& text, const QString& title) {
    shown.append({QStringLiteral("yesnocancel"), text, title, MessageIcon::Question});
    return yesNoCancelAnswers.isEmpty() ? Answer::Cancel : yesNoCancelAnswers.dequeue();
}

QString ScriptedPrompts::openFileName(const QString& title, const QString& filter) {
    shown.append({QStringLiteral("open"), filter, title, MessageIcon::None});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedPrompts::saveFileName(const QString& title, const QString& filter) {
    shown.append({QStringLiteral("save"), filter, title, MessageIcon::None});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

bool ScriptedPrompts::choosePrinter(const QString& title) {
    shown.append({QStringLiteral("printer"), QString(), title, MessageIcon::None});
    return printerAnswers.isEmpty() ? false : printerAnswers.dequeue();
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
