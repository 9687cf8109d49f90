#include "extras/soundform.h"

#include "base/sound.h"
#include "base/userprompts.h"

namespace korvat {

const QList<SoundForm::Button>& SoundForm::buttons() {
    static const QList<Button> list{
        {QStringLiteral("Sound1"),
         QStringLiteral("Einsteigen, Türen schließen und Vorsicht bei Abfahrt"),
         QStringLiteral("Einsteigen_Abfahrt.wav")},
        {QStringLiteral("Sound2"),
         QStringLiteral("Bitte zurückbleiben und Pfiff der Bahnhofsaufsicht"),
         QStringLiteral("Zurückbleiben_Pfiff.wav")},
        {QStringLiteral("Sound3"),
         QStringLiteral("Bitte Vorsicht an der Bahnsteigkante, der Zug fährt ein"),
         QStringLiteral("Zugeinfahrt.wav")},
        {QStringLiteral("Sound4"),
         QStringLiteral("Vorsicht an der Bahnsteigkante, bitte zurücktreten"),
         QStringLiteral("Vorsicht_am_Gleis.wav")},
        {QStringLiteral("Sound5"),
         QStringLiteral("Die Ankunft des Zuges verspätet sich um 60 Minuten"),
         QStringLiteral("Verspätungsansage.wav")},
        {QStringLiteral("Sound6"), QStringLiteral("Vorbeifahrt eines Zuges mit Dampflok"),
         QStringLiteral("Dampflokfahrt.wav")},
        {QStringLiteral("Sound7"), QStringLiteral("Vorbeifahrt eines Zuges mit E - Lok"),
         QStringLiteral("E_Lok_Fahrt.wav")},
        {QStringLiteral("Sound11"), QStringLiteral("Vorbeitfahrt eines Zuges mit Diesellok"),
         QStringLiteral("Diesellok.wav")},
        {QStringLiteral("Sound8"), QStringLiteral("Läuten und Doppelpfiff einer Dampflok"),
         QStringLiteral("Läuten_Pfiff.wav")},
        {QStringLiteral("Sound9"), QStringLiteral("Pfeifen einer Damplok"),
         QStringLiteral("Pfiff.wav")},
        {QStringLiteral("Sound12"), QStringLiteral("Horn einer Diesellok"),
         QStringLiteral("Diesellokhorn.wav")},
        {QStringLiteral("Sound10"), QStringLiteral("Öffnen bzw. Schließen einer Schranke"),
         QStringLiteral("Schranke.wav")},
    };
    return list;
}

SoundForm::SoundForm(Sound& sound, UserPrompts& prompts, std::function<QString()> directory,
                     QObject* parent)
    : Form(kWindowName, parent),
      m_sound(sound),
      m_prompts(prompts),
      m_directory(std::move(directory)) {
    setCaption(QStringLiteral("Eisenbahn - Sound"));
    for (const Button& button : buttons()) declare(button.name, Control::Button, button.caption);
    declare(kAbbruch, Control::Button, QStringLiteral("Sound abbrechen"));
    declare(kEnde, Control::Button, QStringLiteral("Sound beenden"));
}

QString SoundForm::pathOf(const QString& button) const {
    for (const Button& b : buttons()) {
        if (b.name == button)
            return m_directory() + QLatin1Char('/') + b.file;
    }
    return {};
}

void SoundForm::pressed(const QString& name) {
    if (name == kAbbruch) {
        stop();
    } else if (name == kEnde) {
        stop();
        Q_EMIT closeRequested();
    } else {
        play(pathOf(name));
    }
}

// The previous sound ends first: one sound at a time, and the new one from its beginning.
void SoundForm::play(const QString& path) {
    stop();
    if (!m_sound.open(path, nullptr))
        m_prompts.message(QStringLiteral("Die gewünschte Sound-Datei ist nicht vorhanden!"));
    // Whatever open said: a file that could not be opened plays nothing, silently.
    m_sound.play(nullptr);
}

void SoundForm::stop() {
    m_sound.stop();
    m_sound.close();
}

}  // namespace korvat
