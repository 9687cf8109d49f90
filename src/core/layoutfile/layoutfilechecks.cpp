// What opening a layout file refuses beyond its tables and fields: a damaged file, code in its
// schema, and diagram rows that loading could not keep.
#include <sqlite3.h>
#include <QMap>
#include <QStringList>

#include "layoutfile/layoutdatabase.h"

namespace korvat {

namespace {

// The diagram's grid as the layout file numbers its cells: row * 100 + column.
constexpr int kGridRows = 25;
constexpr int kGridColumns = 35;
// A message box lists this many faults at most; the rest are counted.
constexpr int kListedFaults = 10;

bool isGridCell(qint64 index) {
    const qint64 row = index / 100, column = index % 100;
    return row >= 1 && row <= kGridRows && column >= 1 && column <= kGridColumns;
}

QString rowList(const QList<int>& rows) {
    QStringList numbers;
    for (const int row : rows) numbers << QString::number(row);
    const QString last = numbers.takeLast();
    return numbers.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

// Why the row with this xyIndex names no cell of the grid; empty when it names one.
QString notACell(const QVariant& value) {
    if (value.isNull())
        return QStringLiteral("hat kein Feld (xyIndex leer)");
    if (value.typeId() != QMetaType::LongLong)
        return QStringLiteral("nennt kein Feld des Gleisbilds (xyIndex \"%1\")")
            .arg(value.toString());
    if (!isGridCell(value.toLongLong()))
        return QStringLiteral("nennt kein Feld des Gleisbilds (xyIndex %1)").arg(value.toString());
    return {};
}

}  // namespace

// A failed look at the schema means the file cannot be trusted to hold what it seems to: every
// later read could fail or, worse, return part of a table.
bool LayoutDatabase::refuseDamaged(const QString& path) {
    auto damaged = [&](const QString& detail) {
        close();
        return fail(errors::kNotADatabase,
                    QStringLiteral("Die Datei '%1' ist beschädigt und wurde nicht geladen (%2).")
                        .arg(path, detail));
    };
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(
        m_handle, "SELECT 1 FROM sqlite_master WHERE type IN ('trigger', 'view') LIMIT 1", -1,
        &stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_ROW) {
        close();
        return fail(errors::kNotADatabase,
                    QStringLiteral("Die Datei '%1' enthält Trigger oder Sichten, die eine "
                                   "Anlagendatei von Korvat4W nie enthält, und wurde nicht "
                                   "geladen.")
                        .arg(path));
    }
    if (rc != SQLITE_DONE)
        return damaged(QString::fromUtf8(sqlite3_errmsg(m_handle)));
    return true;
}

// Loading keeps one row per cell and none for what is no cell; the next save would then write
// the diagram without the others. Such a file is refused before anything is loaded from it.
// The page check comes after: a diagram row breaking its field's rule is named by its row.
bool LayoutDatabase::refuseOddDiagramRows(const QString& path) {
    auto damaged = [&](const QString& detail) {
        close();
        return fail(errors::kNotADatabase,
                    QStringLiteral("Die Datei '%1' ist beschädigt und wurde nicht geladen (%2).")
                        .arg(path, detail));
    };
    QList<Row> diagram;
    if (!rows(tables::Gleisbild, &diagram))
        return damaged(QString::fromUtf8(sqlite3_errmsg(m_handle)));
    const int xyIndex = tableDef(tables::Gleisbild).fieldIndex(u"xyIndex");
    QStringList faults;
    QMap<qint64, QList<int>> rowsOfCell;
    for (int i = 0; i < diagram.size(); ++i) {
        const QVariant& value = diagram.at(i).values().at(xyIndex);
        const QString fault = notACell(value);
        if (!fault.isEmpty())
            faults << QStringLiteral("Zeile %1 %2").arg(i + 1).arg(fault);
        else
            rowsOfCell[value.toLongLong()] << i + 1;
    }
    for (auto cell = rowsOfCell.cbegin(); cell != rowsOfCell.cend(); ++cell) {
        if (cell->size() > 1)
            faults << QStringLiteral("Zeilen %1 stehen für dasselbe Feld %2")
                          .arg(rowList(*cell))
                          .arg(cell.key());
    }
    if (faults.isEmpty()) {
        // The quick check reads every page once (a file of a few megabytes takes a blink) and
        // holds every row to the rules of its fields.
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_handle, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
        QString verdict;
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
            verdict =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        const QString engine = QString::fromUtf8(sqlite3_errmsg(m_handle));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW)
            return damaged(engine);
        if (verdict != QLatin1String("ok"))
            return damaged(verdict.simplified());
        return true;
    }
    const qsizetype more = faults.size() - kListedFaults;
    if (more > 0) {
        faults = faults.mid(0, kListedFaults);
        faults << QStringLiteral("%1 weitere").arg(more);
    }
    close();
    return fail(errors::kNotADatabase,
                QStringLiteral("Die Datei '%1' wurde nicht geladen: In der Tabelle Gleisbild %2. "
                               "Jedes Feld des Gleisbilds gehört zu genau einer Zeile; beim Laden "
                               "gingen die übrigen Zeilen verloren.")
                    .arg(path, faults.join(QStringLiteral("; "))));
}

}  // namespace korvat
