#include "compiler/tablelines.h"

#include "layoutfile/layoutdatabase.h"

namespace korvat {

bool tableLines(LayoutDatabase& db, const QString& table, const LineFormat& format,
                QStringList* lines, RuntimeError* error) {
    QList<Row> rows;
    if (!db.rows(table, &rows)) {
        if (error)
            *error = db.lastError();
        return false;
    }
    *lines = format(rows);
    return true;
}

}  // namespace korvat
