#include "routes/drehscheibeform.h"

#include <QHash>
#include <algorithm>

#include "base/userprompts.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat {

namespace {

const QString kTurntable = QStringLiteral("Drehscheibe");

// A track without a cell shows a single blank, as the layout's tables do for an empty text; an
// empty entry would stand selected in a list whose selection is empty.
QStringList emptySlots() {
    return QStringList(DrehscheibeForm::kTracks, QStringLiteral(" "));
}

}  // namespace

DrehscheibeForm::DrehscheibeForm(LayoutDatabase& db, UserPrompts& prompts, QObject* parent)
    : CellFilingForm(kWindowName, kCaption,
                     {QStringLiteral("Bitte jeweils die Gleisnummer eines Drehscheibengleises "
                                     "auswählen, dann das dazugehörige Gleis für den "
                                     "Auflösekontakt auf dem Gleisbild anlkicken und dies dann "
                                     "bestätigen mit der Taste 'speichern und weiter'"),
                      QStringLiteral("Gleisnummer des Drehscheibengleis"),
                      QStringLiteral("X/Y Koordinaten des Gleises"), QStringLiteral("weiter")},
                     kTracks, parent),
      m_db(db),
      m_prompts(prompts) {}

bool DrehscheibeForm::load() {
    for (const QString& list : {kNrEing, kListeNr, kListexyKoord}) {
        edit(list).items.clear();
        edit(list).text.clear();
    }
    edit(kXyEing).text.clear();

    QList<Row> rows;
    if (!m_db.rows(tables::Gleisbild, &rows)) {
        showRuntimeError(m_prompts, m_db.lastError());
        Q_EMIT changed();
        return false;
    }
    const bool hasTurntable = std::any_of(
        rows.cbegin(), rows.cend(), [](const Row& row) { return row.text(u"Art") == kTurntable; });
    if (!hasTurntable) {
        Q_EMIT changed();
        m_prompts.message(kNoTurntable);
        return false;
    }

    offerNumbers();

    // Saving marks exactly the filed cells: the tracks defined before must be filed to survive.
    QStringList filedNumbers = emptySlots();
    QStringList filedCells = emptySlots();
    int next = 0;
    for (const Row& row : rows) {
        if (next == kTracks)
            break;
        if (row.text(u"Art") != kTrackKind)
            continue;
        filedNumbers[next] = QString::number(next + 1);
        filedCells[next] = QString::number(row.integer(u"xyIndex"));
        ++next;
    }
    edit(kListeNr).items = filedNumbers;
    edit(kListexyKoord).items = filedCells;
    Q_EMIT changed();
    return true;
}

void DrehscheibeForm::file(int number, const QString& cell) {
    Control& numbers = edit(kListeNr);
    Control& cells = edit(kListexyKoord);
    if (numbers.items.size() < kTracks)
        numbers.items = emptySlots();
    if (cells.items.size() < kTracks)
        cells.items = emptySlots();
    numbers.items[number - 1] = QString::number(number);
    cells.items[number - 1] = cell;
}

void DrehscheibeForm::save() {
    // The filed cells by cell index; text that names no cell matches no row.
    QHash<int, bool> filed;
    for (const QString& entry : control(kListexyKoord).items) {
        bool isNumber = false;
        const int cell = entry.trimmed().toInt(&isNumber);
        if (isNumber)
            filed.insert(cell, true);
    }

    QList<Row> rows;
    bool stored = m_db.rows(tables::Gleisbild, &rows);
    if (stored) {
        // Taking every old track back and marking the filed cells is one change: a failure
        // half-way must not leave the layout with its turntable tracks gone.
        LayoutTransaction transaction(m_db);
        stored = transaction.isActive();
        for (Row& row : rows) {
            if (!stored)
                break;
            const QString art = row.text(u"Art");
            QString kind = art == kTrackKind ? QStringLiteral(" ") : art;
            if (filed.contains(row.integer(u"xyIndex")))
                kind = kTrackKind;
            if (kind == art)
                continue;
            row.set(u"Art", kind);
            stored = m_db.update(row);
        }
        stored = stored && transaction.commit();
    }
    if (!stored) {
        showRuntimeError(m_prompts, m_db.lastError());
        return;
    }
    Q_EMIT closeRequested();
}

}  // namespace korvat
