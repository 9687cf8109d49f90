#include "support/compilerfixture.h"

#include "compiler/routefinder.h"
#include "compiler/sectionanalysis.h"
#include "diagram/diagramsaver.h"
#include "diagram/gridtext.h"
#include "layoutfile/templatebuilder.h"
#include "support/tablerows.h"

namespace korvat::test {

CompilerFixture::CompilerFixture() {
    const QString path = dir.filePath(QStringLiteral("anlage.MDB"));
    m_ready = dir.isValid() && buildLayoutTemplate(path, &lastError) && db.open(path);
}

template <typename F>
bool CompilerFixture::inTransaction(F&& step) {
    lastError = {};
    LayoutTransaction transaction(db);
    if (!transaction.isActive()) {
        lastError = db.lastError();
        return false;
    }
    if (!step())
        return false;
    if (!transaction.commit()) {
        lastError = db.lastError();
        return false;
    }
    return true;
}

bool CompilerFixture::draw(const QString& gridText) {
    GridText tiles;
    QString error;
    if (!parseGridText(gridText, GridTextMode::Partial, &tiles, &error)) {
        lastError = {1, error};
        return false;
    }
    grid.clear();
    placeGridText(grid, tiles);
    return saveDiagram();
}

bool CompilerFixture::saveDiagram() {
    // The save's own message is not part of what the compiler tests read.
    ScriptedPrompts savePrompts;
    return inTransaction([&] {
        if (!db.clear(tables::Gleisbild)) {
            lastError = db.lastError();
            return false;
        }
        return GleisbildSpeichen(grid, db, savePrompts, &lastError);
    });
}

bool CompilerFixture::findRoutes() {
    return inTransaction([&] { return Zugfahrstraßen(grid, db, lists, prompts, &lastError); });
}

bool CompilerFixture::analyseSections() {
    return inTransaction([&] { return GleisbildBelegung(grid, db, lists, prompts, &lastError); });
}

bool CompilerFixture::compile() {
    return inTransaction([&] {
        return Zugfahrstraßen(grid, db, lists, prompts, &lastError) &&
               GleisbildBelegung(grid, db, lists, prompts, &lastError);
    });
}

QStringList CompilerFixture::routes(const QString& kind) {
    QStringList result;
    int current = 0;
    for (const Row& row : tableRows(db, tables::Fahrstr)) {
        if (row.text(u"ZugFahrRaWeg") != kind)
            continue;
        const int number = row.integer(u"FahrstrNr");
        if (number != current) {
            result << QString::number(number) + QLatin1Char(':');
            current = number;
        }
        QString cell = QString::number(row.integer(u"xyneu"));
        if (row.text(u"Weichen") != u"000")
            cell += row.text(u"Weichen");
        result.last() += QLatin1Char(' ') + cell;
    }
    return result;
}

QStringList CompilerFixture::routeEnds(const QString& kind) {
    QStringList result;
    int current = 0;
    QString last;
    for (const Row& row : tableRows(db, tables::Fahrstr)) {
        if (row.text(u"ZugFahrRaWeg") != kind)
            continue;
        const int number = row.integer(u"FahrstrNr");
        if (number != current) {
            if (current != 0)
                result.last() += QStringLiteral(" > ") + last;
            result << QString::number(number) + QStringLiteral(": ") + row.text(u"SigArt");
            current = number;
        }
        last = row.text(u"SigArt");
    }
    if (current != 0)
        result.last() += QStringLiteral(" > ") + last;
    return result;
}

Row CompilerFixture::gleisbildRow(int cellIndex) {
    for (const Row& row : tableRows(db, tables::Gleisbild)) {
        if (row.integer(u"xyIndex") == cellIndex)
            return row;
    }
    return {};
}

QString CompilerFixture::section(int cellIndex) {
    const Row row = gleisbildRow(cellIndex);
    if (!row.isValid())
        return QStringLiteral("no row");
    const QString kind = row.isNull(u"Art") ? QStringLiteral("-") : row.text(u"Art");
    return kind + QLatin1Char('|') + QString::number(row.integer(u"ArtNr")) + QLatin1Char('|') +
           row.text(u"SigBelegung");
}

}  // namespace korvat::test
