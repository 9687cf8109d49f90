#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace korvat {

class Row;
struct RouteScene;

// The rows of `table` that `where` selects (with `values` bound to its "?"), in table order; at
// most `limit` of them when it is above 0. Setting and releasing a route read only the rows they
// need: on a big layout whole tables take far longer to read than the work itself. False when
// the file could not be read: the user has been told and `rows` is empty.
bool selectRows(RouteScene& scene, const QString& table, const QString& where,
                const QVariantList& values, QList<Row>* rows, int limit = 0);

// "?, ?, ?" for `count` values.
QString placeholders(qsizetype count);

}  // namespace korvat
