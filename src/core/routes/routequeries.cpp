#include "routes/routequeries.h"

#include <QSqlError>
#include <QSqlQuery>

#include "base/userprompts.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/schema.h"
#include "routes/routescene.h"

namespace korvat {

bool selectRows(RouteScene& scene, const QString& table, const QString& where,
                const QVariantList& values, QList<Row>* rows, int limit) {
    rows->clear();
    const TableDef& def = tableDef(table);
    QStringList columns;
    for (const FieldDef& field : def.fields)
        columns << QLatin1Char('"') + field.name + QLatin1Char('"');
    QSqlQuery query(scene.db.connection());
    query.setForwardOnly(true);
    QString sql = QStringLiteral("SELECT rowid, %1 FROM \"%2\" WHERE %3 ORDER BY rowid")
                      .arg(columns.join(QStringLiteral(", ")), def.name, where);
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    bool ok = query.prepare(sql);
    for (const QVariant& value : values) query.addBindValue(value);
    ok = ok && query.exec();
    while (ok && query.next()) {
        Row row(def, query.value(0).toLongLong());
        for (qsizetype i = 0; i < def.fields.size(); ++i) row.values()[i] = query.value(int(i) + 1);
        rows->append(std::move(row));
    }
    if (ok)
        return true;
    showRuntimeError(scene.prompts, {errors::kDatabaseFailure, query.lastError().text()});
    rows->clear();
    return false;
}

QString placeholders(qsizetype count) {
    QStringList marks(count, QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

}  // namespace korvat
