#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>

#include "base/clock.h"
#include "station/serialport.h"

namespace korvat::test {

// A serial port that records every call in order ("open", "write 52 05 8D DA", "cts", ...)
// and every written frame with the clock's monotonic time, and that can be told to fail.
class RecordingPort final : public SerialPort {
public:
    struct Written {
        QByteArray bytes;
        qint64 atMs = 0;
    };

    // The clock stamps the writes; without one they are stamped 0.
    explicit RecordingPort(const Clock* clock = nullptr, int number = 1)
        : m_clock(clock), m_number(number) {}

    // Knobs.
    bool refuseOpen = false;  // open() fails with openError
    RuntimeError openError{errors::kPortUnusable, QStringLiteral("Ungültige Anschlussnummer")};
    bool cts = true;              // what clearToSend() reports
    mutable int ctsRefusals = 0;  // ... after reporting false this many times
    int failWrite = -1;  // the write attempt with this index (0 first) fails with writeError
    RuntimeError writeError{8015, QStringLiteral("Gerät nicht bereit")};
    QByteArray incoming;  // handed out (once) by the next readAll()
    // What the device on the line answers to a frame written; added to incoming.
    std::function<QByteArray(const QByteArray&)> answer;

    // What happened.
    mutable QStringList calls;  // clearToSend() is const but counts too
    QList<Written> written;

    QList<QByteArray> frames() const;
    // Calls of one kind ("open", "close", "write", ...), counted.
    int count(const QString& kind) const;
    // The calls without the reads, clears and clear-to-send polls in between.
    QStringList essentials() const;

    bool isOpen() const override { return m_open; }
    bool open(RuntimeError* error) override;
    void close() override;
    void setPortNumber(int number) override;
    int portNumber() const override { return m_number; }
    void setSettings(const QString& settings) override;
    QString settings() const override { return m_settings; }
    void setHandshaking(int mode) override;
    int handshaking() const override { return m_handshaking; }
    void setBufferSizes(int input, int output) override;
    QByteArray readAll() override;
    void clearBuffers() override;
    bool clearToSend() const override;
    bool write(const QByteArray& frame, RuntimeError* error) override;

    int inputBufferSize() const { return m_input; }
    int outputBufferSize() const { return m_output; }

private:
    const Clock* m_clock;
    bool m_open = false;
    int m_number;
    QString m_settings = QStringLiteral("9600, N, 8, 1");
    int m_handshaking = 0;
    int m_input = 4096;
    int m_output = 512;
    int m_writeAttempts = 0;
};

}  // namespace korvat::test
