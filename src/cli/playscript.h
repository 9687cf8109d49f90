#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace korvat {
class Program;
}

namespace korvat::cli {

class PlayClock;
class PlayPrompts;

// One action of a play script, with its line number in the file.
struct PlayLine {
    int number = 0;
    QString verb;  // menu, click, press, set, answer, wait, print
    QStringList args;
    QString rest;  // the text after the verb's fixed arguments: an answer, a typed value
};

// Splits a script into its actions; comments (#) and empty lines are skipped. False with the
// reason on err, naming the line, when a line is no action the runner knows or its arguments
// are wrong: then nothing of the script has run.
bool parsePlayScript(const QString& script, QList<PlayLine>* lines, QTextStream& err);

// Runs the actions on a program whose layout is open, as a user would: menu items, clicks on the
// diagram, buttons and fields of the open windows. The questions the actions ask take the queued
// answers.
class PlayRunner {
public:
    PlayRunner(Program& program, PlayPrompts& prompts, PlayClock* fakeClock, QTextStream& out,
               QTextStream& err)
        : m_program(program), m_prompts(prompts), m_fakeClock(fakeClock), m_out(out), m_err(err) {}

    // False with the reason on err when the action found no such menu item, window or control.
    bool run(const PlayLine& line);

private:
    bool fail(const PlayLine& line, const QString& why);

    Program& m_program;
    PlayPrompts& m_prompts;
    PlayClock* m_fakeClock;
    QTextStream& m_out;
    QTextStream& m_err;
};

}  // namespace korvat::cli
