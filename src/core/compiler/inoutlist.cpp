#include "compiler/inoutlist.h"

#include "compiler/tablelines.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat {

QStringList inOutListLines(const QList<Row>& inOutRows) {
    static const QString separator(199, QLatin1Char('-'));
    const QChar tab = QLatin1Char('\t');
    auto number = [](const Row& row, QStringView field) {
        return QString::number(row.integer(field));
    };
    QStringList lines;
    for (const Row& row : inOutRows) {
        const int cell = row.integer(u"xyFeld");
        const QString addresses = number(row, u"Ausgang") + tab + number(row, u"DecoderNr") + tab +
                                  number(row, u"MM_Ausgang") + tab + tab +
                                  number(row, u"DecoderAusgang") + tab +
                                  row.text(u"DecAusgStellung") + tab;
        if (cell != 0) {
            lines << separator;
            lines << addresses + QString::number(cell) + tab + row.text(u"ElementNr") +
                         QStringLiteral(", ") + row.text(u"Stellung");
        } else {
            lines << addresses + tab + tab + row.text(u"Stellung");
        }
    }
    return lines;
}

bool inOutListLines(LayoutDatabase& db, QStringList* lines, RuntimeError* error) {
    return tableLines(db, tables::IN_OUT, qOverload<const QList<Row>&>(&inOutListLines), lines,
                      error);
}

}  // namespace korvat
