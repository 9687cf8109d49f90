#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVariantList>

#include "layoutfile/schema.h"

namespace korvat {

// One row of a layout table: its values in schema order and the rowid that fixes its place in
// the insertion order. Null stays Null; reading a Null text gives a null QString, a Null number 0.
class Row {
public:
    Row() = default;
    explicit Row(const TableDef& table, qint64 rowid = 0);

    const TableDef& table() const { return *m_table; }
    qint64 rowid() const { return m_rowid; }
    bool isValid() const { return m_table != nullptr; }

    QVariant value(QStringView field) const;
    bool isNull(QStringView field) const;
    QString text(QStringView field) const;
    int integer(QStringView field) const;

    Row& set(QStringView field, const QVariant& value);
    Row& setNull(QStringView field);

    const QVariantList& values() const { return m_values; }
    QVariantList& values() { return m_values; }

private:
    int indexOf(QStringView field) const;

    const TableDef* m_table = nullptr;
    qint64 m_rowid = 0;
    QVariantList m_values;
};

}  // namespace korvat

// A row is a pointer, a number and an implicitly shared list: it moves by memcpy, which keeps
// the big lists of a save from copying rows one by one when they grow.
Q_DECLARE_TYPEINFO(korvat::Row, Q_RELOCATABLE_TYPE);
