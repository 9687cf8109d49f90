#include "compiler/routefinder.h"

#include "base/userprompts.h"
#include "compiler/routesearch.h"
#include "diagram/diagramlists.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat {

using namespace walk;

namespace {

constexpr int kRowsPerBatch = 4096;

QString kindText(RouteKind kind) {
    return kind == RouteKind::Zugfahrstr ? QStringLiteral("Zugfahrstr")
                                         : QStringLiteral("Rangierweg");
}

RuntimeError limitError() {
    return {errors::kCompilerLimit,
            QStringLiteral("Das Gleisbild ergibt zu viele Fahrstraßen (mehr als 32767 einer Art "
                           "oder zu viele Weichenkombinationen), um sie zu berechnen. Bitte "
                           "vereinfachen Sie das Gleisbild.")};
}

// Turnouts, crossing turnouts and the flat crossing record the side a route comes from and the
// side it leaves by; everything else reads "000".
QString weichen(const FoundRoutes& routes, int at, int last) {
    const FoundRoutes::Cell& cell = routes.cells[static_cast<size_t>(at)];
    if ((!isBranch(cell.tile) && !isFlatCrossing(cell.tile)) || cell.entry == kNoEdge || at >= last)
        return QStringLiteral("000");
    const int exit = oppositeEdge(routes.cells[static_cast<size_t>(at) + 1].entry);
    const char text[] = {edgeLetter(cell.entry), edgeLetter(exit), '0', '\0'};
    return QString::fromLatin1(text);
}

bool writeRoutes(LayoutDatabase& db, const Grid& grid, const FoundRoutes& routes, RouteKind kind,
                 QList<Row>& batch, QList<Row>* kept) {
    const QString kindName = kindText(kind);
    const QString blank = QStringLiteral(" ");
    for (int route = 0; route < routes.count(); ++route) {
        const int first = routes.begin(route);
        const int last = routes.end(route) - 1;
        for (int at = first; at <= last; ++at) {
            const FoundRoutes::Cell& cell = routes.cells[static_cast<size_t>(at)];
            const int index = cellOf(cell.slot);
            QString sigArt = blank;
            if (at == first)
                sigArt = QStringLiteral("Anfangs") + grid.cell(index).label;
            else if (at == last)
                sigArt = QStringLiteral("End") + grid.cell(index).label;
            Row row = LayoutDatabase::newRow(tables::Fahrstr);
            row.set(u"xyneu", index)
                .set(u"Bilder", static_cast<int>(cell.tile))
                .set(u"SigArt", sigArt)
                .set(u"Weichen", weichen(routes, at, last))
                .set(u"FahrstrNr", route + 1)
                .set(u"ZugFahrRaWeg", kindName);
            batch.append(std::move(row));
            if (batch.size() >= kRowsPerBatch) {
                if (!db.append(batch))
                    return false;
                if (kept)
                    kept->append(batch);
                batch.clear();
            }
        }
    }
    return true;
}

}  // namespace

bool Zugfahrstraßen(Grid& grid, LayoutDatabase& db, DiagramLists& lists, UserPrompts& prompts,
                    RuntimeError* error, QList<Row>* writtenRows) {
    // The search keeps its working stack to itself; the shared list stays empty between walks.
    lists.SeqListe.clear();
    const Tiles tiles(grid);
    RouteSearch search(tiles);

    struct Pass {
        RouteKind kind;
        const char* found;
        FoundRoutes routes;
    };
    Pass passes[] = {{RouteKind::Zugfahrstr, " Zugfahrstraßen gefunden", {}},
                     {RouteKind::Rangierweg, " Rangierfahrstraßen gefunden", {}}};
    for (Pass& pass : passes) {
        PassPictures pictures;
        if (search.run(pass.kind, pass.routes, pictures) != RouteSearch::Result::Done) {
            PassPictures::showBase(grid);
            if (error)
                *error = limitError();
            return false;
        }
        pictures.show(grid, tiles);
        prompts.message(QString::number(pass.routes.count()) + QString::fromUtf8(pass.found));
        PassPictures::showBase(grid);
    }

    LayoutTransaction transaction(db);
    QList<Row> batch;
    batch.reserve(kRowsPerBatch);
    bool written = transaction.isActive() && db.clear(tables::Fahrstr);
    for (const Pass& pass : passes) {
        if (written)
            written = writeRoutes(db, grid, pass.routes, pass.kind, batch, writtenRows);
    }
    if (written && !batch.isEmpty()) {
        written = db.append(batch);
        if (writtenRows)
            writtenRows->append(batch);
    }
    if (!written && writtenRows)
        writtenRows->clear();
    if (written)
        written = transaction.commit();
    if (!written && error)
        *error = db.lastError();
    return written;
}

}  // namespace korvat
