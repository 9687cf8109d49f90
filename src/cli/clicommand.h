#pragma once

#include <QStringList>
#include <QTextStream>
#include <functional>

namespace korvat::cli {

// One subcommand of korvat4w-cli. Each lives in its own file and registers itself, so commands
// can be added without touching the dispatcher.
struct Command {
    QString name;
    QString usage;  // one line, shown by --help
    std::function<int(const QStringList& args, QTextStream& out, QTextStream& err)> run;
    // Pages with text need the fonts of a GUI application (without any window).
    bool printsPages = false;
};

bool registerCommand(Command command);
const QList<Command>& commands();

}  // namespace korvat::cli

#define KORVAT_CLI_CONCAT_INNER(a, b) a##b
#define KORVAT_CLI_CONCAT(a, b) KORVAT_CLI_CONCAT_INNER(a, b)
// Registers a command at start-up: KORVAT_CLI_COMMAND({"dump", "dump LAYOUT TABLE", runDump});
#define KORVAT_CLI_COMMAND(...)                                             \
    namespace {                                                             \
    const bool KORVAT_CLI_CONCAT(registered_, __LINE__) =                   \
        ::korvat::cli::registerCommand(::korvat::cli::Command __VA_ARGS__); \
    }
