#include "compiler/routelist.h"

#include "compiler/tablelines.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat {

QStringList routeListLines(const QList<Row>& fahrstrRows) {
    static const QString separator(151, QLatin1Char('-'));
    const QChar tab = QLatin1Char('\t');
    QStringList lines;
    for (const Row& row : fahrstrRows) {
        const QString sigArt = row.text(u"SigArt");
        lines << QStringLiteral("    ") + QString::number(row.integer(u"FahrstrNr")) + tab +
                     row.text(u"ZugFahrRaWeg") + tab + QString::number(row.integer(u"xyneu")) +
                     tab + sigArt;
        if (sigArt.contains(u"End"))
            lines << separator;
    }
    return lines;
}

bool routeListLines(LayoutDatabase& db, QStringList* lines, RuntimeError* error) {
    return tableLines(db, tables::Fahrstr, qOverload<const QList<Row>&>(&routeListLines), lines,
                      error);
}

}  // namespace korvat
