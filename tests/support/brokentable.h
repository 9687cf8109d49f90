#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

#include "layoutfile/schema.h"

namespace korvat::test {

// Takes a table out of reach of every read of the program while the file still opens: the table
// keeps its fields but loses the row numbers that all reads go by. It runs on a connection of its
// own, so a layout the program holds open fails at its next read, as a file failing under it
// would. Fails the whole test run when the file cannot be changed.
inline void breakTable(const QString& path, const QString& table) {
    const QString name = QStringLiteral("break-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("breakTable: %s", qPrintable(db.lastError().text()));
        QStringList fields;
        for (const FieldDef& field : tableDef(table).fields)
            fields << QLatin1Char('"') + field.name + QLatin1Char('"');
        const QString quoted = QLatin1Char('"') + table + QLatin1Char('"');
        for (const QString& sql :
             {QStringLiteral("DROP TABLE %1").arg(quoted),
              QStringLiteral("CREATE TABLE %1 (%2, PRIMARY KEY (%3)) WITHOUT ROWID")
                  .arg(quoted, fields.join(QStringLiteral(", ")), fields.first())}) {
            QSqlQuery query(db);
            if (!query.exec(sql))
                qFatal("breakTable: %s", qPrintable(query.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace korvat::test
