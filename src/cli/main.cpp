// korvat4w-cli: the layout tools without a window, for scripts, checks and version control.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "clicommand.h"

namespace korvat::cli {

namespace {
QList<Command>& registry() {
    static QList<Command> list;
    return list;
}
}  // namespace

bool registerCommand(Command command) {
    registry().append(std::move(command));
    return true;
}

const QList<Command>& commands() {
    return registry();
}

}  // namespace korvat::cli

namespace {

void printHelp(QTextStream& out) {
    out << "Aufruf: korvat4w-cli BEFEHL [ARGUMENTE]\n"
           "Werkzeuge für Korvat4W-Anlagendateien ohne Fenster.\n\n"
           "  --help      diese Hilfe\n"
           "  --version   Programmversion\n";
    QList<korvat::cli::Command> sorted = korvat::cli::commands();
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    if (!sorted.isEmpty())
        out << "\nBefehle:\n";
    for (const korvat::cli::Command& command : sorted)
        out << "  korvat4w-cli " << command.usage << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvat4w-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVAT_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.front() == QLatin1String("--help") ||
        args.front() == QLatin1String("-h")) {
        printHelp(out);
        return args.isEmpty() ? 2 : 0;
    }
    if (args.front() == QLatin1String("--version")) {
        out << "korvat4w-cli " << KORVAT_VERSION << '\n';
        return 0;
    }
    const QString name = args.takeFirst();
    for (const korvat::cli::Command& command : korvat::cli::commands()) {
        if (command.name == name)
            return command.run(args, out, err);
    }
    err << "Unbekannter Befehl: " << name << " (korvat4w-cli --help)\n";
    return 2;
}
