#pragma once

#include <QFile>

#include "app/savepipeline.h"
#include "base/appstate.h"
#include "diagram/diagramlists.h"
#include "layoutfile/interfacesettingsrow.h"
#include "layoutfile/pipelinefixture.h"
#include "support/scriptedprompts.h"

namespace korvat::test {

// The small station of the compiler tests (kStationGrid), saved as the editor saves it, on
// command-station port 1 with a plain serial DCC interface and no pause before a frame. Its
// turnouts "Weiche Nr. 1" and "Weiche Nr. 2" lie on cells 103 and 107; IN_OUT holds seven
// elements with the default addresses.
//
// Another grid (the text form of the grid files, rows from the top) saves that layout instead.
inline QString savedStation(const QString& path, const QString& gridText = kStationGrid) {
    QFile::remove(path);
    RuntimeError error;
    if (!buildLayoutTemplate(path, &error))
        qFatal("template: %s", qPrintable(error.message()));
    LayoutDatabase db;
    if (!db.open(path))
        qFatal("cannot open %s", qPrintable(path));
    AppState state;
    loadInterfaceSettings(db, &state.interface, nullptr);
    state.interface.comfeld = QStringLiteral("1");
    state.interface.Formatfeld = QStringLiteral("D");
    state.interface.Warte = QStringLiteral("0");
    state.interface.USBfeld = QStringLiteral("0");
    state.Anlagendatei = path;
    Grid grid;
    placeText(grid, gridText);
    DiagramLists lists;
    ScriptedPrompts prompts;
    SavePipelineContext context{db, grid, lists, state, prompts};
    if (!runSavePipeline(context, nullptr))
        qFatal("station not saved");
    return path;
}

// The station of the turntable fixture (grids/station.grid) as savedStation takes it: the grid
// file without its comment lines.
inline QString stationGridText() {
    QFile file(QStringLiteral(KORVAT_TEST_FIXTURES "/grids/station.grid"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("station grid missing");
    QString text;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.startsWith(u'#'))
            text += line + u'\n';
    }
    return text;
}

// An XpressNet accessory command as the wire carries it for a row of IN_OUT: sent twice.
inline QByteArray xpressNetAccessoryTwice(int decoder, int pair, int output) {
    QByteArray frame;
    frame += char(0x52);
    frame += char(decoder);
    frame += char(0x88 | ((pair - 1) << 1) | output);
    frame += char(0x52 ^ decoder ^ (0x88 | ((pair - 1) << 1) | output));
    return frame + frame;
}

}  // namespace korvat::test
