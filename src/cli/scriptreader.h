#pragma once

#include <QByteArray>
#include <QString>

namespace korvat::cli {

// Reads a script one line at a time, as it comes: a script without end (a pipe that never
// closes) runs as far as it has come. A line ends with LF, CR LF or a lone CR (old Mac files).
class ScriptReader {
public:
    // The longest line taken, in bytes without its line end.
    static constexpr qsizetype kMaxLineBytes = 64 * 1024;

    enum class Status { Line, End, TooLong, Failed };

    // Reads from an open file descriptor, which stays the caller's.
    explicit ScriptReader(int fd) : m_fd(fd) {}

    // The next line (UTF-8) with its number in lineNumber(). TooLong: the line just begun has
    // more than kMaxLineBytes; Failed: the descriptor could not be read.
    Status next(QString* line);
    int lineNumber() const { return m_lineNumber; }
    QString errorString() const { return m_error; }

private:
    // More bytes into the buffer; false at the end or on an error.
    bool fill();

    int m_fd;
    QByteArray m_buffer;
    qsizetype m_scanned = 0;      // bytes of the buffer known to hold no line end
    bool m_skipLineFeed = false;  // the last line ended with CR: an LF right after belongs to it
    bool m_atEnd = false;
    int m_lineNumber = 0;
    QString m_error;
};

}  // namespace korvat::cli
