#include "station/routepasses.h"

#include "layoutfile/row.h"

namespace korvat {

const QStringList& dccRoutePasses() {
    static const QStringList words = {QStringLiteral("Strang"), QStringLiteral("elem"),
                                      QStringLiteral("sign"), QStringLiteral("leis")};
    return words;
}

bool inRoutePass(const Row& row, const QString& word) {
    return word.isEmpty() || row.text(u"ElementNr").contains(word) ||
           row.text(u"Stellung").contains(word);
}

}  // namespace korvat
