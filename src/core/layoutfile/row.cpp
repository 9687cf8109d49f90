#include "layoutfile/row.h"

namespace korvat {

Row::Row(const TableDef& table, qint64 rowid) : m_table(&table), m_rowid(rowid) {
    m_values.resize(table.fields.size());
}

int Row::indexOf(QStringView field) const {
    const int index = m_table ? m_table->fieldIndex(field) : -1;
    Q_ASSERT_X(index >= 0, "Row", "unknown field");
    return index;
}

QVariant Row::value(QStringView field) const {
    const int index = indexOf(field);
    return index < 0 ? QVariant() : m_values.at(index);
}

bool Row::isNull(QStringView field) const {
    return value(field).isNull();
}

QString Row::text(QStringView field) const {
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

int Row::integer(QStringView field) const {
    const QVariant v = value(field);
    return v.isNull() ? 0 : v.toInt();
}

Row& Row::set(QStringView field, const QVariant& value) {
    const int index = indexOf(field);
    if (index >= 0)
        m_values[index] = value;
    return *this;
}

Row& Row::setNull(QStringView field) {
    return set(field, QVariant());
}

}  // namespace korvat
