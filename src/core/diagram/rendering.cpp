#include "diagram/rendering.h"

#include "base/layoutguard.h"

#include "base/appstate.h"
#include "base/menuitems.h"
#include "base/userprompts.h"
#include "diagram/diagramlists.h"
#include "diagram/grid.h"
#include "diagram/routeelement.h"
#include "diagram/tilecatalogue.h"
#include "diagram/tileloading.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat {

namespace {

// A text field holding a single blank is empty; so is a Null that a damaged file may carry,
// which must not turn into a label ending in "; ".
bool holdsTrain(const QString& zugBelegung) {
    return !zugBelegung.isEmpty() && zugBelegung != QLatin1String(" ");
}

void reportReadError(const LayoutDatabase& db, UserPrompts& prompts) {
    showRuntimeError(prompts, db.lastError());
}

}  // namespace

void occupancyPass(Grid& grid, const QList<Row>& rows) {
    for (const Row& row : rows) {
        const QString train = row.text(u"ZugBelegung");
        const int index = row.integer(u"xyIndex");
        if (!holdsTrain(train) || !isCellIndex(index))
            continue;
        Cell cell = grid.cell(index);
        cell.label += QStringLiteral("; ") + train;
        if (isTileNumber(cell.tag))
            cell.picture = {cell.tag, PictureKind::BilderDown};
        grid.setCell(index, cell);
    }
}

void routePass(Grid& grid, const QList<Row>& fahrstrRows, const QStringList& setRoutes,
               DiagramRedrawView& view) {
    for (const QString& entry : setRoutes) {
        const qsizetype blank = entry.indexOf(u' ');
        if (blank < 0)
            continue;
        const QString kind = entry.left(blank);
        bool ok = false;
        const int number = entry.mid(blank + 1).trimmed().toInt(&ok);
        if (!ok)
            continue;
        for (const Row& row : fahrstrRows) {
            if (row.integer(u"FahrstrNr") != number || row.text(u"ZugFahrRaWeg") != kind)
                continue;
            const QString sigArt = row.text(u"SigArt");
            const bool end = sigArt.contains(u"End");
            drawRouteElement(grid, row, kind, sigArt.contains(u"Anfangs"), end);
            view.hidePalette();
            if (end)
                break;
        }
    }
}

bool Bildzurückssetzen(Grid& grid, LayoutDatabase& db, DiagramRedrawView& view) {
    grid.clearLabels();
    view.hidePalette();
    return loadTiles(grid, db);
}

bool Bildaufbau(Grid& grid, LayoutDatabase& db, DiagramLists& lists, DiagramRedrawView& view) {
    grid.clearLabels();
    view.hidePalette();
    QList<Row> gleisbild;
    if (!db.rows(tables::Gleisbild, &gleisbild))
        return false;
    loadTiles(grid, gleisbild);
    occupancyPass(grid, gleisbild);
    QList<Row> fahrstr;
    if (!db.rows(tables::Fahrstr, &fahrstr))
        return false;
    routePass(grid, fahrstr, lists.eingFahrstrListe, view);
    // The position scratch of route setting is left empty, as after a setting.
    lists.Zwischenliste.clear();
    return true;
}

bool runBildneuaufbau(AppState& state, Grid& grid, LayoutDatabase& db, DiagramLists& lists,
                      UserPrompts& prompts, DiagramRedrawView& view) {
    if (!checkLayoutGuard(state, prompts, QStringLiteral("Bildneuaufbau"), LayoutGuard::Full))
        return false;
    view.closeCurrentOccupancyEditor();
    state.marks.setChecked(items::mnuSteuernGleisbelegungsteuern, false);
    if (!Bildaufbau(grid, db, lists, view)) {
        reportReadError(db, prompts);
        return false;
    }
    return true;
}

bool runBildZurücksetzen(AppState& state, Grid& grid, LayoutDatabase& db, UserPrompts& prompts,
                         DiagramRedrawView& view) {
    if (!checkLayoutGuard(state, prompts, QStringLiteral("Bild zurücksetzen"), LayoutGuard::Full))
        return false;
    view.closeCurrentOccupancyEditor();
    state.marks.setChecked(items::mnuSteuernGleisbelegungsteuern, false);
    if (!Bildzurückssetzen(grid, db, view)) {
        reportReadError(db, prompts);
        return false;
    }
    return true;
}

}  // namespace korvat
