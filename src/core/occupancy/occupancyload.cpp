#include "occupancy/occupancyload.h"

#include <QList>
#include <utility>

#include "base/appstate.h"
#include "base/layoutguard.h"
#include "base/menuitems.h"
#include "base/userprompts.h"
#include "diagram/grid.h"
#include "diagram/rendering.h"
#include "diagram/tileloading.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/schema.h"
#include "occupancy/loktastenfeld.h"
#include "occupancy/trackoccupancy.h"
#include "trains/trainkeypanel.h"

namespace korvat {

namespace {

const QString kLoadTitle = QStringLiteral("Gleisbelegung laden");
const QString kDeleteQuestion = QStringLiteral("Wollen Sie die aktuelle Gleisbelegung löschen?");
const QString kNoneLoaded = QStringLiteral(
    "Bisher keine Gleisbelegung geladen, bitte jetzt durch Wahl des Menüpunktes "
    ">Bearbeiten___Gleisbelegung_erstellen/bearbeiten< eingeben!");
const QString kPlaceTrains = QStringLiteral(
    "Bitte stellen Sie die Züge und Loks auf die Anlage und beachten Sie die Fahrtrichtung der "
    "Lok!");

// The track part of a cell label: what precedes the first ";".
QString trackOfLabel(const QString& label) {
    const qsizetype separator = label.indexOf(QLatin1Char(';'));
    return separator < 0 ? label : label.left(separator);
}

bool sameCell(const Cell& a, const Cell& b) {
    return a.tag == b.tag && a.label == b.label && a.picture == b.picture;
}

void uncheckLoadMark(OccupancyScene& scene, OccupancyCaller caller) {
    if (caller == OccupancyCaller::MainWindow)
        scene.state.marks.setChecked(items::mnuSteuernGleisbelegungsteuern, false);
}

struct TrackOccupancy {
    QString track;
    QString trains;
};

// Shows every train of the definitions on its standard track, on a diagram whose labels were
// just rebuilt. A second train on a track is added after the first, so the track carries both.
void placeStandardTrains(Grid& grid, const QList<Row>& zugdef) {
    for (const Row& train : zugdef) {
        const QString track = train.text(u"GleisNr");
        if (isFreeOccupancy(track))
            continue;
        const QString zugArt = train.text(u"ZugArt");
        grid.forEachRowMajor([&](int index, const Cell& cell) {
            if (trackOfLabel(cell.label) == track)
                showTrainInCell(grid, index, cell.label, zugArt);
        });
    }
}

// Each occupied track once, in the order of the diagram, with the trains its cells show.
QList<TrackOccupancy> occupiedTracks(const Grid& grid) {
    QList<TrackOccupancy> tracks;
    QStringList seen;
    grid.forEachRowMajor([&](int, const Cell& cell) {
        const qsizetype separator = cell.label.indexOf(QLatin1Char(';'));
        if (separator < 0)
            return;
        const QString track = cell.label.left(separator);
        if (seen.contains(track))
            return;
        seen << track;
        QString trains = cell.label.mid(separator + 1);
        if (trains.startsWith(QLatin1Char(' ')))
            trains.remove(0, 1);
        tracks.append({track, trains});
    });
    return tracks;
}

// The whole standard occupancy in one transaction: every row free, then each track's trains.
bool writeStandardOccupancy(LayoutDatabase& db, const QList<TrackOccupancy>& tracks) {
    LayoutTransaction transaction(db);
    if (!transaction.isActive())
        return false;
    if (!writeZugBelegung(
            db, [](const Row&) { return true; }, QStringLiteral(" ")))
        return false;
    for (const TrackOccupancy& occupied : tracks) {
        const QString track = occupied.track;
        if (!writeZugBelegung(
                db, [&track](const Row& row) { return trackOfRow(row) == track; }, occupied.trains))
            return false;
    }
    return transaction.commit();
}

// Yes: the occupancy stored at the last change, drawn again.
bool continueLastOccupancy(OccupancyScene& scene) {
    QList<Row> gleisbild;
    if (!scene.db.rows(tables::Gleisbild, &gleisbild)) {
        showRuntimeError(scene.prompts, scene.db.lastError());
        return false;
    }
    loadTiles(scene.grid, gleisbild);
    occupancyPass(scene.grid, gleisbild);
    return true;
}

enum class CancelOutcome { KeptAsItWas, Deleted, Failed };

// Cancel: no occupancy is loaded; the current one is deleted only when the user says so.
CancelOutcome loadNoOccupancy(OccupancyScene& scene) {
    // Deleting cannot be undone, so Enter keeps the occupancy.
    if (!scene.prompts.askYesNo(kDeleteQuestion, {}, Answer::No))
        return CancelOutcome::KeptAsItWas;
    if (!writeZugBelegung(
            scene.db, [](const Row&) { return true; }, QStringLiteral(" ")) ||
        !loadTiles(scene.grid, scene.db)) {
        showRuntimeError(scene.prompts, scene.db.lastError());
        return CancelOutcome::Failed;
    }
    scene.prompts.message(kNoneLoaded, {}, MessageIcon::Warning);
    return CancelOutcome::Deleted;
}

// Reloading the occupancy draws the diagram from the tables; the routes still set stay set, so
// they are drawn again as every rebuild of the diagram does.
bool redrawSetRoutes(OccupancyScene& scene) {
    if (!scene.setRoutes || scene.setRoutes->isEmpty())
        return true;
    QList<Row> fahrstr;
    if (!scene.db.rows(tables::Fahrstr, &fahrstr)) {
        showRuntimeError(scene.prompts, scene.db.lastError());
        return false;
    }
    class PaletteView final : public DiagramRedrawView {
    public:
        explicit PaletteView(const std::function<void()>& closePalette)
            : m_closePalette(closePalette) {}
        void hidePalette() override {
            if (m_closePalette)
                m_closePalette();
        }
        void closeCurrentOccupancyEditor() override {}

    private:
        const std::function<void()>& m_closePalette;
    } view(scene.closePalette);
    routePass(scene.grid, fahrstr, *scene.setRoutes, view);
    return true;
}

void runLoad(OccupancyScene& scene, OccupancyCaller caller) {
    const GuardedCommand* guarded = guardedCommand(items::mnuSteuernGleisbelegungsteuern);
    if (!checkLayoutGuard(scene.state, scene.prompts, guarded->name, guarded->guard))
        return;
    // Operating leaves the editor; what was drawn stays unsaved until the next save.
    scene.state.marks.setChecked(items::mnuEditEditor, false);
    if (scene.closePalette)
        scene.closePalette();

    switch (scene.prompts.askYesNoCancel(occupancyLoadQuestion(), kLoadTitle)) {
        case Answer::Yes:
            if (!continueLastOccupancy(scene))
                return;
            break;
        case Answer::No:
            // A refused standard occupancy leaves the current one; the panel shows that.
            Standardgleisbelegung(scene, caller);
            break;
        case Answer::Cancel:
            if (loadNoOccupancy(scene) != CancelOutcome::Deleted)
                return;
            break;
    }
    if (!redrawSetRoutes(scene))
        return;
    if (!LoktastenfeldFüllen(scene.db, scene.panel, scene.prompts, EmptyZugdefCheck::Warn))
        return;
    scene.prompts.message(kPlaceTrains, {}, MessageIcon::Warning);
}

}  // namespace

QString occupancyLoadQuestion() {
    const QString paragraph = QStringLiteral("\r\r");
    return QStringLiteral(
               "Drücken Sie 'Ja' wenn sie mit Ihrer letzten Gleisbelegung weitermachen wollen;") +
           paragraph +
           QStringLiteral("Drücken Sie 'Nein' wenn Sie die Standardgleisbelegung laden wollen;") +
           paragraph +
           QStringLiteral("Drücken Sie 'Abbrechen' wenn Sie keine Gleisbelegung laden wollen");
}

bool Standardgleisbelegung(OccupancyScene& scene, OccupancyCaller caller) {
    if (!scene.state.layoutLoaded() ||
        scene.state.caption().contains(QLatin1String("neue Datei"))) {
        scene.prompts.message(layoutGuardMessage(QStringLiteral("Standardgleisbelegung")));
        uncheckLoadMark(scene, caller);
        return false;
    }
    QList<Row> gleisbild, zugdef;
    if (!scene.db.rows(tables::Gleisbild, &gleisbild) || !scene.db.rows(tables::Zugdef, &zugdef)) {
        showRuntimeError(scene.prompts, scene.db.lastError());
        uncheckLoadMark(scene, caller);
        return false;
    }

    // The new occupancy is worked out on a copy of the diagram first: a track whose trains do
    // not fit the table is refused before the table or the diagram changes.
    Grid planned;
    scene.grid.forEachRowMajor(
        [&planned](int index, const Cell& cell) { planned.setCell(index, cell); });
    loadTiles(planned, gleisbild);
    placeStandardTrains(planned, zugdef);
    const QList<TrackOccupancy> tracks = occupiedTracks(planned);
    for (const TrackOccupancy& occupied : tracks) {
        if (occupied.trains.size() > kZugBelegungSize) {
            scene.prompts.message(occupancyTooLongMessage(occupied.track), {},
                                  MessageIcon::Warning);
            uncheckLoadMark(scene, caller);
            return false;
        }
    }
    if (!writeStandardOccupancy(scene.db, tracks)) {
        showRuntimeError(scene.prompts, scene.db.lastError());
        uncheckLoadMark(scene, caller);
        return false;
    }
    planned.forEachRowMajor([&scene](int index, const Cell& cell) {
        if (!sameCell(scene.grid.cell(index), cell))
            scene.grid.setCell(index, cell);
    });
    uncheckLoadMark(scene, caller);
    return true;
}

void GleisbelegungLaden(OccupancyScene& scene, OccupancyCaller caller) {
    if (caller == OccupancyCaller::MainWindow &&
        !scene.state.marks.toggle(items::mnuSteuernGleisbelegungsteuern))
        return;
    runLoad(scene, caller);
    uncheckLoadMark(scene, caller);
}

}  // namespace korvat
