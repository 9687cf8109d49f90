#include "routes/routerows.h"

#include "layoutfile/row.h"

namespace korvat {

QString routeKey(const QString& routeKind, int number) {
    return routeKind + QLatin1Char(' ') + QString::number(number);
}

QString routeKindOfKey(const QString& key) {
    return key.section(QLatin1Char(' '), 0, 0);
}

QList<Row> routeRows(const QList<Row>& fahrstrRows, const QString& routeKind, int number) {
    QList<Row> rows;
    for (const Row& row : fahrstrRows) {
        const bool member =
            row.integer(u"FahrstrNr") == number && row.text(u"ZugFahrRaWeg") == routeKind;
        if (member)
            rows << row;
        else if (!rows.isEmpty())
            break;
    }
    return rows;
}

bool isRouteFirstRow(const Row& fahrstrRow) {
    return fahrstrRow.text(u"SigArt").contains(QStringLiteral("Anfangs"));
}

bool isRouteLastRow(const Row& fahrstrRow) {
    return fahrstrRow.text(u"SigArt").contains(QStringLiteral("End"));
}

bool isOccupiedLabel(const QString& label) {
    return label.contains(QStringLiteral("zug")) || label.contains(QStringLiteral("agen")) ||
           label.contains(QStringLiteral("ok"));
}

QList<int> signalNumbersOf(const QString& sigBelegung) {
    QList<int> numbers;
    // Past the leading blank, each number runs up to the blank that follows it.
    qsizetype at = 1;
    while (sigBelegung.size() - at > 1) {
        qsizetype end = sigBelegung.indexOf(QLatin1Char(' '), at);
        if (end < 0)
            end = sigBelegung.size();
        numbers << sigBelegung.mid(at, end - at).trimmed().toInt();
        at = end + 1;
    }
    return numbers;
}

bool isSidingRow(const Row& gleisbildRow) {
    return gleisbildRow.text(u"Art").contains(QStringLiteral("Abstellgleis"));
}

bool isEmptyTrackRow(const Row& gleisbildRow) {
    return gleisbildRow.text(u"ZugBelegung") == QLatin1String(" ");
}

QString trackNameOfLabel(const QString& label) {
    const qsizetype semicolon = label.indexOf(QLatin1Char(';'));
    return semicolon < 0 ? label : label.left(semicolon);
}

}  // namespace korvat
