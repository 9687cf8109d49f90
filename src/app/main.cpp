#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include "app/frmmain.h"
#include "app/program.h"
#include "app/programinfo.h"
#include "app/qtuserprompts.h"
#include "app/translations.h"
#include "base/clock.h"
#include "base/settingsstore.h"
#include "devices/qtsound.h"
#include "screenshotscript.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvat4W"));
    QApplication::setApplicationName(QStringLiteral("Korvat4W"));
    QApplication::setApplicationVersion(korvat::programVersion());
    korvat::installGermanTranslations(app);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    // For developers: saves a picture of the main window as it first appears, then quits.
    QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                  QStringLiteral("Bild des Hauptfensters speichern und beenden."),
                                  QStringLiteral("datei"));
    parser.addOption(screenshot);
    // For the pictures of the user guide (scripts/screenshots.sh); not for users, so not listed.
    QCommandLineOption pictureScript(QStringLiteral("screenshot-script"),
                                     QStringLiteral("Bilder nach einem Skript speichern."),
                                     QStringLiteral("skript"));
    QCommandLineOption pictureDir(QStringLiteral("screenshot-dir"),
                                  QStringLiteral("Ordner der Bilder."), QStringLiteral("ordner"),
                                  QStringLiteral("."));
    for (QCommandLineOption* hidden : {&pictureScript, &pictureDir}) {
        hidden->setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(*hidden);
    }
    parser.process(app);
    if (parser.isSet(pictureScript))
        return korvat::runScreenshotScript(parser.value(pictureScript), parser.value(pictureDir));

    korvat::QtUserPrompts prompts;
    korvat::SystemClock clock;
    korvat::QtSettingsStore settings;
    korvat::QtSound sound;
    korvat::Program program(prompts, clock, settings, sound);
    // The windows never wait for the line: the ports work on a thread of their own.
    program.station.runOnStationThread();
    korvat::FrmMain window(program);
    prompts.setParentWidget(&window);
    prompts.setLayoutFolderStore(&settings);
    window.show();

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(0, &window, [&window, file] {
            const bool saved = window.grab().save(file);
            // Leave without the unload, so that a picture never moves the user's window.
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
