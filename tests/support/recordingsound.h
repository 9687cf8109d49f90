#pragma once

#include <QFileInfo>
#include <QStringList>

#include "base/sound.h"

namespace korvat::test {

// The sound output as the tests hear it: every call is written to the log ("open PATH", "play",
// "stop", "close"). A file opens when it exists; `playing` is the file that plays now.
class RecordingSound final : public Sound {
public:
    QStringList log;
    QString playing;

    bool open(const QString& path, QString* error) override {
        log << QStringLiteral("open ") + path;
        if (!QFileInfo(path).isFile()) {
            if (error)
                *error = QStringLiteral("nicht gefunden");
            return false;
        }
        m_open = path;
        return true;
    }
    bool play(QString* error) override {
        log << QStringLiteral("play");
        if (m_open.isEmpty()) {
            if (error)
                *error = QStringLiteral("nichts geöffnet");
            return false;
        }
        playing = m_open;
        return true;
    }
    void stop() override {
        log << QStringLiteral("stop");
        playing.clear();
    }
    void close() override {
        log << QStringLiteral("close");
        playing.clear();
        m_open.clear();
    }
    bool isOpen() const override { return !m_open.isEmpty(); }

private:
    QString m_open;
};

}  // namespace korvat::test
