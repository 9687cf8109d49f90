#include "routes/routequeries.h"

#include "base/userprompts.h"
#include "layoutfile/layoutdatabase.h"
#include "routes/routescene.h"

namespace korvat {

bool selectRows(RouteScene& scene, const QString& table, const QString& where,
                const QVariantList& values, QList<Row>* rows, int limit) {
    if (scene.db.select(table, where, values, rows, limit))
        return true;
    showRuntimeError(scene.prompts, scene.db.lastError());
    return false;
}

QString placeholders(qsizetype count) {
    QStringList marks(count, QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

}  // namespace korvat
