#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace korvat {
class Program;
}

namespace korvat::cli {

class HeadlessView;
class PlayClock;
class PlayPrompts;

// One action of a play script, with its line number in the file.
struct PlayLine {
    int number = 0;
    QString verb;  // menu, click, press, set, key, answer, wait, tick, contact, print
    QStringList args;
    QString rest;  // the text after the verb's fixed arguments: an answer, a typed value
};

enum class LineKind { Action, Nothing, Refused };

// One line of a script, number `number`, without its line end: an Action into `line`, Nothing for
// a comment (#) or an empty line, Refused with the reason on err, naming the line, when it is no
// action the runner knows or its arguments are wrong.
LineKind parsePlayLine(const QString& text, int number, PlayLine* line, QTextStream& err);

// Runs the actions on a program whose layout is open, as a user would: menu items, clicks on the
// diagram, buttons and fields of the open windows. The questions the actions ask take the queued
// answers.
class PlayRunner {
public:
    // The main window's timer starts with the runner; its first tick falls 1.3 s later.
    PlayRunner(Program& program, HeadlessView& view, PlayPrompts& prompts, PlayClock* fakeClock,
               QTextStream& out, QTextStream& err);

    // False with the reason on err when the action found no such menu item, window or control.
    bool run(const PlayLine& line);
    // The program was ended ("Programm beenden"): the script ends here.
    bool finished() const;

private:
    bool fail(const PlayLine& line, const QString& why);
    // The clocks move on to `monotonicMs`: at once with the fake clock, else the event loop runs
    // until then.
    void moveClockTo(qint64 monotonicMs);
    void waitRunningTicks(qint64 milliseconds);
    void runTicks(int count);

    Program& m_program;
    HeadlessView& m_view;
    PlayPrompts& m_prompts;
    PlayClock* m_fakeClock;
    QTextStream& m_out;
    QTextStream& m_err;
    // When the timer fires next, on the monotonic clock.
    qint64 m_nextTickMs = 0;
};

}  // namespace korvat::cli
