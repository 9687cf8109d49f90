#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "base/sound.h"

class QAudioOutput;
class QMediaPlayer;

namespace korvat {

// The sound seam on Qt Multimedia. The player is made only for a file that exists, so a missing
// file or a machine without sound output costs nothing but a message.
class QtSound final : public Sound {
public:
    QtSound();
    ~QtSound() override;

    bool open(const QString& path, QString* error) override;
    bool play(QString* error) override;
    void stop() override;
    void close() override;
    bool isOpen() const override { return !m_path.isEmpty(); }

private:
    QString m_path;
    QString m_lastError;  // what the player reported since the file was opened
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

}  // namespace korvat
