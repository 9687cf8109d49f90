// The sound window: each button plays its wave file, one sound at a time; a file that cannot be
// played is reported and nothing else changes; closing the window by its close box lets the
// sound play on. And the wave files the build made for it.
#include <QtEndian>
#include <QtTest>

#include "app/program.h"
#include "base/menuitems.h"
#include "base/settingsstore.h"
#include "extras/soundform.h"
#include "layoutfile/installeddata.h"
#include "support/fakeclock.h"
#include "support/recordingsound.h"
#include "support/recordingview.h"
#include "support/scriptedprompts.h"

using namespace korvat;
using namespace korvat::test;

namespace {

// The exact text both failure cases in missingFileIsReported expect from the prompts.
const QString kMissing = QStringLiteral("Die gewünschte Sound-Datei ist nicht vorhanden!");

// Builds a program on scripted prompts, a fake clock, in-memory settings and a recording sound,
// then opens the sound window through its menu command.
struct Fixture {
    ScriptedPrompts prompts;
    FakeClock clock;
    MemorySettingsStore settings;
    RecordingSound sound;
    // Members are constructed in declaration order, so program must come after the four objects it
    // is handed.
    Program program{prompts, clock, settings, sound};
    RecordingView view;
    // Stays null until the constructor opens the window, which is why tests verify it before use.
    Form* window = nullptr;

    // The sound window opened from the menu, with no layout loaded.
    Fixture() {
        // The view is attached before the menu command so the window's show goes through it; the
        // log is cleared at the end so each test sees only its own entries.
        program.attachView(&view);
        program.resetForStart();
        // qFatal ends the whole run, since no test can go on without the window.
        if (!program.runMenuItem(items::mnuExtrasSound))
            qFatal("no sound command");
        window = program.openForm(SoundForm::kWindowName);
        // Removes the "show Sound" entry from opening; menuOpensTheWindowAgain relies on this to
        // see exactly one close and one show.
        view.log.clear();
    }
    // The full path the window must open for a file name: the installed data directory, a slash,
    // the name.
    QString path(const QString& file) const {
        return installed::dataDirectory() + QLatin1Char('/') + file;
    }
};

// Filled by readWave; seconds is the length of the data chunk divided by the format's byte rate.
struct WaveFormat {
    int channels = 0;
    int bitsPerSample = 0;
    int encoding = 0;  // 1: PCM
    double seconds = 0;
};

// The format chunk and the length of the data chunk of a RIFF wave file; false when the file is
// no such file.
bool readWave(const QString& path, WaveFormat* format) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // The 12-byte header must read "RIFF", a 4-byte size, then "WAVE"; a shorter file or any other
    // type fails.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    // byteRate staying 0 or dataBytes staying -1 marks the fmt or data chunk as not found; the
    // check after the loop rejects both.
    int byteRate = 0;
    qint64 dataBytes = -1;
    // Each chunk from offset 12 has a 4-byte id, a 4-byte little-endian size and its body; the
    // loop stops once fewer than 8 bytes are left for a header.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const char* body = bytes.constData() + at + 8;
        // Both the declared size and the bytes present must cover the 16 bytes read: format tag at
        // 0, channels at 2, byte rate at 8, bits per sample at 14.
        if (id == "fmt " && size >= 16 && at + 8 + 16 <= bytes.size()) {
            format->encoding = qFromLittleEndian<quint16>(body);
            format->channels = qFromLittleEndian<quint16>(body + 2);
            byteRate = int(qFromLittleEndian<quint32>(body + 8));
            format->bitsPerSample = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            // A data chunk claiming more bytes than the file holds counts only the bytes present.
            dataBytes = qMin<qint64>(size, bytes.size() - at - 8);
        }
        // Chunk bodies are padded to even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    if (byteRate <= 0 || dataBytes < 0)
        return false;
    // Example: 88200 data bytes at a byte rate of 44100 give 2.0 seconds.
    format->seconds = double(dataBytes) / byteRate;
    return true;
}

}  // namespace

// m_empty is a temporary directory left empty, used as a data directory in which no wave file
// exists.
class TestSound : public QObject {
    Q_OBJECT

    QTemporaryDir m_empty;

private Q_SLOTS:
    void buttonsFromTopToBottom() {
        Fixture f;
        QVERIFY(f.window);
        QCOMPARE(f.window->caption(), QStringLiteral("Eisenbahn - Sound"));
        // The order follows the window, not the numbers: Sound11 comes after Sound7 and Sound12
        // before Sound10.
        QCOMPARE(
            f.window->controlNames(),
            QStringList({"Sound1", "Sound2", "Sound3", "Sound4", "Sound5", "Sound6", "Sound7",
                         "Sound11", "Sound8", "Sound9", "Sound12", "Sound10", "Abbruch", "Ende"}));
        // Empty because the fixture cleared the view log after opening and nothing here shows or
        // closes a window.
        QCOMPARE(f.view.log, QStringList());
    }

    // One row per button, pairing it with the file name it must open in the data directory.
    void eachButtonPlaysItsFile_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::newRow("Sound1") << "Sound1"
                                << "Einsteigen_Abfahrt.wav";
        QTest::newRow("Sound2") << "Sound2"
                                << "Zurückbleiben_Pfiff.wav";
        QTest::newRow("Sound3") << "Sound3"
                                << "Zugeinfahrt.wav";
        QTest::newRow("Sound4") << "Sound4"
                                << "Vorsicht_am_Gleis.wav";
        QTest::newRow("Sound5") << "Sound5"
                                << "Verspätungsansage.wav";
        QTest::newRow("Sound6") << "Sound6"
                                << "Dampflokfahrt.wav";
        QTest::newRow("Sound7") << "Sound7"
                                << "E_Lok_Fahrt.wav";
        QTest::newRow("Sound8") << "Sound8"
                                << "Läuten_Pfiff.wav";
        QTest::newRow("Sound9") << "Sound9"
                                << "Pfiff.wav";
        QTest::newRow("Sound10") << "Sound10"
                                 << "Schranke.wav";
        QTest::newRow("Sound11") << "Sound11"
                                 << "Diesellok.wav";
        QTest::newRow("Sound12") << "Sound12"
                                 << "Diesellokhorn.wav";
    }
    void eachButtonPlaysItsFile() {
        QFETCH(QString, button);
        QFETCH(QString, file);
        Fixture f;
        // Even with nothing played before, a press first stops and closes, then opens and plays;
        // no prompt appears and the window stays open.
        QVERIFY(f.window->press(button));
        // Whatever played before is stopped and closed first.
        QCOMPARE(f.sound.log,
                 QStringList({"stop", "close", "open " + f.path(file), QStringLiteral("play")}));
        QCOMPARE(f.sound.playing, f.path(file));
        QCOMPARE(f.prompts.texts(), QStringList());
        QVERIFY(f.program.openForm(SoundForm::kWindowName));
    }

    // The build made every file the window plays: a 16-bit PCM wave of a few seconds.
    void theBuildMadeEveryWaveFile() {
        // Walks the window's own button table, so the check covers the file behind each button.
        for (const SoundForm::Button& button : SoundForm::buttons()) {
            const QString path = installed::dataDirectory() + QLatin1Char('/') + button.file;
            WaveFormat format;
            QVERIFY2(readWave(path, &format), qPrintable(path));
            QCOMPARE(format.encoding, 1);
            QCOMPARE(format.bitsPerSample, 16);
            QVERIFY2(format.channels >= 1 && format.channels <= 2, qPrintable(button.file));
            // Length is data bytes over byte rate, as traced in readWave; the message names the
            // file and its seconds.
            QVERIFY2(format.seconds >= 1.0 && format.seconds <= 15.0,
                     qPrintable(QStringLiteral("%1: %2 s").arg(button.file).arg(format.seconds)));
        }
    }

    // The message, then the play command that fails silently; the window stays.
    void missingFileIsReported() {
        ScriptedPrompts prompts;
        RecordingSound sound;
        const QString dir = m_empty.path();
        // The form is built directly with a directory function returning the empty directory, so
        // the path it opens names no existing file.
        SoundForm form(sound, prompts, [dir] { return dir; });
        QVERIFY(form.press(QStringLiteral("Sound6")));
        QCOMPARE(prompts.messages(), QStringList{kMissing});
        // After the message the open and play are still issued in the usual order, but nothing is
        // left playing.
        QCOMPARE(sound.log, QStringList({"stop", "close", "open " + dir + "/Dampflokfahrt.wav",
                                         QStringLiteral("play")}));
        QVERIFY(sound.playing.isEmpty());

        // Without any sound output it is the same message.
        NoSound none;
        ScriptedPrompts silent;
        SoundForm mute(none, silent, [] { return installed::dataDirectory(); });
        QVERIFY(mute.press(QStringLiteral("Sound1")));
        QCOMPARE(silent.messages(), QStringList{kMissing});
    }

    void secondSoundStopsTheFirst() {
        Fixture f;
        QVERIFY(f.window->press(QStringLiteral("Sound6")));
        f.sound.log.clear();
        // Clearing the log after the first press leaves only the second press: it stops and closes
        // the first sound before opening its own.
        QVERIFY(f.window->press(QStringLiteral("Sound12")));
        QCOMPARE(f.sound.log, QStringList({"stop", "close", "open " + f.path("Diesellokhorn.wav"),
                                           QStringLiteral("play")}));
        QCOMPARE(f.sound.playing, f.path("Diesellokhorn.wav"));
    }

    // stops means the sound is stopped and closed, closes means the window is gone: Abbruch only
    // stops, Ende does both, the close box only closes and lets the sound play on.
    void endingTheWindow_data() {
        QTest::addColumn<QString>("how");  // a button, or "close box"
        QTest::addColumn<bool>("stops");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Sound abbrechen") << "Abbruch" << true << false;
        QTest::newRow("Sound beenden") << "Ende" << true << true;
        QTest::newRow("close box") << "close box" << false << true;
    }
    void endingTheWindow() {
        QFETCH(QString, how);
        QFETCH(bool, stops);
        QFETCH(bool, closes);
        Fixture f;
        // A sound is started first so there is something to stop or to keep.
        QVERIFY(f.window->press(QStringLiteral("Sound9")));
        f.sound.log.clear();
        if (how == QLatin1String("close box"))
            Q_EMIT f.window->closeRequested();  // what the window does when its box is clicked
        else
            QVERIFY(f.window->press(how));
        // playing is empty exactly when that way of ending stops the sound.
        QCOMPARE(f.sound.playing.isEmpty(), stops);
        QCOMPARE(f.sound.log, stops ? QStringList({"stop", "close"}) : QStringList());
        // openForm gives null once the window is closed.
        QCOMPARE(!f.program.openForm(SoundForm::kWindowName), closes);
        QCOMPARE(f.view.log, closes ? QStringList{"close Sound"} : QStringList());
        // Stopping again when nothing plays is harmless.
        if (stops && !closes)
            QVERIFY(f.window->press(how));
        // None of the ways of ending, nor the repeated Abbruch, shows a prompt.
        QCOMPARE(f.prompts.texts(), QStringList());
    }

    // No layout needed, and the window opens again after it was ended.
    void menuOpensTheWindowAgain() {
        // resetForStart in the fixture leaves no layout loaded, yet the menu item still opens the
        // window.
        Fixture f;
        QVERIFY(f.window->press(QStringLiteral("Ende")));
        QVERIFY(!f.program.openForm(SoundForm::kWindowName));
        QVERIFY(f.program.runMenuItem(items::mnuExtrasSound));
        QVERIFY(f.program.openForm(SoundForm::kWindowName));
        // Holds the close from Ende and the show from reopening; the first show was cleared by the
        // fixture.
        QCOMPARE(f.view.log, QStringList({"close Sound", "show Sound"}));
    }
};

// QTEST_MAIN makes the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestSound)
#include "test_sound.moc"
