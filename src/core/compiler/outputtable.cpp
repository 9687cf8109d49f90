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

bool IN_OUT_Erstell(LayoutDatabase& db, const QString& formatLetter, UserPrompts& prompts,
                    RuntimeError* error) {
    auto fail = [&] {
        if (error)
            *error = db.lastError();
        return false;
    };
    // The labels as the saved diagram gives them, whatever the cells on screen show right now.
    Grid grid;
    if (!loadTiles(grid, db))
        return fail();
    const QList<OutputRow> outputs = computeOutputTable(grid, formatLetter);

    QList<Row> newRows;
    newRows.reserve(outputs.size());
    for (const OutputRow& output : outputs) {
        Row row = LayoutDatabase::newRow(tables::IN_OUT);
        row.set(u"xyFeld", output.xyFeld)
            .set(u"ElementNr", output.ElementNr)
            .set(u"Stellung", output.Stellung)
            .set(u"Ausgang", output.Ausgang)
            .set(u"MM_Ausgang", output.MM_Ausgang)
            .set(u"DecoderNr", output.DecoderNr)
            .set(u"DecoderAusgang", output.DecoderAusgang)
            .set(u"DecAusgStellung", output.DecAusgStellung);
        newRows.append(std::move(row));
    }

    LayoutTransaction transaction(db);
    if (!transaction.isActive() || !db.clear(tables::IN_OUT) || !db.append(newRows) ||
        !transaction.commit())
        return fail();
    prompts.message(outputCountMessage(int(outputs.size())));
    return true;
}

}  // namespace korvat
