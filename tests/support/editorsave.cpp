/*
 * Builds one Gleisbild row per tagged cell of a Grid, writes them all after clearing the table,
 * and then reloads the cells from those rows. Any step that fails makes the call return false,
 * with the database's last error copied into `error` when one is given. Nothing is appended when
 * the clear fails.
 */
#include "support/editorsave.h"

#include "diagram/grid.h"
#include "diagram/tileloading.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat::test {

namespace {

constexpr int kArtSize = 30;

// The label without its number ending: "Weiche Nr. 4" gives "Weiche".
QString withoutNumber(const QString& label) {
    // A label without a dot is returned as it is. Otherwise the three characters before the dot
    // (the blank and "Nr") are cut off as well.
    const int dot = label.indexOf(QLatin1Char('.'));
    return dot < 0 ? label : label.left(dot - 3);
}

}  // namespace

bool saveDiagramAsEditor(Grid& grid, LayoutDatabase& db, RuntimeError* error) {
    auto fail = [&] {
        if (error)
            *error = db.lastError();
        return false;
    };
    if (!db.clear(tables::Gleisbild))
        return fail();
    int turnouts = 0, mainSignals = 0, shuntingSignals = 0, elements = 0;
    QList<Row> rows;
    grid.forEachColumnMajor([&](int index, const Cell& cell) {
        // Only tags 1 to 58 become rows. Zero, negative tags and 59 or more (59 is the blank tile
        // in the grid text fixtures) are left out.
        if (cell.tag <= 0 || cell.tag >= 59)
            return;
        const QString& label = cell.label;
        Row row = LayoutDatabase::newRow(tables::Gleisbild);
        row.set(u"xyIndex", index).set(u"Bildnr", cell.tag);
        int* counter = nullptr;
        // The lower-case "eiche" matches "Weiche" and any compound ending in "weiche". Because it
        // is tested first, a crossing turnout is counted with the turnouts and never reaches the
        // "Kreuzung" branch below.
        if (label.contains(u"eiche"))
            counter = &turnouts;
        else if (label.contains(u"Hauptsignal"))
            counter = &mainSignals;
        else if (label.contains(u"Rangiersignal"))
            counter = &shuntingSignals;
        else if (label.contains(u"elem"))
            counter = &elements;
        if (counter) {
            // Numbers start at 1 within each kind, in column-major order: the second turnout met
            // gets ArtNr 2, whatever signals lie between.
            row.set(u"Art", withoutNumber(label)).set(u"ArtNr", ++*counter);
        } else {
            if (label.contains(u"Kreuzung") || label.contains(u"Prell") ||
                label.contains(u"Start") || label.contains(u"Ziel") || label.contains(u"Dreh")) {
                // A turntable siding numbered 10 or more does not fit the kind field.
                const QString kind = label.size() > kArtSize
                                         ? label.left(label.indexOf(QStringLiteral(" Nr. ")))
                                         : label;
                row.set(u"Art", kind);
            }
            // Unnumbered cells get ArtNr 0, including those whose label matched no kind and so
            // have no Art.
            row.set(u"ArtNr", 0);
        }
        row.set(u"SigBelegung", QStringLiteral(" ")).set(u"ZugBelegung", QStringLiteral(" "));
        rows.append(row);
    });
    if (!db.append(rows))
        return fail();
    // `|| fail()` turns a failed reload into false with the database error.
    return loadTiles(grid, db) || fail();
}

}  // namespace korvat::test
