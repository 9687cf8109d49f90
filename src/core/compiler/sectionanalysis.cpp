#include "compiler/sectionanalysis.h"

#include <QRegularExpression>
#include <array>

#include "base/userprompts.h"
#include "compiler/sectionwalk.h"
#include "diagram/diagramlists.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat {

using namespace walk;

namespace {

constexpr int kSigBelegungSize = 12;

// The rows of Gleisbild held in memory while the analysis edits them; each changed row is
// written back once at the end.
class GleisbildRows {
public:
    explicit GleisbildRows(QList<Row> rows) : m_rows(std::move(rows)), m_changed(m_rows.size()) {
        m_rowOfSlot.fill(-1);
        for (int i = 0; i < m_rows.size(); ++i) {
            const int index = m_rows[i].integer(u"xyIndex");
            if (isCellIndex(index) && m_rowOfSlot[static_cast<size_t>(slotOf(index))] < 0)
                m_rowOfSlot[static_cast<size_t>(slotOf(index))] = i;
        }
    }

    int size() const { return static_cast<int>(m_rows.size()); }
    const Row& at(int i) const { return m_rows[i]; }
    Row& edit(int i) {
        m_changed[i] = true;
        return m_rows[i];
    }
    // The first row of a cell, -1 when the cell has none.
    int rowOf(int slot) const { return m_rowOfSlot[static_cast<size_t>(slot)]; }
    int elementNumber(int slot) const {
        const int i = rowOf(slot);
        return i < 0 ? 0 : m_rows[i].integer(u"ArtNr");
    }

    bool writeChanged(LayoutDatabase& db) const {
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_changed[i] && !db.update(m_rows[i]))
                return false;
        }
        return true;
    }

private:
    QList<Row> m_rows;
    QList<bool> m_changed;
    std::array<int, kCellCount> m_rowOfSlot{};
};

// Gives every plain-track cell of the path the section's kind and number and adds the signal to
// its list; a number that no longer fits the twelve characters is left out for that cell.
void recordSection(GleisbildRows& rows, const Tiles& tiles, const std::vector<int>& path,
                   int signalNumber, int sectionNumber, const QString& kind) {
    const QString entry = QString::number(signalNumber) + QLatin1Char(' ');
    for (int slot : path) {
        const int i = rows.rowOf(slot);
        if (i < 0 || !isPlainTrack(tiles.at(slot)))
            continue;
        Row& row = rows.edit(i);
        const QString signals = row.text(u"SigBelegung") + entry;
        if (signals.size() <= kSigBelegungSize)
            row.set(u"SigBelegung", signals);
        row.set(u"ArtNr", sectionNumber);
        row.set(u"Art", kind);
    }
}

// Closes the gaps left by sections whose cells were all taken over by later ones. Switchable
// elements share the numbers, so a number they use stays in use.
int compactSections(GleisbildRows& rows, int sections) {
    int next = 1;
    for (int k = 1; k <= sections; ++k) {
        bool used = false;
        for (int i = 0; i < rows.size(); ++i) {
            const Row& row = rows.at(i);
            const QString kind = row.text(u"Art");
            if (row.integer(u"ArtNr") == k && (kind.contains(u"Gleis") || kind.contains(u"elem"))) {
                rows.edit(i).set(u"ArtNr", next);
                used = true;
            }
        }
        if (used)
            ++next;
    }
    return next - 1;
}

// The shunting signal in front of the turntable siding is named after the turntable.
void markTurntableSignal(GleisbildRows& rows) {
    static const QRegularExpression firstNumber(QStringLiteral("\\d+"));
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).text(u"Art") != u"Abstellgleis Drehscheibe")
            continue;
        const QRegularExpressionMatch match = firstNumber.match(rows.at(i).text(u"SigBelegung"));
        if (!match.hasMatch())
            return;
        const int signal = match.captured().toInt();
        for (int j = 0; j < rows.size(); ++j) {
            if (rows.at(j).integer(u"ArtNr") == signal &&
                rows.at(j).text(u"Art") == u"Rangiersignal") {
                rows.edit(j).set(u"Art", QStringLiteral("Rangiersignal Drehscheibe"));
                return;
            }
        }
        return;
    }
}

void relabel(Grid& grid, const GleisbildRows& rows) {
    for (int i = 0; i < rows.size(); ++i) {
        const Row& row = rows.at(i);
        const int index = row.integer(u"xyIndex");
        const int tileNumber = row.integer(u"Bildnr");
        if (!isCellIndex(index) || !isTileNumber(tileNumber))
            continue;
        Cell cell = grid.cell(index);
        cell.tag = tileNumber;
        cell.picture = {tileNumber, PictureKind::Base};
        const QString kind = row.text(u"Art");
        if (kind == u"Kreuzung" || kind.contains(u"Prell"))
            cell.label = kind;
        const int number = row.integer(u"ArtNr");
        if (number != 0)
            cell.label = kind + QStringLiteral(" Nr. ") + QString::number(number);
        grid.setCell(index, cell);
    }
}

}  // namespace

bool GleisbildBelegung(Grid& grid, LayoutDatabase& db, DiagramLists& lists, UserPrompts& prompts,
                       RuntimeError* error) {
    auto fail = [&] {
        if (error)
            *error = db.lastError();
        return false;
    };
    lists.SeqListe.clear();
    QList<Row> loaded;
    if (!db.rows(tables::Gleisbild, &loaded))
        return fail();
    GleisbildRows rows(std::move(loaded));
    const Tiles tiles(grid);
    SectionWalk walker(tiles);
    std::vector<int> path;
    path.reserve(kCellCount * 4);

    PassPictures approachPictures;
    int sections = 0;
    for (int slot = 0; slot < kCellCount; ++slot) {
        if (!isMainSignal(tiles.at(slot)))
            continue;
        if (walker.run(slot, SectionKind::Approach, path, approachPictures) ==
            SectionEnd::Abandoned)
            continue;
        ++sections;  // counted even when the path holds no plain track
        recordSection(rows, tiles, path, rows.elementNumber(slot), sections,
                      QStringLiteral("überwachtes Gleis"));
    }
    const int compacted = compactSections(rows, sections);
    approachPictures.show(grid, tiles);
    prompts.message(QString::number(compacted) +
                    QStringLiteral(" Gleisbelegungsabschnitte gefunden"));
    PassPictures::showBase(grid);

    PassPictures sidingPictures;
    int sidings = 0;
    for (int slot = 0; slot < kCellCount; ++slot) {
        if (!isShuntingSignal(tiles.at(slot)))
            continue;
        const SectionEnd end = walker.run(slot, SectionKind::Siding, path, sidingPictures);
        if (end == SectionEnd::Abandoned)
            continue;
        ++sidings;
        recordSection(rows, tiles, path, rows.elementNumber(slot), sidings,
                      end == SectionEnd::FoundAtTurntable
                          ? QStringLiteral("Abstellgleis Drehscheibe")
                          : QStringLiteral("Abstellgleis"));
    }
    sidingPictures.show(grid, tiles);
    prompts.message(QString::number(sidings) +
                    QStringLiteral(" Rangiergleisbelegungsabschnitte gefunden"));
    PassPictures::showBase(grid);

    markTurntableSignal(rows);

    LayoutTransaction transaction(db);
    if (!transaction.isActive() || !rows.writeChanged(db) || !transaction.commit())
        return fail();
    relabel(grid, rows);
    return true;
}

}  // namespace korvat
