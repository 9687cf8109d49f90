// korvat4w-cli dump LAYOUT.MDB TABLE: one table as tab-separated text, for diffs and scripts.
#include "cliarguments.h"
#include "clicommand.h"
#include "clipipeline.h"
#include "layoutfile/layoutdatabase.h"

namespace {

using namespace korvat;

QString escaped(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            result += QLatin1String("\\\\");
        else if (c == QLatin1Char('\t'))
            result += QLatin1String("\\t");
        else if (c == QLatin1Char('\n'))
            result += QLatin1String("\\n");
        else
            result += c;
    }
    return result;
}

int runDump(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // The command has no options: anything that looks like one is a wrong call.
    const QStringList args = cli::CommandArguments::positionalOnly(arguments);
    if (args.size() != 2) {
        err << "Aufruf: korvat4w-cli dump LAYOUT.MDB TABELLE\n";
        return cli::kExitBadInput;
    }
    const TableDef* table = nullptr;
    for (const TableDef& def : layoutTables()) {
        if (def.name == args[1])
            table = &def;
    }
    if (!table) {
        QStringList names;
        for (const TableDef& def : layoutTables()) names << def.name;
        err << "Unbekannte Tabelle \"" << args[1] << "\" (" << names.join(QStringLiteral(", "))
            << ").\n";
        return cli::kExitBadInput;
    }
    LayoutDatabase db;
    if (!db.open(args[0])) {
        err << db.lastError().description << '\n';
        return cli::kExitBadInput;
    }
    QList<Row> rows;
    if (!db.rows(table->name, &rows)) {
        err << db.lastError().message() << '\n';
        return cli::kExitRefused;
    }
    QStringList header;
    for (const FieldDef& field : table->fields) header << field.name;
    out << header.join(QLatin1Char('\t')) << '\n';
    for (const Row& row : rows) {
        QStringList values;
        for (const FieldDef& field : table->fields) {
            if (row.isNull(field.name))
                values << QStringLiteral("\\N");
            else if (field.type == FieldType::Text)
                values << escaped(row.text(field.name));
            else
                values << QString::number(row.value(field.name).toLongLong());
        }
        out << values.join(QLatin1Char('\t')) << '\n';
    }
    return cli::kExitDone;
}

}  // namespace

KORVAT_CLI_COMMAND({QStringLiteral("dump"), QStringLiteral("dump LAYOUT.MDB TABELLE"), runDump})
