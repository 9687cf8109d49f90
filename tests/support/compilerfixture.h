#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include "diagram/diagramlists.h"
#include "diagram/grid.h"
#include "layoutfile/layoutdatabase.h"
#include "support/scriptedprompts.h"

namespace korvat::test {

// A fresh layout file and an empty diagram for the compiler: draw a grid as text (small fixtures
// may leave out rows and columns), save it with the diagram save, then run the route finder and
// the section analysis on it.
class CompilerFixture {
public:
    CompilerFixture();

    // True when the layout file could be made; check it first.
    bool isReady() const { return m_ready; }

    // Places the tiles of the text on an empty grid and saves the diagram; false on bad text
    // (the reason is in lastError).
    bool draw(const QString& gridText);
    // Saves the diagram again from the current labels, as a second save does.
    bool saveDiagram();
    // Route finder and section analysis in one transaction, as the save pipeline runs them.
    bool compile();
    bool findRoutes();
    bool analyseSections();

    // The routes of one kind, one line each: "1: 101 102 103lr0 104 105"; the Weichen value
    // follows the cell index when it is not "000".
    QStringList routes(const QString& kind);
    // First and last SigArt of each route: "1: AnfangsHauptsignal Nr. 1 > EndPrellbock".
    QStringList routeEnds(const QString& kind);
    // The Gleisbild row of a cell; an invalid row when there is none.
    Row gleisbildRow(int cellIndex);
    // Art, ArtNr and SigBelegung of a cell: "überwachtes Gleis|2| 3 ", Null as "-".
    QString section(int cellIndex);

    QTemporaryDir dir;
    LayoutDatabase db;
    Grid grid;
    DiagramLists lists;
    ScriptedPrompts prompts;
    RuntimeError lastError;

private:
    template <typename F>
    bool inTransaction(F&& step);

    bool m_ready = false;
};

}  // namespace korvat::test
