#include "cliarguments.h"

namespace korvat::cli {

CommandArguments::CommandArguments(const QList<QCommandLineOption>& options) {
    m_parser.addOptions(options);
}

bool CommandArguments::parse(const QStringList& args) {
    // The parser skips the program name it expects first.
    if (m_parser.parse(QStringList{QStringLiteral("korvat4w-cli")} + args))
        return true;
    const QStringList unknown = m_parser.unknownOptionNames();
    if (unknown.isEmpty()) {
        // Only an option at the very end can lack its value.
        m_wrong = args.value(args.size() - 1);
        return false;
    }
    const QString& name = unknown.first();
    for (const QString& arg : args) {
        if (arg == QLatin1String("--"))
            break;
        const bool longForm =
            arg.startsWith(QLatin1String("--")) &&
            (arg.mid(2) == name || arg.mid(2).startsWith(name + QLatin1Char('=')));
        const bool shortForm = !arg.startsWith(QLatin1String("--")) &&
                               arg.startsWith(QLatin1Char('-')) && arg.mid(1).contains(name);
        if (longForm || shortForm) {
            m_wrong = arg;
            return false;
        }
    }
    m_wrong = QStringLiteral("--") + name;
    return false;
}

QStringList CommandArguments::positionalOnly(const QStringList& args) {
    CommandArguments parsed;
    return parsed.parse(args) ? parsed.positional() : QStringList();
}

}  // namespace korvat::cli
