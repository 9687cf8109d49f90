#include "diagram/tileloading.h"

#include "diagram/grid.h"
#include "diagram/tilecatalogue.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat {

QString labelForRow(const Row& row, const QString& currentLabel) {
    QString label = currentLabel;
    const QString kind = row.text(u"Art");  // Null reads as empty and matches nothing
    if (kind.contains(u"Prell") || kind.contains(u"Start") || kind.contains(u"Ziel") ||
        kind.contains(u"Dreh") || kind == u"Kreuzung")
        label = kind;
    const int number = row.integer(u"ArtNr");
    if (number != 0)
        label = kind + QStringLiteral(" Nr. ") + QString::number(number);
    return label;
}

void loadTiles(Grid& grid, const QList<Row>& rows) {
    for (const Row& row : rows) {
        const int index = row.integer(u"xyIndex");
        const int tileNumber = row.integer(u"Bildnr");
        if (!isCellIndex(index) || !isTileNumber(tileNumber))
            continue;  // a damaged row must not take the diagram down with it
        Cell cell = grid.cell(index);
        cell.tag = tileNumber;
        cell.picture = {tileNumber, PictureKind::Base};
        cell.label = labelForRow(row, cell.label);
        grid.setCell(index, cell);
    }
}

bool loadTiles(Grid& grid, LayoutDatabase& db) {
    QList<Row> rows;
    if (!db.rows(QStringLiteral("Gleisbild"), &rows))
        return false;
    loadTiles(grid, rows);
    return true;
}

}  // namespace korvat
