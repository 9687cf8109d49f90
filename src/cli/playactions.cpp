#include "playactions.h"

#include <unistd.h>

namespace korvat::cli {

ScriptActions::Next ScriptActions::next(PlayLine* line) {
    QString text;
    for (;;) {
        switch (m_reader.next(&text)) {
            case ScriptReader::Status::End:
                return Next::End;
            case ScriptReader::Status::TooLong:
                m_err << "Zeile " << m_reader.lineNumber() << " ist länger als "
                      << ScriptReader::kMaxLineBytes / 1024 << " KiB\n";
                return Next::Refused;
            case ScriptReader::Status::Failed:
                m_err << "Das Skript lässt sich ab Zeile " << m_reader.lineNumber()
                      << " nicht lesen: " << m_reader.errorString() << '\n';
                return Next::Refused;
            case ScriptReader::Status::Line:
                break;
        }
        switch (parsePlayLine(text, m_reader.lineNumber(), line, m_err)) {
            case LineKind::Action:
                return Next::Action;
            case LineKind::Refused:
                return Next::Refused;
            case LineKind::Nothing:
                break;
        }
    }
}

bool checkedBeforehand(QFile& file, QTextStream& err) {
    if (file.isSequential())
        return true;
    ScriptActions check(file.handle(), err);
    PlayLine line;
    ScriptActions::Next next;
    while ((next = check.next(&line)) == ScriptActions::Next::Action) {
    }
    if (next == ScriptActions::Next::Refused)
        return false;
    if (::lseek(file.handle(), 0, SEEK_SET) != 0) {
        err << "Das Skript " << file.fileName() << " lässt sich nicht lesen\n";
        return false;
    }
    return true;
}

}  // namespace korvat::cli
