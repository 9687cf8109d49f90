#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "base/form.h"

namespace korvat {

class Sound;
class UserPrompts;

// `Sound`: railway sounds and station announcements played from wave files installed with the
// program, one at a time. A sound plays on while the window is closed by its close box; only
// "Sound abbrechen" and "Sound beenden" stop it.
//
// Controls (object names): buttons Sound1 to Sound12 (from top to bottom in the order of
// buttons()), Abbruch, Ende.
class SoundForm final : public Form {
public:
    static inline const QString kWindowName = QStringLiteral("Sound");
    // The button Escape presses.
    static inline const QString kCancelButton = QStringLiteral("Sound2");
    static inline const QString kAbbruch = QStringLiteral("Abbruch");
    static inline const QString kEnde = QStringLiteral("Ende");

    struct Button {
        QString name;
        QString caption;
        QString file;  // base name in the program's data directory
    };
    // Top to bottom as the window shows them.
    static const QList<Button>& buttons();

    // Sound files are looked up in the folder `directory` names when a button is pressed (the
    // installed data directory in the program).
    SoundForm(Sound& sound, UserPrompts& prompts, std::function<QString()> directory,
              QObject* parent = nullptr);

    // The path the button plays.
    QString pathOf(const QString& button) const;

private:
    void pressed(const QString& name) override;
    void play(const QString& path);
    void stop();

    Sound& m_sound;
    UserPrompts& m_prompts;
    std::function<QString()> m_directory;
};

}  // namespace korvat
