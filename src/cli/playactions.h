#pragma once

#include <QFile>
#include <QTextStream>

#include "playscript.h"
#include "scriptreader.h"

namespace korvat::cli {

// The actions of a script one by one, as they are read.
class ScriptActions {
public:
    enum class Next { Action, End, Refused };

    ScriptActions(int fd, QTextStream& err) : m_reader(fd), m_err(err) {}

    // The next action into `line`, past comments and empty lines. Refused: the reason, naming
    // the line, is on err.
    Next next(PlayLine* line);

private:
    ScriptReader m_reader;
    QTextStream& m_err;
};

// A script in a file is checked whole before anything runs, so that a typing error at its end
// does not leave a half-run session; then it is read again from its start. A script that comes
// through a pipe can only be checked as it comes. False with the reason on err.
bool checkedBeforehand(QFile& file, QTextStream& err);

}  // namespace korvat::cli
