#include "routes/defautoauflform.h"

#include "base/userprompts.h"
#include "routes/contactassignment.h"

namespace korvat {

DefAutoauflForm::DefAutoauflForm(LayoutDatabase& db, UserPrompts& prompts, QObject* parent)
    : CellFilingForm(kWindowName, kCaption,
                     {QStringLiteral("Bitte jeweils die Nummer eines Auflösekontaktes auswählen, "
                                     "dann das dazugehörige Gleis für den Auflösekontakt auf dem "
                                     "Gleisbild anlkicken und dies dann bestätigen mit der Taste "
                                     "'speichern und weiter'"),
                      QStringLiteral("Nummer des Auflösekontaktes"),
                      QStringLiteral("X / Y Koordinaten des Auflösekontaktes"),
                      QStringLiteral("speichern und weiter")},
                     contactassignment::kContacts, parent),
      m_db(db),
      m_prompts(prompts) {
    // However the window goes (its button or its close box), unsaved filings go with it.
    connect(this, &Form::closeRequested, this, &DefAutoauflForm::putBackLoaded);
}

bool DefAutoauflForm::loadAssignment() {
    RuntimeError error;
    QStringList numbers;
    QStringList cells;
    if (!contactassignment::load(m_db, &numbers, &cells, &error)) {
        showRuntimeError(m_prompts, error);
        return false;
    }
    m_loadedNumbers = numbers;
    m_loadedCells = cells;
    putBackLoaded();
    return true;
}

bool DefAutoauflForm::load() {
    if (!loadAssignment())
        return false;
    offerNumbers();
    edit(kXyEing).text = control(kListexyKoord).items.value(0);
    Q_EMIT changed();
    return true;
}

QStringList DefAutoauflForm::assignedCells() const {
    return control(kListexyKoord).items;
}

void DefAutoauflForm::putBackLoaded() {
    edit(kListeNr).items = m_loadedNumbers;
    edit(kListexyKoord).items = m_loadedCells;
    Q_EMIT changed();
}

void DefAutoauflForm::file(int number, const QString& typed) {
    const QString cell = typed.trimmed();
    // Nothing clicked yet: filing it would store a contact without even the "0" of no track.
    if (cell.isEmpty())
        return;
    // A layout may hold fewer contact rows than contacts; the missing ones have no track.
    Control& numbers = edit(kListeNr);
    Control& cells = edit(kListexyKoord);
    while (numbers.items.size() < number)
        numbers.items << QString::number(numbers.items.size() + 1);
    while (cells.items.size() < number) cells.items << contactassignment::kNone;
    cells.items[number - 1] = cell;
    Q_EMIT changed();
}

void DefAutoauflForm::save() {
    RuntimeError error;
    if (!contactassignment::store(m_db, control(kListexyKoord).items, &error)) {
        showRuntimeError(m_prompts, error);
        return;
    }
    m_loadedCells.clear();
    m_loadedNumbers.clear();
    for (int contact = 1; contact <= contactassignment::kContacts; ++contact) {
        m_loadedNumbers << QString::number(contact);
        const QString cell = control(kListexyKoord).items.value(contact - 1).trimmed();
        m_loadedCells << (cell.isEmpty() ? contactassignment::kNone : cell);
    }
    Q_EMIT closeRequested();
}

}  // namespace korvat
