#include "layoutfile/layoutdatabase.h"

#include <sqlite3.h>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <cmath>
#include <limits>

namespace korvat {

namespace {

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The declared type and a CHECK that holds stored files to the same rules as our own writes.
QString columnDefinition(const FieldDef& field) {
    const QString f = quoted(field.name);
    switch (field.type) {
        case FieldType::Integer:
            return f + QStringLiteral(
                           " SMALLINT CHECK (%1 IS NULL OR (typeof(%1) = 'integer' AND %1 "
                           "BETWEEN -32768 AND 32767))")
                           .arg(f);
        case FieldType::Long:
            return f + QStringLiteral(
                           " INTEGER CHECK (%1 IS NULL OR (typeof(%1) = 'integer' AND %1 "
                           "BETWEEN -2147483648 AND 2147483647))")
                           .arg(f);
        case FieldType::Text:
            return f + QStringLiteral(
                           " VARCHAR(%2) CHECK (%1 IS NULL OR (typeof(%1) = 'text' AND "
                           "length(%1) BETWEEN 1 AND %2))")
                           .arg(f)
                           .arg(field.size);
    }
    return f;
}

// Characters, not UTF-16 units: an umlaut or any other letter counts once.
qsizetype characterCount(const QString& text) {
    qsizetype count = text.size();
    for (const QChar c : text) {
        if (c.isHighSurrogate())
            --count;
    }
    return count;
}

QVariant columnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt, column));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
            return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, column)));
        }
        default:
            return QVariant();
    }
}

bool looksLikeSqlite(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

}  // namespace

LayoutDatabase::LayoutDatabase()
    : m_connectionName(QStringLiteral("layout-") + QUuid::createUuid().toString(QUuid::Id128)) {}

LayoutDatabase::~LayoutDatabase() {
    close();
}

bool LayoutDatabase::fail(int number, const QString& description) {
    m_lastError = {number, description};
    return false;
}

bool LayoutDatabase::failFromQuery(const QSqlQuery& query) {
    const QSqlError error = query.lastError();
    const QString detail = error.databaseText();
    // SQLITE_FULL and SQLITE_READONLY / SQLITE_CANTOPEN are what a full disk, a write-protected
    // file and a vanished folder look like from here.
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("13"))
        return fail(errors::kDiskFull, QStringLiteral("Der Datenträger ist voll. Die Anlagendatei "
                                                      "wurde nicht verändert."));
    if (code == QLatin1String("8") || code == QLatin1String("14"))
        return fail(errors::kCannotOpenFile,
                    QStringLiteral("Die Anlagendatei '%1' kann nicht beschrieben werden: %2")
                        .arg(QFileInfo(m_path).fileName(), detail));
    return fail(errors::kDatabaseFailure,
                QStringLiteral("Fehler in der Anlagendatei: %1").arg(detail));
}

bool LayoutDatabase::failFromEngine(int code) {
    const QString detail = m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle))
                                    : QString::fromUtf8(sqlite3_errstr(code));
    switch (code & 0xff) {
        case SQLITE_FULL:
            return fail(errors::kDiskFull, QStringLiteral("Der Datenträger ist voll. Die "
                                                          "Anlagendatei wurde nicht verändert."));
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
            return fail(errors::kCannotOpenFile,
                        QStringLiteral("Die Anlagendatei '%1' kann nicht beschrieben werden: %2")
                            .arg(QFileInfo(m_path).fileName(), detail));
        default:
            return fail(errors::kDatabaseFailure,
                        QStringLiteral("Fehler in der Anlagendatei: %1").arg(detail));
    }
}

bool LayoutDatabase::exec(const QString& sql) {
    if (!m_handle)
        return fail(errors::kDatabaseFailure, QStringLiteral("Keine Anlagendatei geöffnet."));
    const int rc = sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || failFromEngine(rc);
}

sqlite3_stmt* LayoutDatabase::statement(QHash<QString, sqlite3_stmt*>& cache, const QString& table,
                                        const QString& sql) {
    sqlite3_stmt*& slot = cache[table];
    if (!slot && m_handle) {
        const QByteArray utf8 = sql.toUtf8();
        const int rc = sqlite3_prepare_v3(m_handle, utf8.constData(), int(utf8.size()),
                                          SQLITE_PREPARE_PERSISTENT, &slot, nullptr);
        if (rc != SQLITE_OK) {
            failFromEngine(rc);
            sqlite3_finalize(slot);
            slot = nullptr;
        }
    }
    if (!slot) {
        cache.remove(table);
        if (!m_lastError.isSet())
            fail(errors::kDatabaseFailure, QStringLiteral("Keine Anlagendatei geöffnet."));
        return nullptr;
    }
    return slot;
}

void LayoutDatabase::finalizeStatements() {
    for (auto* cache : {&m_insertStatements, &m_updateStatements, &m_selectStatements}) {
        for (sqlite3_stmt* stmt : std::as_const(*cache)) sqlite3_finalize(stmt);
        cache->clear();
    }
}

bool LayoutDatabase::isOpen() const {
    return QSqlDatabase::contains(m_connectionName) && connection().isOpen();
}

QSqlDatabase LayoutDatabase::connection() const {
    return QSqlDatabase::database(m_connectionName, false);
}

void LayoutDatabase::close() {
    finalizeStatements();
    m_handle = nullptr;
    m_transactionDepth = 0;
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = connection();
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_path.clear();
}

bool LayoutDatabase::openConnection(const QString& path) {
    close();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open()) {
        const QString detail = db.lastError().text();
        close();
        return fail(
            errors::kCannotOpenFile,
            QStringLiteral("Die Datei '%1' kann nicht geöffnet werden: %2").arg(path, detail));
    }
    m_path = path;
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        m_handle = *static_cast<sqlite3* const*>(handle.constData());
    if (!m_handle) {
        close();
        return fail(errors::kCannotOpenFile,
                    QStringLiteral("Die Datei '%1' kann nicht geöffnet werden.").arg(path));
    }
    // A layout file may come from anyone: what its schema holds must not run with the program's
    // rights, and the file's own structure must not be writable through SQL.
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    exec(QStringLiteral("PRAGMA synchronous = FULL"));
    // A save rewrites some ten thousand rows in one transaction; with the small default cache
    // the engine would spill pages (and sync its journal) halfway through.
    exec(QStringLiteral("PRAGMA cache_size = -32768"));
    return true;
}

bool LayoutDatabase::open(const QString& path) {
    const QString notLayout =
        QStringLiteral(
            "Die Datei '%1' ist keine Anlagendatei von Korvat4W und wurde nicht geladen.")
            .arg(path);
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        close();
        return fail(errors::kFileNotFound,
                    QStringLiteral("Die Datei '%1' wurde nicht gefunden.").arg(path));
    }
    if (!looksLikeSqlite(path)) {
        close();
        return fail(errors::kNotADatabase, notLayout);
    }
    if (!openConnection(path))
        return false;
    if (!refuseDamaged(path))
        return false;
    if (!hasLayoutTables()) {
        close();
        return fail(errors::kNotADatabase, notLayout);
    }
    if (!refuseOddDiagramRows(path))
        return false;
    return true;
}

bool LayoutDatabase::hasLayoutTables() {
    QSqlDatabase db = connection();
    for (const TableDef& table : layoutTables()) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table.name))))
            return false;
        QStringList columns;
        while (query.next()) columns << query.value(1).toString();
        for (const FieldDef& field : table.fields) {
            if (!columns.contains(field.name))
                return false;
        }
    }
    return true;
}

bool LayoutDatabase::create(const QString& path) {
    if (QFileInfo::exists(path)) {
        close();
        return fail(errors::kDatabaseExists,
                    QStringLiteral("Die Datenbank '%1' ist bereits vorhanden.").arg(path));
    }
    if (!openConnection(path))
        return false;
    LayoutTransaction transaction(*this);
    QSqlQuery query(connection());
    for (const TableDef& table : layoutTables()) {
        QStringList columns;
        for (const FieldDef& field : table.fields) columns << columnDefinition(field);
        const QString sql = QStringLiteral("CREATE TABLE %1 (%2)")
                                .arg(quoted(table.name), columns.join(QStringLiteral(", ")));
        if (!query.exec(sql)) {
            failFromQuery(query);
            const RuntimeError error = m_lastError;
            close();
            QFile::remove(path);
            m_lastError = error;
            return false;
        }
    }
    return transaction.commit();
}

Row LayoutDatabase::newRow(const QString& table) {
    return Row(tableDef(table));
}

bool LayoutDatabase::validate(Row& row, RuntimeError* error) {
    const TableDef& table = row.table();
    auto refuse = [&](int number, const QString& description) {
        if (error)
            *error = {number, description};
        return false;
    };
    for (int i = 0; i < table.fields.size(); ++i) {
        const FieldDef& field = table.fields[i];
        // Read through a const view: a row already in shape is then never copied.
        const QVariant& value = std::as_const(row).values()[i];
        if (value.isNull())
            continue;
        if (field.type == FieldType::Text) {
            const QString text = value.toString();
            if (text.isEmpty())
                return refuse(errors::kZeroLengthText,
                              QStringLiteral("Das Feld '%1.%2' darf keine Zeichenfolge der Länge "
                                             "Null sein.")
                                  .arg(table.name, field.name));
            if (text.size() > field.size && characterCount(text) > field.size)
                return refuse(errors::kFieldTooSmall,
                              QStringLiteral("Das Feld '%1.%2' ist zu klein für die Datenmenge, "
                                             "die Sie hinzufügen wollten (höchstens %3 Zeichen: "
                                             "\"%4\").")
                                  .arg(table.name, field.name)
                                  .arg(field.size)
                                  .arg(text));
            if (value.typeId() != QMetaType::QString)
                row.values()[i] = text;
            continue;
        }
        const int type = value.typeId();
        if (type == QMetaType::Int || type == QMetaType::LongLong) {
            const qint64 whole = value.toLongLong();
            const qint64 low = field.type == FieldType::Integer
                                   ? std::numeric_limits<qint16>::min()
                                   : std::numeric_limits<qint32>::min();
            const qint64 high = field.type == FieldType::Integer
                                    ? std::numeric_limits<qint16>::max()
                                    : std::numeric_limits<qint32>::max();
            if (whole < low || whole > high)
                return refuse(errors::kOverflow,
                              QStringLiteral("Überlauf im Feld '%1.%2': %3.")
                                  .arg(table.name, field.name, value.toString()));
            continue;
        }
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return refuse(13, QStringLiteral("Typen unverträglich im Feld '%1.%2': \"%3\".")
                                  .arg(table.name, field.name, value.toString()));
        const double rounded = std::nearbyint(number);  // round half to even, as the engine did
        const double low = field.type == FieldType::Integer
                               ? std::numeric_limits<qint16>::min()
                               : static_cast<double>(std::numeric_limits<qint32>::min());
        const double high = field.type == FieldType::Integer
                                ? std::numeric_limits<qint16>::max()
                                : static_cast<double>(std::numeric_limits<qint32>::max());
        if (rounded < low || rounded > high)
            return refuse(errors::kOverflow, QStringLiteral("Überlauf im Feld '%1.%2': %3.")
                                                 .arg(table.name, field.name, value.toString()));
        row.values()[i] = static_cast<qint64>(rounded);
    }
    return true;
}

// Reads what the statement yields; the statement is reset at once, as one left open would hold
// the file's read lock.
bool LayoutDatabase::readStatement(sqlite3_stmt* stmt, const TableDef& table, QList<Row>* rows) {
    const int fieldCount = int(table.fields.size());
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row(table, sqlite3_column_int64(stmt, 0));
        for (int i = 0; i < fieldCount; ++i) row.values()[i] = columnValue(stmt, i + 1);
        rows->append(std::move(row));
    }
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE)
        return true;
    // Rows read before the failure are no part of the answer: a caller must never act on half
    // a table as if it were all of it.
    rows->clear();
    return failFromEngine(rc);
}

bool LayoutDatabase::rows(const QString& table, QList<Row>* rows) {
    rows->clear();
    m_lastError = {};
    const TableDef& def = tableDef(table);
    QStringList columns;
    for (const FieldDef& field : def.fields) columns << quoted(field.name);
    sqlite3_stmt* stmt = statement(m_selectStatements, def.name,
                                   QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                                       .arg(columns.join(QStringLiteral(", ")), quoted(def.name)));
    if (!stmt)
        return false;
    // The analysis reads tables of ten thousand rows and more: one allocation, not many.
    int count = 0;
    if (!rowCount(def.name, &count))
        return false;
    rows->reserve(count);
    return readStatement(stmt, def, rows);
}

bool LayoutDatabase::select(const QString& table, const QString& where, const QVariantList& values,
                            QList<Row>* rows, int limit) {
    rows->clear();
    m_lastError = {};
    if (!m_handle)
        return fail(errors::kDatabaseFailure, QStringLiteral("Keine Anlagendatei geöffnet."));
    const TableDef& def = tableDef(table);
    QStringList columns;
    for (const FieldDef& field : def.fields) columns << quoted(field.name);
    QString sql = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 ORDER BY rowid")
                      .arg(columns.join(QStringLiteral(", ")), quoted(def.name), where);
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_handle, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    for (int i = 0; rc == SQLITE_OK && i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        if (value.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
            continue;
        }
        switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
                break;
            default: {
                const QString text = value.toString();
                rc = sqlite3_bind_text16(stmt, i + 1, text.utf16(), int(text.size() * 2),
                                         SQLITE_TRANSIENT);
            }
        }
    }
    const bool ok = rc == SQLITE_OK ? readStatement(stmt, def, rows) : failFromEngine(rc);
    sqlite3_finalize(stmt);
    return ok;
}

bool LayoutDatabase::rowCount(const QString& table, int* count) {
    *count = 0;
    m_lastError = {};
    QSqlQuery query(connection());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table))) || !query.next())
        return failFromQuery(query);
    *count = query.value(0).toInt();
    return true;
}

sqlite3_stmt* LayoutDatabase::insertStatement(const TableDef& table) {
    if (sqlite3_stmt* known = m_insertStatements.value(table.name))
        return known;
    QStringList columns, marks;
    for (const FieldDef& field : table.fields) {
        columns << quoted(field.name);
        marks << QStringLiteral("?");
    }
    return statement(m_insertStatements, table.name,
                     QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(quoted(table.name), columns.join(QStringLiteral(", ")),
                              marks.join(QStringLiteral(", "))));
}

sqlite3_stmt* LayoutDatabase::updateStatement(const TableDef& table) {
    if (sqlite3_stmt* known = m_updateStatements.value(table.name))
        return known;
    QStringList assignments;
    for (const FieldDef& field : table.fields)
        assignments << quoted(field.name) + QStringLiteral(" = ?");
    return statement(m_updateStatements, table.name,
                     QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                         .arg(quoted(table.name), assignments.join(QStringLiteral(", "))));
}

// The row has passed validate(): Null, whole numbers and texts are all it can hold.
bool LayoutDatabase::bindRow(sqlite3_stmt* stmt, const Row& row) {
    const QVariantList& values = row.values();
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values[i];
        int rc;
        if (value.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else if (row.table().fields[i].type == FieldType::Text) {
            const QString text = value.toString();
            rc = sqlite3_bind_text16(stmt, i + 1, text.utf16(), int(text.size() * 2),
                                     SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
        }
        if (rc != SQLITE_OK)
            return failFromEngine(rc);
    }
    return true;
}

bool LayoutDatabase::append(const Row& row) {
    return append(QList<Row>{row});
}

bool LayoutDatabase::append(const QList<Row>& rowsToAdd) {
    if (rowsToAdd.isEmpty())
        return true;
    LayoutTransaction transaction(*this);
    if (!transaction.isActive())
        return false;
    for (Row row : rowsToAdd) {
        if (!validate(row, &m_lastError))
            return false;
        sqlite3_stmt* stmt = insertStatement(row.table());
        if (!stmt || !bindRow(stmt, row))
            return false;
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE)
            return failFromEngine(rc);
    }
    return transaction.commit();
}

bool LayoutDatabase::update(const Row& original) {
    Row row = original;
    if (!validate(row, &m_lastError))
        return false;
    sqlite3_stmt* stmt = updateStatement(row.table());
    if (!stmt || !bindRow(stmt, row))
        return false;
    sqlite3_bind_int64(stmt, int(row.values().size()) + 1, row.rowid());
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        return failFromEngine(rc);
    if (sqlite3_changes(m_handle) != 1)
        return fail(errors::kNoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
    return true;
}

bool LayoutDatabase::remove(const Row& row) {
    return exec(QStringLiteral("DELETE FROM %1 WHERE rowid = %2")
                    .arg(quoted(row.table().name))
                    .arg(row.rowid()));
}

bool LayoutDatabase::clear(const QString& table) {
    return exec(QStringLiteral("DELETE FROM %1").arg(quoted(tableDef(table).name)));
}

// Nested transactions become savepoints, so a command that writes several tables can wrap
// helpers that protect their own writes the same way.
bool LayoutDatabase::transaction() {
    const QString sql = m_transactionDepth == 0
                            ? QStringLiteral("BEGIN IMMEDIATE")
                            : QStringLiteral("SAVEPOINT sp%1").arg(m_transactionDepth);
    if (!exec(sql))
        return false;
    ++m_transactionDepth;
    return true;
}

bool LayoutDatabase::commit() {
    if (m_transactionDepth == 0)
        return false;
    const QString sql = m_transactionDepth == 1
                            ? QStringLiteral("COMMIT")
                            : QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_transactionDepth - 1);
    if (!exec(sql)) {
        const RuntimeError refused = m_lastError;
        rollback();
        m_lastError = refused;
        return false;
    }
    --m_transactionDepth;
    return true;
}

void LayoutDatabase::rollback() {
    if (m_transactionDepth == 0)
        return;
    // The reason the caller rolls back is what the user must read, not a follow-up failure.
    const RuntimeError reason = m_lastError;
    if (m_transactionDepth == 1) {
        exec(QStringLiteral("ROLLBACK"));
    } else {
        const QString name = QStringLiteral("sp%1").arg(m_transactionDepth - 1);
        exec(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(name));
        exec(QStringLiteral("RELEASE SAVEPOINT %1").arg(name));
    }
    m_lastError = reason;
    --m_transactionDepth;
}

}  // namespace korvat
