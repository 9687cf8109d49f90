#pragma once

#include <QProcess>
#include <QStringList>

namespace korvat::test {

// One run of the built korvat4w-cli: exit status (-1 when it crashed or hung) and its output.
struct CliRun {
    int status = -1;
    QString out;
    QString err;

    QStringList outLines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QStringList errLines() const { return err.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

inline CliRun runCli(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(KORVAT_BIN_DIR "/korvat4w-cli"), args);
    CliRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

}  // namespace korvat::test
