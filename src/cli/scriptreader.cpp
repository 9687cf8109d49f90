#include "scriptreader.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace korvat::cli {

bool ScriptReader::fill() {
    if (m_atEnd)
        return false;
    char chunk[4096];
    for (;;) {
        // read() returns what has come so far: a line typed or piped is taken at once.
        const ssize_t count = ::read(m_fd, chunk, sizeof chunk);
        if (count > 0) {
            m_buffer.append(chunk, count);
            return true;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
        m_atEnd = true;
        return false;
    }
}

ScriptReader::Status ScriptReader::next(QString* line) {
    for (;;) {
        if (m_skipLineFeed && !m_buffer.isEmpty()) {
            if (m_buffer.front() == '\n')
                m_buffer.remove(0, 1);
            m_skipLineFeed = false;
        }
        qsizetype end = m_scanned;
        while (end < m_buffer.size() && m_buffer[end] != '\n' && m_buffer[end] != '\r') ++end;
        const bool complete = end < m_buffer.size();
        m_scanned = end;
        if (end > kMaxLineBytes) {
            ++m_lineNumber;
            return Status::TooLong;
        }
        if (!complete && fill())
            continue;
        if (!complete && !m_error.isEmpty())
            return Status::Failed;
        if (!complete && m_buffer.isEmpty())
            return Status::End;
        // A line, or the last one without a line end.
        *line = QString::fromUtf8(m_buffer.constData(), end);
        ++m_lineNumber;
        if (complete) {
            m_skipLineFeed = m_buffer[end] == '\r';
            m_buffer.remove(0, end + 1);
        } else {
            m_buffer.clear();
        }
        m_scanned = 0;
        return Status::Line;
    }
}

}  // namespace korvat::cli
