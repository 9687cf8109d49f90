#include "trains/locolisting.h"

#include "layoutfile/row.h"

namespace korvat {

namespace {

// Reads a number the way the stored texts were written: leading blanks skipped, then the digits
// up to the first character that is none.
int leadingNumber(QStringView text) {
    text = text.trimmed();
    int value = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

}  // namespace

int locoNumber(const QString& lokNr) {
    if (lokNr.contains(QLatin1Char('z')))
        return int(lokNr.size());
    return leadingNumber(QStringView(lokNr).right(lokNr.size() == 5 ? 1 : 2));
}

QList<bool> acceptedLocoRows(const QList<Row>& zugdefRows) {
    QList<bool> accepted;
    accepted.reserve(zugdefRows.size());
    int count = 0;
    for (const Row& row : zugdefRows) {
        const bool takes = !row.text(u"ZugArt").contains(QStringLiteral("ohne Lok")) &&
                           locoNumber(row.text(u"LokNr")) > count;
        if (takes)
            ++count;
        accepted << takes;
    }
    return accepted;
}

QList<Row> locoRows(const QList<Row>& zugdefRows) {
    const QList<bool> accepted = acceptedLocoRows(zugdefRows);
    QList<Row> rows;
    for (qsizetype i = 0; i < zugdefRows.size(); ++i) {
        if (accepted.at(i))
            rows << zugdefRows.at(i);
    }
    return rows;
}

QString locoName(const QString& zugArt) {
    const QString separator = QStringLiteral(", ");
    const qsizetype first = zugArt.indexOf(separator);
    if (first < 0)
        return {};
    const qsizetype start = first + separator.size();
    const qsizetype end = zugArt.indexOf(QLatin1Char(','), start);
    if (end < 0)
        return {};
    return zugArt.mid(start, end - start);
}

}  // namespace korvat
