#include "occupancy/trackoccupancy.h"

#include "diagram/grid.h"
#include "diagram/tilecatalogue.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/schema.h"

namespace korvat {

namespace {

void showCell(Grid& grid, int index, const QString& label, PictureKind kind) {
    Cell cell = grid.cell(index);
    cell.label = label;
    if (isTileNumber(cell.tag))
        cell.picture = {cell.tag, kind};
    grid.setCell(index, cell);
}

}  // namespace

bool isFreeOccupancy(const QString& zugBelegung) {
    return zugBelegung.trimmed().isEmpty();
}

QString trackOfRow(const Row& row) {
    return row.text(u"Art") + QStringLiteral(" Nr. ") + QString::number(row.integer(u"ArtNr"));
}

void showTrainOnTrack(Grid& grid, const QString& track, const QString& train) {
    const QString occupied = track + QStringLiteral("; ") + train;
    grid.forEachRowMajor([&](int index, const Cell& cell) {
        if (cell.label == track)
            showCell(grid, index, occupied, PictureKind::BilderDown);
    });
}

void showTrainInCell(Grid& grid, int index, const QString& track, const QString& train) {
    if (isCellIndex(index))
        showCell(grid, index, track + QStringLiteral("; ") + train, PictureKind::BilderDown);
}

void clearTrainFromTrack(Grid& grid, const QString& track, const QString& train) {
    const QString occupied = track + QStringLiteral("; ") + train;
    grid.forEachRowMajor([&](int index, const Cell& cell) {
        if (cell.label == occupied)
            showCell(grid, index, track, PictureKind::Base);
    });
}

void stripTrainsFromLabels(Grid& grid) {
    grid.forEachRowMajor([&](int index, const Cell& cell) {
        const qsizetype separator = cell.label.indexOf(QLatin1Char(';'));
        if (separator >= 0)
            showCell(grid, index, cell.label.left(separator), PictureKind::Base);
    });
}

bool writeZugBelegung(LayoutDatabase& db, const std::function<bool(const Row&)>& matches,
                      const QString& text, bool* tooLong) {
    if (tooLong)
        *tooLong = text.size() > kZugBelegungSize;
    if (text.size() > kZugBelegungSize)
        return false;
    QList<Row> rows;
    if (!db.rows(tables::Gleisbild, &rows))
        return false;
    LayoutTransaction transaction(db);
    for (Row row : rows) {
        if (!matches(row) || row.text(u"ZugBelegung") == text)
            continue;
        row.set(u"ZugBelegung", text);
        if (!db.update(row))
            return false;
    }
    return transaction.commit();
}

QString occupancyTooLongMessage(const QString& track) {
    return QStringLiteral(
               "Die Gleisbelegung von %1 ist länger als %2 Zeichen und kann nicht "
               "gespeichert werden! Bitte einen Zug von diesem Gleis löschen.")
        .arg(track)
        .arg(kZugBelegungSize);
}

}  // namespace korvat
