#include "diagram/diagramsaver.h"

#include <array>

#include "base/userprompts.h"
#include "diagram/grid.h"
#include "diagram/tilecatalogue.h"
#include "diagram/tileloading.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat {

namespace {

// A numbered label ends in " Nr. n"; the kind is what stands before it. The cut keeps the
// characters up to four before the first "." (one-based), which drops " Nr." exactly.
QString withoutNumber(const QString& label) {
    const qsizetype dot = label.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return label;
    const qsizetype keep = dot + 1 - 4;
    return keep > 0 ? label.left(keep) : label;
}

// A turntable siding numbered 10 or more ("Abstellgleis Drehscheibe Nr. 10") is longer than the
// kind field; the section analysis numbers it anew anyway, so the number is what gives way.
QString fittingKind(const QString& label) {
    constexpr qsizetype kArtSize = 30;
    const qsizetype number = label.indexOf(QStringLiteral(" Nr. "));
    return label.size() > kArtSize && number > 0 ? label.left(number) : label;
}

}  // namespace

SavedKind savedKindForLabel(const QString& label) {
    static const std::array<std::pair<const char16_t*, SavedKind::Counter>, 4> numbered = {{
        {u"eiche", SavedKind::Turnout},
        {u"Hauptsignal", SavedKind::MainSignal},
        {u"Rangiersignal", SavedKind::ShuntingSignal},
        {u"elem", SavedKind::Element},
    }};
    for (const auto& [word, counter] : numbered) {
        if (label.contains(QStringView(word)))
            return {counter, true, withoutNumber(label)};
    }
    static const char16_t* const kept[] = {u"Kreuzung", u"Prell", u"Start", u"Ziel", u"Dreh"};
    for (const char16_t* word : kept) {
        if (label.contains(QStringView(word)))
            return {SavedKind::None, true, fittingKind(label)};
    }
    return {};
}

bool GleisbildSpeichen(Grid& grid, LayoutDatabase& db, UserPrompts& prompts, RuntimeError* error) {
    std::array<int, 4> counters{};
    QList<Row> rows;
    grid.forEachColumnMajor([&](int index, const Cell& cell) {
        if (cell.tag <= 0 || cell.tag >= 59)
            return;
        Row row = LayoutDatabase::newRow(tables::Gleisbild);
        row.set(u"xyIndex", index).set(u"Bildnr", cell.tag);
        // A picture reset empties every label, those of tiles placed since the last save too;
        // such a tile is still what was placed, so its kind is the tile's own.
        const SavedKind kind =
            savedKindForLabel(cell.label.isEmpty() ? tile(cell.tag).kind : cell.label);
        if (kind.hasArt)
            row.set(u"Art", kind.art);
        row.set(u"ArtNr", kind.counter == SavedKind::None ? 0 : ++counters[kind.counter]);
        row.set(u"SigBelegung", QStringLiteral(" ")).set(u"ZugBelegung", QStringLiteral(" "));
        rows << row;
    });
    if (!db.append(rows) || !loadTiles(grid, db)) {
        if (error)
            *error = db.lastError();
        return false;
    }
    prompts.message(QStringLiteral("Das Gleisbild wurde gespeichert"));
    return true;
}

}  // namespace korvat
