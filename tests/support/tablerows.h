#pragma once

#include <QList>
#include <QString>

#include "layoutfile/layoutdatabase.h"

namespace korvat {

// Every row of a table for a test to compare; none when it cannot be read (lastError() says why).
inline QList<Row> tableRows(LayoutDatabase& db, const QString& table) {
    QList<Row> rows;
    db.rows(table, &rows);
    return rows;
}

// The number of rows of a table; 0 when it cannot be read (lastError() says why).
inline int tableRowCount(LayoutDatabase& db, const QString& table) {
    int count = 0;
    db.rowCount(table, &count);
    return count;
}

}  // namespace korvat
