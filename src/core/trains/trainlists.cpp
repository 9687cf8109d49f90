#include "trains/trainlists.h"

#include "layoutfile/layoutdatabase.h"
#include "trains/locolisting.h"

namespace korvat {

namespace {

// Every line starts indented under its heading.
const QString kIndent(7, QLatin1Char(' '));

}  // namespace

QStringList trainListLines(const QList<Row>& zugdefRows) {
    QStringList lines;
    for (const Row& row : zugdefRows)
        lines << kIndent + row.text(u"ZugNr") + QLatin1Char('\t') + row.text(u"ZugArt");
    return lines;
}

QStringList locoListLines(const QList<Row>& zugdefRows) {
    const QChar tab = QLatin1Char('\t');
    QStringList lines;
    for (const Row& row : locoRows(zugdefRows))
        lines << kIndent + row.text(u"LokNr") + tab + row.text(u"Decod") + tab +
                     row.text(u"Fahrstufe") + tab + locoName(row.text(u"ZugArt"));
    return lines;
}

bool readZugdef(LayoutDatabase& db, QList<Row>* rows, RuntimeError* error) {
    if (!db.rows(tables::Zugdef, rows)) {
        if (error)
            *error = db.lastError();
        return false;
    }
    return true;
}

}  // namespace korvat
