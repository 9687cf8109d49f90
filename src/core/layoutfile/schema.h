#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace korvat {

// Integer = 16-bit signed, Long = 32-bit signed, Text(n) = 1 to n characters (empty refused).
enum class FieldType { Integer, Long, Text };

struct FieldDef {
    QString name;
    FieldType type;
    int size;  // characters for Text; 0 otherwise
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;

    int fieldIndex(QStringView field) const;  // -1 when the table has no such field
};

// The eight tables of a layout file, in the order a new file creates them.
const QList<TableDef>& layoutTables();
// The table of that name; asserts that it exists.
const TableDef& tableDef(QStringView name);

namespace tables {
inline const QString Gleisbild = QStringLiteral("Gleisbild");
inline const QString Fahrstr = QStringLiteral("Fahrstr");
inline const QString IN_OUT = QStringLiteral("IN_OUT");
inline const QString Zugdef = QStringLiteral("Zugdef");
inline const QString Ausschlüsse = QStringLiteral("Ausschlüsse");
inline const QString ZügeLoksWagen = QStringLiteral("ZügeLoksWagen");
inline const QString seriell = QStringLiteral("seriell");
inline const QString GW = QStringLiteral("GW");
}  // namespace tables

}  // namespace korvat
