#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>

#include "base/runtimeerror.h"
#include "layoutfile/row.h"

class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

namespace korvat {

// The layout file: an SQLite database with the eight layout tables. Every write is checked
// against the field types and sizes first, so a refused value surfaces as a runtime error with a
// German description instead of being truncated. Rows are always read in insertion order.
//
// Methods that can fail return false and leave the reason in lastError(); a read that failed is
// never mistaken for an empty table.
class LayoutDatabase {
public:
    LayoutDatabase();
    ~LayoutDatabase();
    LayoutDatabase(const LayoutDatabase&) = delete;
    LayoutDatabase& operator=(const LayoutDatabase&) = delete;

    // Opens an existing layout file for reading and writing. Files that are not SQLite databases
    // or lack one of the eight tables or their fields are refused (nothing stays open); so is a
    // file whose schema carries code of its own (a trigger or a view), which a layout file never
    // has and which would otherwise run with every write of the program. A damaged file, and one
    // whose diagram holds a cell twice or a row for no cell, is refused too: loading would keep
    // one of the rows and drop the others, and the next save would make that loss permanent.
    bool open(const QString& path);
    // Creates a new layout file with the eight empty tables in their order. Refuses an existing
    // file with error 3204, as the original database engine did.
    bool create(const QString& path);
    void close();

    bool isOpen() const;
    QString path() const { return m_path; }
    const RuntimeError& lastError() const { return m_lastError; }

    // A row of that table with every field Null, ready to be filled and appended.
    static Row newRow(const QString& table);
    // Checks a row against its table's field types and sizes; rounds numbers to whole ones.
    static bool validate(Row& row, RuntimeError* error);

    // Every row of the table in insertion order. On failure `rows` is empty.
    bool rows(const QString& table, QList<Row>* rows);
    // The rows `where` selects, in insertion order, `values` bound to its "?" marks; at most
    // `limit` of them when it is above 0. `where` is the program's own condition: anything from
    // a file or a user goes in through `values`. On failure `rows` is empty.
    bool select(const QString& table, const QString& where, const QVariantList& values,
                QList<Row>* rows, int limit = 0);
    bool rowCount(const QString& table, int* count);
    bool append(const Row& row);
    bool append(const QList<Row>& rows);  // all rows of one table; stops at the first refusal
    bool update(const Row& row);          // writes every field of the row with that rowid
    bool remove(const Row& row);
    bool clear(const QString& table);

    // Several writes as one: either all of them reach the file or none.
    bool transaction();
    bool commit();
    void rollback();
    bool inTransaction() const { return m_transactionDepth > 0; }

    QSqlDatabase connection() const;

private:
    bool openConnection(const QString& path);
    bool hasLayoutTables();
    bool refuseDamaged(const QString& path);
    bool refuseOddDiagramRows(const QString& path);
    bool readStatement(sqlite3_stmt* stmt, const TableDef& table, QList<Row>* rows);
    bool fail(int number, const QString& description);
    bool failFromQuery(const QSqlQuery& query);
    bool failFromEngine(int code);
    bool exec(const QString& sql);
    sqlite3_stmt* statement(QHash<QString, sqlite3_stmt*>& cache, const QString& table,
                            const QString& sql);
    sqlite3_stmt* insertStatement(const TableDef& table);
    sqlite3_stmt* updateStatement(const TableDef& table);
    bool bindRow(sqlite3_stmt* stmt, const Row& row);
    void finalizeStatements();

    QString m_connectionName;
    QString m_path;
    RuntimeError m_lastError;
    int m_transactionDepth = 0;
    // The engine's own handle behind the Qt connection: rows are written and read through it
    // with statements prepared once per table, as a save moves tens of thousands of rows.
    sqlite3* m_handle = nullptr;
    QHash<QString, sqlite3_stmt*> m_insertStatements;
    QHash<QString, sqlite3_stmt*> m_updateStatements;
    QHash<QString, sqlite3_stmt*> m_selectStatements;
};

// Rolls back on scope exit unless commit() was called.
class LayoutTransaction {
public:
    explicit LayoutTransaction(LayoutDatabase& db) : m_db(db), m_active(db.transaction()) {}
    ~LayoutTransaction() {
        if (m_active)
            m_db.rollback();
    }
    bool isActive() const { return m_active; }
    bool commit() {
        if (!m_active)
            return false;
        m_active = false;
        return m_db.commit();
    }

private:
    LayoutDatabase& m_db;
    bool m_active;
};

}  // namespace korvat
