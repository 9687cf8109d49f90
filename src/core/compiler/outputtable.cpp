#include "compiler/outputtable.h"

#include <QHash>
#include <array>

#include "base/userprompts.h"
#include "diagram/grid.h"
#include "diagram/tileloading.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat {

namespace {

enum class OutputKind { Turnout, SwitchableElement, MainSignal, Section, Siding, ShuntingSignal };
constexpr size_t kKindCount = 6;

struct KindDef {
    OutputKind kind;
    QString searchWord;
    QStringList positions;   // empty for turnouts: their positions depend on the kind of turnout
    bool upToHighestNumber;  // sections and sidings may have gaps; the others are counted
};

// In the order their blocks appear in the table.
const QList<KindDef>& kindDefs() {
    static const QList<KindDef> defs = {
        {OutputKind::Turnout, QStringLiteral("eiche"), {}, false},
        {OutputKind::SwitchableElement,
         QStringLiteral("elem"),
         {QStringLiteral("Element eingeschaltet"), QStringLiteral("Element ausgeschaltet")},
         false},
        {OutputKind::MainSignal,
         QStringLiteral("Hauptsignal"),
         {QStringLiteral("Fahrt frei"), QStringLiteral("Halt")},
         false},
        {OutputKind::Section,
         QStringLiteral("überwachtes Gleis"),
         {QStringLiteral("Gleis stromführend"), QStringLiteral("Gleis stromlos")},
         true},
        {OutputKind::Siding,
         QStringLiteral("Abstell"),
         {QStringLiteral("Abstellgleis stromführend"), QStringLiteral("Abstellgleis stromlos")},
         true},
        {OutputKind::ShuntingSignal,
         QStringLiteral("Rangiersignal"),
         {QStringLiteral("Rangierfahrt erlaubt"), QStringLiteral("Rangierfahrt Halt")},
         false},
    };
    return defs;
}

// Plain turnouts are told by the capitalised word; crossing turnouts spell it in lower case.
QStringList turnoutPositions(const QString& label) {
    if (label.contains(u"Weiche"))
        return {QStringLiteral("gerader Strang"), QStringLiteral("abzweigender Strang")};
    if (label.contains(u"Kreuzungsweiche") && label.contains(u"Einfache"))
        return {QStringLiteral("gerader Strang oben-unten"),
                QStringLiteral("gerader Strang links-rechts"),
                QStringLiteral("abzweigender Strang")};
    if (label.contains(u"Kreuzungsweiche") && label.contains(u"Doppelte"))
        return {QStringLiteral("gerader Strang oben-unten"),
                QStringLiteral("gerader Strang links-rechts"),
                QStringLiteral("abzweigender Strang von oder nach oben"),
                QStringLiteral("abzweigender Strang von oder nach unten")};
    return {};
}

// The kind a label is counted as: the first test that matches decides.
const KindDef* countedKind(const QString& label) {
    static const OutputKind order[] = {OutputKind::MainSignal, OutputKind::ShuntingSignal,
                                       OutputKind::Turnout,    OutputKind::SwitchableElement,
                                       OutputKind::Section,    OutputKind::Siding};
    for (OutputKind kind : order) {
        for (const KindDef& def : kindDefs()) {
            if (def.kind == kind && label.contains(def.searchWord))
                return &def;
        }
    }
    return nullptr;
}

}  // namespace

int elementNumber(const QString& label) {
    static const QString marker = QStringLiteral(" Nr. ");
    const qsizetype at = label.lastIndexOf(marker);
    if (at < 0)
        return 0;
    bool ok = false;
    const int number = label.mid(at + marker.size()).trimmed().toInt(&ok);
    return ok && number > 0 ? number : 0;
}

void fillDefaultAddress(OutputRow& row, const QString& formatLetter) {
    const int a = row.Ausgang;
    row.DecoderNr = (a + 7) / 8;
    row.DecoderAusgang = 1 + ((a + 7) % 8) / 2;
    row.DecAusgStellung = a % 2 == 1 ? QStringLiteral("0") : QStringLiteral("1");
    if (formatLetter == u"D")
        row.MM_Ausgang = (a + 1) / 2;
    else if (formatLetter == u"R")
        row.MM_Ausgang = (a + 1) / 2 + 4;  // Roco counts its accessory addresses from 5
    else
        row.MM_Ausgang = 0;
}

QList<OutputRow> computeOutputTable(const Grid& grid, const QString& formatLetter) {
    // How many elements of each kind there are, and the first cell (row by row) of each number.
    std::array<int, kKindCount> limit{};
    std::array<QHash<int, int>, kKindCount> cellOfNumber;
    grid.forEachRowMajor([&](int index, const Cell& cell) {
        if (const KindDef* counted = countedKind(cell.label)) {
            int& kindLimit = limit[size_t(counted->kind)];
            if (counted->upToHighestNumber)
                kindLimit = std::max(kindLimit, elementNumber(cell.label));
            else
                ++kindLimit;
        }
        const int number = elementNumber(cell.label);
        if (number == 0)
            return;
        for (const KindDef& def : kindDefs()) {
            QHash<int, int>& cells = cellOfNumber[size_t(def.kind)];
            if (cell.label.contains(def.searchWord) && !cells.contains(number))
                cells.insert(number, index);
        }
    });

    QList<OutputRow> rows;
    for (const KindDef& def : kindDefs()) {
        const QHash<int, int>& cells = cellOfNumber[size_t(def.kind)];
        for (int k = 1; k <= limit[size_t(def.kind)]; ++k) {
            const auto found = cells.constFind(k);
            if (found == cells.constEnd())
                continue;  // a gap in the numbers writes nothing
            const int index = found.value();
            const QString& label = grid.cell(index).label;
            const QStringList positions =
                def.kind == OutputKind::Turnout ? turnoutPositions(label) : def.positions;
            for (qsizetype p = 0; p < positions.size(); ++p) {
                OutputRow row;
                row.xyFeld = p == 0 ? index : 0;
                row.ElementNr = p == 0 ? label : QStringLiteral(" ");
                row.Stellung = positions[p];
                row.Ausgang = int(rows.size()) + 1;
                fillDefaultAddress(row, formatLetter);
                rows.append(row);
            }
        }
    }
    return rows;
}

QString outputCountMessage(int outputs) {
    return QStringLiteral("Es sind ") + QString::number(outputs) + QStringLiteral(" Ausgänge = ") +
           QString::number((outputs + 7) / 8) + QStringLiteral(" Decoder erforderlich.");
}

QString elementKind(const QString& label) {
    const qsizetype at = label.lastIndexOf(QStringLiteral(" Nr. "));
    return at < 0 ? label : label.left(at);
}

namespace {

// The rows [first, first + count) of one element.
struct Block {
    qsizetype first = 0;
    qsizetype count = 0;
};

template <typename Visit>
void forEachBlock(const QList<OutputRow>& rows, Visit visit) {
    qsizetype k = 0;
    // Rows before the first one with a cell belong to no element.
    while (k < rows.size() && rows[k].xyFeld == 0) ++k;
    while (k < rows.size()) {
        Block block{k, 1};
        while (k + block.count < rows.size() && rows[k + block.count].xyFeld == 0) ++block.count;
        visit(block);
        k += block.count;
    }
}

QString elementCount(int count, const char* one, const char* many) {
    return count == 1
               ? QStringLiteral("1 Element ") + QString::fromUtf8(one)
               : QString::number(count) + QStringLiteral(" Elemente ") + QString::fromUtf8(many);
}

OutputRow outputRow(const Row& row) {
    OutputRow output;
    output.xyFeld = row.integer(u"xyFeld");
    output.ElementNr = row.text(u"ElementNr");
    output.Stellung = row.text(u"Stellung");
    output.Ausgang = row.integer(u"Ausgang");
    output.DecoderNr = row.integer(u"DecoderNr");
    output.DecoderAusgang = row.integer(u"DecoderAusgang");
    output.DecAusgStellung = row.text(u"DecAusgStellung");
    output.MM_Ausgang = row.integer(u"MM_Ausgang");
    return output;
}

Row tableRow(const OutputRow& output) {
    Row row = LayoutDatabase::newRow(tables::IN_OUT);
    row.set(u"xyFeld", output.xyFeld)
        .set(u"ElementNr", output.ElementNr)
        .set(u"Stellung", output.Stellung)
        .set(u"Ausgang", output.Ausgang)
        .set(u"MM_Ausgang", output.MM_Ausgang)
        .set(u"DecoderNr", output.DecoderNr)
        .set(u"DecoderAusgang", output.DecoderAusgang)
        .set(u"DecAusgStellung", output.DecAusgStellung);
    // A position never written stays so; the file takes no empty text.
    if (output.DecAusgStellung.isEmpty())
        row.setNull(u"DecAusgStellung");
    return row;
}

}  // namespace

KeptAddresses keepEnteredAddresses(QList<OutputRow>& outputs, const QList<OutputRow>& before) {
    QHash<int, Block> oldAt;
    forEachBlock(before, [&](const Block& block) {
        // A cell listed twice is served by its first element, as switching finds that one.
        if (!oldAt.contains(before[block.first].xyFeld))
            oldAt.insert(before[block.first].xyFeld, block);
    });

    KeptAddresses counts;
    forEachBlock(outputs, [&](const Block& block) {
        const auto found = oldAt.constFind(outputs[block.first].xyFeld);
        const bool same = found != oldAt.constEnd() && found->count == block.count &&
                          elementKind(before[found->first].ElementNr) ==
                              elementKind(outputs[block.first].ElementNr);
        if (!same) {
            ++counts.defaulted;
            return;
        }
        ++counts.kept;
        for (qsizetype p = 0; p < block.count; ++p) {
            const OutputRow& old = before[found->first + p];
            OutputRow& row = outputs[block.first + p];
            row.Ausgang = old.Ausgang;
            row.DecoderNr = old.DecoderNr;
            row.DecoderAusgang = old.DecoderAusgang;
            row.DecAusgStellung = old.DecAusgStellung;
            row.MM_Ausgang = old.MM_Ausgang;
        }
    });
    return counts;
}

QString keptAddressesMessage(const KeptAddresses& counts) {
    return elementCount(counts.kept, "hat seine Schaltadressen behalten",
                        "haben ihre Schaltadressen behalten") +
           QStringLiteral(", ") +
           elementCount(counts.defaulted, "erhielt neue Standardadressen",
                        "erhielten neue Standardadressen") +
           QLatin1Char('.');
}

QStringList unsendableElements(const QList<OutputRow>& outputs) {
    constexpr int kHighestDecoder = 255;
    QStringList labels;
    forEachBlock(outputs, [&](const Block& block) {
        for (qsizetype p = 0; p < block.count; ++p) {
            const OutputRow& row = outputs[block.first + p];
            if (row.Ausgang != 0 && row.DecoderNr > kHighestDecoder) {
                labels << outputs[block.first].ElementNr;
                return;
            }
        }
    });
    return labels;
}

QString unsendableMessage(const QStringList& labels) {
    return QStringLiteral(
               "Diese Elemente haben keine sendbare Decoderadresse (Decodernummer über "
               "255): ") +
           labels.join(QStringLiteral(", ")) + QLatin1Char('.');
}

bool IN_OUT_Erstell(LayoutDatabase& db, const QString& formatLetter, UserPrompts& prompts,
                    RuntimeError* error, EnteredAddresses addresses) {
    auto fail = [&] {
        if (error)
            *error = db.lastError();
        return false;
    };
    // The labels as the saved diagram gives them, whatever the cells on screen show right now.
    Grid grid;
    if (!loadTiles(grid, db))
        return fail();
    QList<OutputRow> outputs = computeOutputTable(grid, formatLetter);

    // Read before the table is emptied: a rebuild that could not read them would lose them.
    QList<OutputRow> before;
    KeptAddresses counts;
    if (addresses == EnteredAddresses::Keep) {
        QList<Row> oldRows;
        if (!db.rows(tables::IN_OUT, &oldRows))
            return fail();
        before.reserve(oldRows.size());
        for (const Row& row : oldRows) before.append(outputRow(row));
        counts = keepEnteredAddresses(outputs, before);
    }

    QList<Row> newRows;
    newRows.reserve(outputs.size());
    for (const OutputRow& output : std::as_const(outputs)) newRows.append(tableRow(output));

    LayoutTransaction transaction(db);
    if (!transaction.isActive() || !db.clear(tables::IN_OUT) || !db.append(newRows) ||
        !transaction.commit())
        return fail();
    prompts.message(outputCountMessage(int(outputs.size())));
    if (!before.isEmpty())
        prompts.message(keptAddressesMessage(counts));
    if (const QStringList unsendable = unsendableElements(outputs); !unsendable.isEmpty())
        prompts.message(unsendableMessage(unsendable), {}, MessageIcon::Warning);
    return true;
}

}  // namespace korvat
