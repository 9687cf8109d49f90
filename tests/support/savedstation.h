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

}  // namespace korvat::test
