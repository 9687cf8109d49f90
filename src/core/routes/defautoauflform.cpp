#include "routes/defautoauflform.h"

#include "base/userprompts.h"
#include "routes/contactassignment.h"

namespace korvat {

namespace {
const QString kNrEing = QStringLiteral("NrEing");
const QString kXyEing = QStringLiteral("xyEing");
const QString kListeNr = QStringLiteral("ListeNr");
const QString kListexyKoord = QStringLiteral("ListexyKoord");
const QString kWeiter = QStringLiteral("weiter");
const QString kSpeichern = QStringLiteral("speichern");
const QString kAbbrechen = QStringLiteral("abbrechen");
}  // namespace

DefAutoauflForm::DefAutoauflForm(LayoutDatabase& db, UserPrompts& prompts, QObject* parent)
    : CellEntryForm(kWindowName, kCaption, parent), m_db(db), m_prompts(prompts) {
    declare(QStringLiteral("Label1"), Control::Label,
            QStringLiteral("Bitte jeweils die Nummer eines Auflösekontaktes auswählen, dann das "
                           "dazugehörige Gleis für den Auflösekontakt auf dem Gleisbild "
                           "anlkicken und dies dann bestätigen mit der Taste 'speichern und "
                           "weiter'"));
    declare(QStringLiteral("Label2"), Control::Label,
            QStringLiteral("Nummer des Auflösekontaktes"));
    declare(kNrEing, Control::List);
    declare(QStringLiteral("Label3"), Control::Label,
            QStringLiteral("X / Y Koordinaten des Auflösekontaktes"));
    declare(kListeNr, Control::List);
    declare(kListexyKoord, Control::List);
    declare(kWeiter, Control::Button, QStringLiteral("speichern und weiter"));
    declare(kSpeichern, Control::Button, QStringLiteral("speichern und beenden"));
    declare(kAbbrechen, Control::Button, QStringLiteral("abbrechen"));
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
    QStringList numbers;
    for (int contact = 1; contact <= contactassignment::kContacts; ++contact)
        numbers << QString::number(contact);
    edit(kNrEing).items = numbers;
    edit(kNrEing).text = numbers.first();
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

void DefAutoauflForm::pressed(const QString& name) {
    if (name == kWeiter) {
        next();
    } else if (name == kSpeichern) {
        save();
    } else if (name == kAbbrechen) {
        Q_EMIT closeRequested();
    }
}

void DefAutoauflForm::next() {
    const QString cell = control(kXyEing).text.trimmed();
    bool isNumber = false;
    const int number = control(kNrEing).text.toInt(&isNumber);
    // Nothing clicked yet: filing it would store a contact without even the "0" of no track.
    if (cell.isEmpty() || !isNumber || number < 1 || number > contactassignment::kContacts)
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
