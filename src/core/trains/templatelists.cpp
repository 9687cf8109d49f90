#include "trains/templatelists.h"

#include <algorithm>

#include "layoutfile/layoutdatabase.h"

namespace korvat {

namespace {
const QString kEmpty = QStringLiteral("leer");
inline constexpr int kPreparedRows = 300;

bool holdsEntry(const Row& row, QStringView field) {
    return !row.isNull(field) && row.text(field) != kEmpty;
}
}  // namespace

bool TemplateLists::load(LayoutDatabase& db, RuntimeError* error) {
    QList<Row> rows;
    if (!db.rows(tables::ZügeLoksWagen, &rows)) {
        if (error)
            *error = db.lastError();
        return false;
    }
    Zugart.clear();
    Lok.clear();
    LokGeschw.clear();
    Wagen.clear();
    for (const Row& row : rows) {
        if (holdsEntry(row, u"Züge"))
            Zugart << row.text(u"Züge");
        if (holdsEntry(row, u"Loks")) {
            Lok << row.text(u"Loks");
            LokGeschw << row.text(u"Geschw");
        }
        if (holdsEntry(row, u"Wagen"))
            Wagen << row.text(u"Wagen");
    }
    return true;
}

bool TemplateLists::writeTable(LayoutDatabase& db, RuntimeError* error) const {
    // The prepared rows bound how many entries fit; a longer list gets rows enough rather than
    // losing its tail.
    const qsizetype count =
        std::max<qsizetype>({kPreparedRows, Zugart.size(), Lok.size(), Wagen.size()});
    QList<Row> rows;
    rows.reserve(count);
    for (qsizetype k = 0; k < count; ++k) {
        Row row = LayoutDatabase::newRow(tables::ZügeLoksWagen);
        row.set(u"Züge", Zugart.value(k, kEmpty));
        row.set(u"Loks", Lok.value(k, kEmpty));
        const QString speed = k < Lok.size() ? LokGeschw.value(k).trimmed() : QString();
        row.set(u"Geschw", speed.isEmpty() ? QVariant(0) : QVariant(speed));
        row.set(u"Wagen", Wagen.value(k, kEmpty));
        rows << row;
    }
    while (!rows.isEmpty() && rows.back().text(u"Züge") == kEmpty &&
           rows.back().text(u"Loks") == kEmpty && rows.back().text(u"Wagen") == kEmpty)
        rows.removeLast();

    LayoutTransaction transaction(db);
    if (!transaction.isActive() || !db.clear(tables::ZügeLoksWagen) || !db.append(rows) ||
        !transaction.commit()) {
        if (error)
            *error = db.lastError();
        return false;
    }
    return true;
}

}  // namespace korvat
