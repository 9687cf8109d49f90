#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "app/savepipeline.h"
#include "diagram/grid.h"
#include "diagram/gridtext.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/templatebuilder.h"
#include "support/tablerows.h"

namespace korvat::test {

// A small station: two main signals facing right lead over a turnout onto two tracks, each with
// its own signal, which join again before a buffer stop.
inline const QString kStationGrid = QStringLiteral(
    "29 5 19 5 29 5 20 5 41\n"
    "59 59 2 5 29 5 1\n");

inline Grid& placeText(Grid& grid, const QString& text) {
    GridText tiles;
    QString error;
    if (!parseGridText(text, GridTextMode::Partial, &tiles, &error))
        qFatal("grid: %s", qPrintable(error));
    grid.clear();
    placeGridText(grid, tiles);
    return grid;
}

// Every row of a table as one text line, Null as \N.
inline QStringList tableText(LayoutDatabase& db, const QString& table) {
    QStringList lines;
    for (const Row& row : tableRows(db, table)) {
        QStringList values;
        for (const QVariant& value : row.values())
            values << (value.isNull() ? QStringLiteral("\\N") : value.toString());
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}

inline QStringList tableText(const QString& path, const QString& table) {
    LayoutDatabase db;
    if (!db.open(path))
        return {QStringLiteral("unreadable: ") + db.lastError().message()};
    return tableText(db, table);
}

inline QStringList allTables(LayoutDatabase& db) {
    QStringList lines;
    for (const TableDef& table : layoutTables()) {
        lines << QStringLiteral("== ") + table.name;
        lines << tableText(db, table.name);
    }
    return lines;
}

inline QStringList allTables(const QString& path) {
    LayoutDatabase db;
    if (!db.open(path))
        return {QStringLiteral("unreadable: ") + db.lastError().message()};
    return allTables(db);
}

inline QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

inline QString freshLayout(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile::remove(path);
    RuntimeError error;
    if (!buildLayoutTemplate(path, &error))
        qFatal("template: %s", qPrintable(error.message()));
    return path;
}

// Notes the steps of a save and makes the one named fail, as a write the file refused would.
class FailingStep : public SaveStepObserver {
public:
    explicit FailingStep(int step = 0) : failing(step) {}
    bool stepStarting(SaveStep step, RuntimeError* error) override {
        steps << step;
        if (static_cast<int>(step) != failing)
            return true;
        *error = {errors::kDatabaseFailure, QStringLiteral("Schreiben verweigert.")};
        return false;
    }
    int failing;
    QList<SaveStep> steps;
};

}  // namespace korvat::test
