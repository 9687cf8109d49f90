// korvat4w-cli: the layout tools without a window, for scripts, checks and version control.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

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

bool printsPages(int argc, char** argv) {
    if (argc < 2)
        return false;
    const QString name = QString::fromLocal8Bit(argv[1]);
    for (const korvat::cli::Command& command : korvat::cli::commands()) {
        if (command.name == name)
            return command.printsPages;
    }
    return false;
}

// The fonts come from a GUI application on a platform without a screen. It wants a private
// runtime directory; one made as Qt would make it keeps the output of a run free of Qt's note
// that none was named.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    if (!printsPages(argc, argv))
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray runtime =
            QFile::encodeName(QDir::tempPath() + QStringLiteral("/runtime-%1").arg(getuid()));
        mkdir(runtime.constData(), S_IRWXU);
        struct stat info {};
        if (stat(runtime.constData(), &info) == 0 && info.st_uid == getuid() &&
            (info.st_mode & 0777) == S_IRWXU)
            qputenv("XDG_RUNTIME_DIR", runtime);
    }
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
    QCoreApplication& app = *application;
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
