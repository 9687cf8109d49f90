#include "station/accessorypasses.h"

#include "layoutfile/row.h"

namespace korvat {

const QStringList& dccPassWords() {
    static const QStringList words = {QStringLiteral("Strang"), QStringLiteral("elem"),
                                      QStringLiteral("sign"), QStringLiteral("leis")};
    return words;
}

bool inPass(const Row& row, const QString& word) {
    return word.isEmpty() || row.text(u"ElementNr").contains(word) ||
           row.text(u"Stellung").contains(word);
}

}  // namespace korvat
