/*
 * Builds route batches in passes, one per word. A row is appended once for each word found in its
 * ElementNr or Stellung, so a row naming two words goes out twice and a row naming none is left
 * out.
 */
#include "station/accessorypasses.h"

#include <QStringList>

#include "layoutfile/row.h"
#include "station/commandstation.h"

namespace korvat {

namespace {

const QStringList& passWords() {
    static const QStringList words = {QStringLiteral("Strang"), QStringLiteral("elem"),
                                      QStringLiteral("sign"), QStringLiteral("leis")};
    return words;
}

bool inPass(const Row& row, const QString& word) {
    return row.text(u"ElementNr").contains(word) || row.text(u"Stellung").contains(word);
}

}  // namespace

QList<Row> rowsInSendOrder(const QList<Row>& rows, RowBatch how) {
    // Release and SignalsToStop batches keep the caller's order and all their rows.
    if (how != RowBatch::SetTrainRoute && how != RowBatch::SetShuntingRoute)
        return rows;
    QList<Row> ordered;
    for (const QString& word : passWords()) {
        for (const Row& row : rows) {
            if (!inPass(row, word))
                continue;
            // A shunting route drops Hauptsignal rows in every pass.
            if (how == RowBatch::SetShuntingRoute &&
                row.text(u"ElementNr").contains(QStringLiteral("Hauptsignal")))
                continue;
            ordered.append(row);
        }
    }
    return ordered;
}

}  // namespace korvat
