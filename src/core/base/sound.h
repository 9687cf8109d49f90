#pragma once

#include <QString>

namespace korvat {

// One sound file at a time, as the railway sounds play them: open a file, play it, stop it,
// close it. A file that cannot be played is reported, never a reason to stop the program.
class Sound {
public:
    virtual ~Sound() = default;

    // False with a German description in *error when the file cannot be opened.
    virtual bool open(const QString& path, QString* error) = 0;
    // Plays the open file from its start; false with a description when nothing is open or the
    // file cannot be played.
    virtual bool play(QString* error) = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

// The sound of a program without sound output (the command-line tool, the tests): every file
// is refused, so the user hears of it as of a missing file.
class NoSound final : public Sound {
public:
    bool open(const QString&, QString* error) override {
        if (error)
            *error = QStringLiteral("Es ist keine Tonausgabe vorhanden.");
        return false;
    }
    bool play(QString* error) override {
        if (error)
            *error = QStringLiteral("Es ist keine Klangdatei geöffnet.");
        return false;
    }
    void stop() override {}
    void close() override {}
    bool isOpen() const override { return false; }
};

}  // namespace korvat
