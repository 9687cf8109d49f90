// Start-up time of the desktop program: from process start to the main window shown, measured
// from outside (a fresh process each time) and inside (building and showing the main window).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "app/frmmain.h"
#include "app/program.h"
#include "base/clock.h"
#include "base/settingsstore.h"
#include "silentprompts.h"

namespace {

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = 11;

    // Outside: the built program shows its main window, saves its picture and quits; a bare Qt
    // main window built the same way does the same right after it, so that both see the same
    // state of the machine and the ratio of a pair is fair.
    const QString binDir = QCoreApplication::applicationDirPath();
    const QString program = QDir(binDir).absoluteFilePath(QStringLiteral("../bin/korvat4w"));
    const QString bare = QDir(binDir).absoluteFilePath(QStringLiteral("bench_barewindow"));
    QTemporaryDir dir;
    auto timedRun = [&dir](const QString& executable, double* ms) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
        process.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        process.start(executable,
                      {QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("s.png"))});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            std::fprintf(stderr, "did not start: %s\n", qPrintable(executable));
            return false;
        }
        *ms = timer.nsecsElapsed() / 1e6;
        return true;
    };
    QList<double> processMs;
    QList<double> bareMs;
    QList<double> ratios;
    for (int i = 0; i < runs; ++i) {
        double programRun = 0;
        double bareRun = 0;
        if (!timedRun(program, &programRun) || !timedRun(bare, &bareRun))
            return 1;
        processMs << programRun;
        bareMs << bareRun;
        ratios << programRun / bareRun;
    }

    // Inside: the program's objects and the main window, shown and painted once.
    QList<double> windowMs;
    for (int i = 0; i < runs; ++i) {
        korvat::bench::SilentPrompts prompts;
        korvat::SystemClock clock;
        korvat::MemorySettingsStore settings;
        QElapsedTimer timer;
        timer.start();
        korvat::Program state(prompts, clock, settings);
        korvat::FrmMain window(state);
        window.show();
        window.grab();
        windowMs << timer.nsecsElapsed() / 1e6;
    }

    std::printf(
        "startup: process start to main window shown and saved, median of %d: %.1f ms "
        "(fastest %.1f ms)\n",
        runs, median(processMs), *std::min_element(processMs.begin(), processMs.end()));
    std::printf("startup: bare Qt main window, median of %d: %.1f ms (fastest %.1f ms)\n", runs,
                median(bareMs), *std::min_element(bareMs.begin(), bareMs.end()));
    std::printf("startup: ratio to the bare window, median of %d paired runs: %.2fx\n", runs,
                median(ratios));
    std::printf(
        "startup: main window built and painted in-process, median of %d: %.1f ms "
        "(fastest %.1f ms)\n",
        runs, median(windowMs), *std::min_element(windowMs.begin(), windowMs.end()));
    return 0;
}
