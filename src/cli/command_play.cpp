// korvat4w-cli play [--device DEV] [--frames] [--fake-clock] LAYOUT.MDB [SCRIPT]: opens a layout
// for operation as the start dialog does and runs a script of user actions on it.
#include <QFile>
#include <QTextStream>
#include <memory>

#include <unistd.h>

#include "app/program.h"
#include "base/settingsstore.h"
#include "cliarguments.h"
#include "clicommand.h"
#include "clipipeline.h"
#include "headlessview.h"
#include "playactions.h"
#include "playclock.h"
#include "playprompts.h"
#include "playscript.h"
#include "playsettings.h"
#include "station/portmapping.h"

namespace {

using namespace korvat;

const char* kUsage =
    "Aufruf: korvat4w-cli play [--device DEV] [--frames] [--fake-clock] [--settings DIR] "
    "LAYOUT.MDB [SKRIPT]";

// Where the script comes from: the file named, else the standard input.
bool openScript(const QString& path, QFile* file, QTextStream& err) {
    // Unbuffered: the reader takes what has come, line by line, from the descriptor itself.
    const bool opened =
        path.isEmpty()
            ? file->open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered)
            : (file->setFileName(path), file->open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    if (!opened) {
        err << "Das Skript " << path << " lässt sich nicht lesen: " << file->errorString() << '\n';
        return false;
    }
    return true;
}

// Every frame written to a port, as upper-case hex bytes.
void printFrames(FrameMonitor& monitor, QTextStream& out) {
    QObject::connect(&monitor, &FrameMonitor::entryAdded, [&out](const FrameMonitor::Entry& entry) {
        if (entry.direction != FrameMonitor::Direction::Sent)
            return;
        out << ">> " << entry.bytes.toHex(' ').toUpper() << '\n';
        out.flush();
    });
}

int runPlay(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString kDevice = QStringLiteral("device");
    const QString kFrames = QStringLiteral("frames");
    const QString kFakeClock = QStringLiteral("fake-clock");
    const QString kSettings = QStringLiteral("settings");
    cli::CommandArguments parsed({QCommandLineOption(kDevice, QString(), QStringLiteral("DEV")),
                                  QCommandLineOption(kFrames), QCommandLineOption(kFakeClock),
                                  QCommandLineOption(kSettings, QString(), QStringLiteral("DIR"))});
    if (!parsed.parse(arguments) || parsed.positional().isEmpty() ||
        parsed.positional().size() > 2) {
        err << kUsage << '\n';
        return cli::kExitBadInput;
    }
    const QString layout = parsed.positional().front();
    QFile scriptFile;
    if (!openScript(parsed.positional().value(1), &scriptFile, err) ||
        !cli::checkedBeforehand(scriptFile, err))
        return cli::kExitBadInput;
    cli::ScriptActions script(scriptFile.handle(), err);

    // The user's settings, as the program reads them: what they switch on (the phone-throttle
    // server) runs here too. Without --device the ports lead where the user's mapping says.
    if (parsed.isSet(kSettings))
        cli::useSettingsFolder(parsed.value(kSettings));
    QtSettingsStore userSettings;
    cli::PinnedSettingsStore settings(userSettings);
    const QString device = parsed.value(kDevice);
    if (!device.isEmpty()) {
        const QString target = device.compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("Simulator")
                                   : device;
        for (int n = kFirstPortNumber; n <= kLastPortNumber; ++n)
            settings.pin(PortMapping::section(), PortMapping::key(n), target.trimmed());
    }
    std::unique_ptr<Clock> clock;
    cli::PlayClock* fakeClock = nullptr;
    if (parsed.isSet(kFakeClock)) {
        auto fake = std::make_unique<cli::PlayClock>(QTime::currentTime());
        fakeClock = fake.get();
        clock = std::move(fake);
    } else {
        clock = std::make_unique<SystemClock>();
    }

    cli::PlayPrompts prompts(out);
    Program program(prompts, *clock, settings);
    cli::HeadlessView view(program.state, &program);
    program.attachView(&view);
    if (parsed.isSet(kFrames))
        printFrames(program.station.monitor, out);
    program.resetForStart();

    // The answers before the first action are for the questions of the opening.
    cli::PlayRunner runner(program, view, prompts, fakeClock, out, err);
    cli::PlayLine line;
    cli::ScriptActions::Next next = script.next(&line);
    for (; next == cli::ScriptActions::Next::Action && line.verb == QLatin1String("answer");
         next = script.next(&line))
        runner.run(line);
    if (next == cli::ScriptActions::Next::Refused)
        return cli::kExitBadInput;
    prompts.chooseFileOnce(layout);
    const StartOutcome opened = program.startChoice(StartChoice::OperateLayout);
    prompts.chooseFileOnce({});
    if (opened != StartOutcome::Started) {
        err << "Die Anlage " << layout << " lässt sich nicht öffnen.\n";
        return cli::kExitRefused;
    }
    int status = cli::kExitDone;
    for (; next == cli::ScriptActions::Next::Action; next = script.next(&line)) {
        if (!runner.run(line)) {
            status = cli::kExitBadInput;
            break;
        }
        // "Programm beenden" ends the run; what follows in the script is not read.
        if (runner.finished())
            break;
    }
    if (next == cli::ScriptActions::Next::Refused)
        status = cli::kExitBadInput;
    // A Märklin-Motorola link keeps its port open for the next command; there is none.
    program.station.xmComm1.close();
    program.attachView(nullptr);
    return status;
}

}  // namespace

KORVAT_CLI_COMMAND({QStringLiteral("play"),
                    QStringLiteral("play [--device DEV] [--frames] [--fake-clock] [--settings DIR] "
                                   "LAYOUT.MDB [SKRIPT]"),
                    runPlay, true})
