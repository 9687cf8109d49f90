#include "layoutfile/layoutdatabase.h"

#include <QFile>
#include <QFileInfo>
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

bool LayoutDatabase::isOpen() const {
    return QSqlDatabase::contains(m_connectionName) && connection().isOpen();
}

QSqlDatabase LayoutDatabase::connection() const {
    return QSqlDatabase::database(m_connectionName, false);
}

void LayoutDatabase::close() {
    m_insertQueries.clear();
    m_updateQueries.clear();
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
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA synchronous = FULL"));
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
    if (!hasLayoutTables()) {
        close();
        return fail(errors::kNotADatabase, notLayout);
    }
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
        QVariant& value = row.values()[i];
        if (value.isNull())
            continue;
        if (field.type == FieldType::Text) {
            const QString text = value.toString();
            if (text.isEmpty())
                return refuse(errors::kZeroLengthText,
                              QStringLiteral("Das Feld '%1.%2' darf keine Zeichenfolge der Länge "
                                             "Null sein.")
                                  .arg(table.name, field.name));
            // Characters, not UTF-16 units: an umlaut or any other letter counts once.
            if (text.toUcs4().size() > field.size)
                return refuse(errors::kFieldTooSmall,
                              QStringLiteral("Das Feld '%1.%2' ist zu klein für die Datenmenge, "
                                             "die Sie hinzufügen wollten (höchstens %3 Zeichen: "
                                             "\"%4\").")
                                  .arg(table.name, field.name)
                                  .arg(field.size)
                                  .arg(text));
            value = text;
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
        value = static_cast<qint64>(rounded);
    }
    return true;
}

QList<Row> LayoutDatabase::rows(const QString& table) {
    m_lastError = {};
    QList<Row> result;
    const TableDef& def = tableDef(table);
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    QStringList columns;
    for (const FieldDef& field : def.fields) columns << quoted(field.name);
    if (!query.exec(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                        .arg(columns.join(QStringLiteral(", ")), quoted(def.name)))) {
        failFromQuery(query);
        return result;
    }
    while (query.next()) {
        Row row(def, query.value(0).toLongLong());
        for (int i = 0; i < def.fields.size(); ++i) row.values()[i] = query.value(i + 1);
        result.append(std::move(row));
    }
    return result;
}

int LayoutDatabase::rowCount(const QString& table) {
    QSqlQuery query(connection());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table))) ||
        !query.next()) {
        failFromQuery(query);
        return 0;
    }
    return query.value(0).toInt();
}

std::shared_ptr<QSqlQuery> LayoutDatabase::prepared(const QString& sql) const {
    auto query = std::make_shared<QSqlQuery>(connection());
    query->prepare(sql);
    return query;
}

// Statements are prepared once per table and connection: saves write thousands of rows.
QSqlQuery& LayoutDatabase::insertQuery(const TableDef& table) {
    auto& slot = m_insertQueries[table.name];
    if (!slot) {
        QStringList columns, marks;
        for (const FieldDef& field : table.fields) {
            columns << quoted(field.name);
            marks << QStringLiteral("?");
        }
        slot = prepared(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(table.name), columns.join(QStringLiteral(", ")),
                                 marks.join(QStringLiteral(", "))));
    }
    return *slot;
}

QSqlQuery& LayoutDatabase::updateQuery(const TableDef& table) {
    auto& slot = m_updateQueries[table.name];
    if (!slot) {
        QStringList assignments;
        for (const FieldDef& field : table.fields)
            assignments << quoted(field.name) + QStringLiteral(" = ?");
        slot = prepared(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                            .arg(quoted(table.name), assignments.join(QStringLiteral(", "))));
    }
    return *slot;
}

bool LayoutDatabase::append(const Row& row) {
    return append(QList<Row>{row});
}

bool LayoutDatabase::append(const QList<Row>& rowsToAdd) {
    if (rowsToAdd.isEmpty())
        return true;
    LayoutTransaction transaction(*this);
    for (Row row : rowsToAdd) {
        if (!validate(row, &m_lastError))
            return false;
        QSqlQuery& query = insertQuery(row.table());
        for (int i = 0; i < row.values().size(); ++i) query.bindValue(i, row.values()[i]);
        if (!query.exec())
            return failFromQuery(query);
    }
    return transaction.commit();
}

bool LayoutDatabase::update(const Row& original) {
    Row row = original;
    if (!validate(row, &m_lastError))
        return false;
    QSqlQuery& query = updateQuery(row.table());
    for (int i = 0; i < row.values().size(); ++i) query.bindValue(i, row.values()[i]);
    query.bindValue(row.values().size(), row.rowid());
    if (!query.exec())
        return failFromQuery(query);
    if (query.numRowsAffected() != 1)
        return fail(errors::kNoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
    return true;
}

bool LayoutDatabase::remove(const Row& row) {
    QSqlQuery query(connection());
    query.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(row.table().name)));
    query.bindValue(0, row.rowid());
    if (!query.exec())
        return failFromQuery(query);
    return true;
}

bool LayoutDatabase::clear(const QString& table) {
    QSqlQuery query(connection());
    if (!query.exec(QStringLiteral("DELETE FROM %1").arg(quoted(tableDef(table).name))))
        return failFromQuery(query);
    return true;
}

// Nested transactions become savepoints, so a command that writes several tables can wrap
// helpers that protect their own writes the same way.
bool LayoutDatabase::transaction() {
    QSqlQuery query(connection());
    const QString sql = m_transactionDepth == 0
                            ? QStringLiteral("BEGIN IMMEDIATE")
                            : QStringLiteral("SAVEPOINT sp%1").arg(m_transactionDepth);
    if (!query.exec(sql))
        return failFromQuery(query);
    ++m_transactionDepth;
    return true;
}

bool LayoutDatabase::commit() {
    if (m_transactionDepth == 0)
        return false;
    QSqlQuery query(connection());
    const QString sql = m_transactionDepth == 1
                            ? QStringLiteral("COMMIT")
                            : QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_transactionDepth - 1);
    if (!query.exec(sql)) {
        failFromQuery(query);
        rollback();
        return false;
    }
    --m_transactionDepth;
    return true;
}

void LayoutDatabase::rollback() {
    if (m_transactionDepth == 0)
        return;
    QSqlQuery query(connection());
    if (m_transactionDepth == 1) {
        query.exec(QStringLiteral("ROLLBACK"));
    } else {
        const QString name = QStringLiteral("sp%1").arg(m_transactionDepth - 1);
        query.exec(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(name));
        query.exec(QStringLiteral("RELEASE SAVEPOINT %1").arg(name));
    }
    --m_transactionDepth;
}

}  // namespace korvat
