#include "devices/qtsound.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace korvat {

namespace {
void report(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// The player finds out only later, on its own thread, that a file holds no sound; a wave file
// shows it in its first bytes, so a broken one is refused at once, like a missing one.
bool looksLikeWave(const QString& path) {
    if (!path.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}
}  // namespace

QtSound::QtSound() = default;

QtSound::~QtSound() {
    close();
}

bool QtSound::open(const QString& path, QString* error) {
    close();
    const QFileInfo file(path);
    if (!file.exists() || !file.isFile()) {
        report(error, QStringLiteral("Die Klangdatei \"%1\" wurde nicht gefunden.").arg(path));
        return false;
    }
    if (!file.isReadable() || !looksLikeWave(path)) {
        report(error, QStringLiteral("Die Klangdatei \"%1\" kann nicht gelesen werden.").arg(path));
        return false;
    }
    if (QMediaDevices::audioOutputs().isEmpty()) {
        report(error, QStringLiteral("Es ist keine Tonausgabe vorhanden."));
        return false;
    }
    m_output = std::make_unique<QAudioOutput>();
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_output.get());
    QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
                     [this](QMediaPlayer::Error, const QString& text) { m_lastError = text; });
    m_lastError.clear();
    m_player->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    if (m_player->error() != QMediaPlayer::NoError) {
        report(error, QStringLiteral("Die Klangdatei \"%1\" kann nicht abgespielt werden: %2")
                          .arg(path, m_player->errorString()));
        close();
        return false;
    }
    m_path = path;
    return true;
}

bool QtSound::play(QString* error) {
    if (!m_player) {
        report(error, QStringLiteral("Es ist keine Klangdatei geöffnet."));
        return false;
    }
    if (!m_lastError.isEmpty()) {
        report(error, QStringLiteral("Die Klangdatei \"%1\" kann nicht abgespielt werden: %2")
                          .arg(m_path, m_lastError));
        return false;
    }
    m_player->setPosition(0);
    m_player->play();
    return true;
}

void QtSound::stop() {
    if (m_player)
        m_player->stop();
}

void QtSound::close() {
    if (m_player)
        m_player->stop();
    m_player.reset();
    m_output.reset();
    m_path.clear();
    m_lastError.clear();
}

}  // namespace korvat
