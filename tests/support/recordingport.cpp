/*
 * Implements the recording port declared in the header: each override first appends its call to
 * `calls` and then acts on the knobs. Writes succeed only while open. A successful write is stored
 * with its time, and its answer is queued for the next readAll. frames, count and essentials read
 * the record back.
 */
#include "support/recordingport.h"

#include <utility>

#include "station/framebytes.h"

namespace korvat::test {

// Only the bytes of successful writes, in order, without their times.
QList<QByteArray> RecordingPort::frames() const {
    QList<QByteArray> result;
    for (const Written& w : written) result << w.bytes;
    return result;
}

int RecordingPort::count(const QString& kind) const {
    int n = 0;
    for (const QString& call : calls) {
        // A prefix must end at a blank, so "port" counts "port 1" but "write" does not count
        // "writeX".
        if (call == kind || call.startsWith(kind + QLatin1Char(' ')))
            ++n;
    }
    return n;
}

QStringList RecordingPort::essentials() const {
    QStringList result;
    for (const QString& call : calls) {
        // Only the exact entries "read", "clear" and "cts" are dropped.
        if (call != QLatin1String("read") && call != QLatin1String("clear") &&
            call != QLatin1String("cts"))
            result << call;
    }
    return result;
}

bool RecordingPort::open(RuntimeError* error) {
    // The attempt is logged even when it fails.
    calls << QStringLiteral("open");
    // Being open already is checked before refuseOpen, so it wins with error 8005.
    if (m_open) {
        if (error)
            *error = {8005, QStringLiteral("Anschluss bereits geöffnet")};
        return false;
    }
    if (refuseOpen) {
        if (error)
            *error = openError;
        return false;
    }
    m_open = true;
    return true;
}

void RecordingPort::close() {
    calls << QStringLiteral("close");
    m_open = false;
}

void RecordingPort::setPortNumber(int number) {
    calls << QStringLiteral("port %1").arg(number);
    m_number = number;
}

void RecordingPort::setSettings(const QString& settings) {
    calls << QStringLiteral("settings ") + settings;
    m_settings = settings;
}

void RecordingPort::setHandshaking(int mode) {
    calls << QStringLiteral("handshaking %1").arg(mode);
    m_handshaking = mode;
}

void RecordingPort::setBufferSizes(int input, int output) {
    calls << QStringLiteral("buffers %1 %2").arg(input).arg(output);
    m_input = input;
    m_output = output;
}

QByteArray RecordingPort::readAll() {
    calls << QStringLiteral("read");
    // The exchange empties incoming, so each byte is handed out once.
    return std::exchange(incoming, QByteArray());
}

void RecordingPort::clearBuffers() {
    calls << QStringLiteral("clear");
}

bool RecordingPort::clearToSend() const {
    calls << QStringLiteral("cts");
    // With ctsRefusals 2, the polls give false, false, and then `cts`.
    if (ctsRefusals > 0) {
        --ctsRefusals;
        return false;
    }
    return cts;
}

bool RecordingPort::write(const QByteArray& frame, RuntimeError* error) {
    calls << QStringLiteral("write ") + frameToString(frame);
    // The index also counts attempts that fail while closed. With failWrite 0, the very first
    // attempt fails, is logged in `calls` and does not appear in `written`.
    const int attempt = m_writeAttempts++;
    if (!m_open) {
        if (error)
            *error = {8018, QStringLiteral("Vorgang nur bei geöffnetem Anschluss gültig")};
        return false;
    }
    if (attempt == failWrite) {
        if (error)
            *error = writeError;
        return false;
    }
    written.append({frame, m_clock ? m_clock->monotonicMs() : 0});
    if (answer)
        incoming += answer(frame);
    return true;
}

}  // namespace korvat::test
