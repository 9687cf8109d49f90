#include "trains/lokdatenform.h"

#include <QRegularExpression>

#include "base/userprompts.h"
#include "layoutfile/layoutdatabase.h"
#include "trains/templatelists.h"

namespace korvat {

namespace {

const QString kEmpty = QStringLiteral("leer");
const QString kZugart = QStringLiteral("Zugart");
const QString kLok = QStringLiteral("Lok");
const QString kWagen = QStringLiteral("Wagen");
const QString kZugartOpt = QStringLiteral("ZugartOpt");
const QString kLokOpt = QStringLiteral("LokOpt");
const QString kWagenOpt = QStringLiteral("WagenOpt");
const QString kLeer = QStringLiteral("leer");
const QString kLokbez = QStringLiteral("Lokbez");
const QString kGeschw = QStringLiteral("Geschw");
const QString kGeschwLabel = QStringLiteral("Geschwlabel");
const QString kKmhLabel = QStringLiteral("kmhlabel");
const QString kAnfügen = QStringLiteral("Anfügen");
const QString kEinfügen = QStringLiteral("Einfügen");
const QString kLöschen = QStringLiteral("Löschen");
const QString kSpeichern = QStringLiteral("Speichern");
const QString kAbbrechen = QStringLiteral("Abbrechen");
const QString kBeenden = QStringLiteral("Beenden");

const QStringList kOptions = {kZugartOpt, kLokOpt, kWagenOpt, kLeer};
const QStringList kSpeedControls = {kGeschw, kGeschwLabel, kKmhLabel};

// The table column of each list, and what the refusal calls an entry of it.
struct Column {
    QString list;
    QString field;
    QString what;
};
const Column kColumns[] = {
    {kZugart, QStringLiteral("Züge"), QStringLiteral("Zugart")},
    {kLok, QStringLiteral("Loks"), QStringLiteral("Lok")},
    {kWagen, QStringLiteral("Wagen"), QStringLiteral("Wagenart")},
};

const Column& columnOf(const QString& list) {
    for (const Column& column : kColumns) {
        if (column.list == list)
            return column;
    }
    return kColumns[0];
}

int fieldSize(const QString& field) {
    const TableDef& table = tableDef(tables::ZügeLoksWagen);
    return table.fields.at(table.fieldIndex(field)).size;
}

bool isFree(const Row& row, QStringView field) {
    return row.isNull(field) || row.text(field) == kEmpty;
}

}  // namespace

LokdatenForm::LokdatenForm(LayoutDatabase& db, UserPrompts& prompts, QObject* parent)
    : Form(kWindowName, parent), m_db(db), m_prompts(prompts) {
    setCaption(kCaption);
    declare(QStringLiteral("Auswahlrahmen"), Control::Label,
            QStringLiteral("Bitte  Zugart, Lok oder Wagen auswählen"));
    declare(kZugart, Control::List);
    declare(kLok, Control::List);
    declare(kWagen, Control::List);
    declare(kZugartOpt, Control::Option, QStringLiteral("Zugart neu /verändern"));
    declare(kLokOpt, Control::Option, QStringLiteral("Lok neu / verändern"));
    declare(kWagenOpt, Control::Option, QStringLiteral("Wagenart neu / verändern"));
    declare(kLeer, Control::Option, kLeer);
    setVisible({kLeer}, false);
    declare(QStringLiteral("Eingabelabel"), Control::Label,
            QStringLiteral("Eingabe / Veränderung einer Zugart, Lok oder Wagen"));
    declare(kLokbez, Control::TextBox);
    declare(kGeschwLabel, Control::Label, QStringLiteral("Höchstgeschwindigkeit der Lok"));
    declare(kGeschw, Control::TextBox);
    declare(kKmhLabel, Control::Label, QStringLiteral("km/h"));
    setVisible(kSpeedControls, false);
    declare(kAnfügen, Control::Button,
            QStringLiteral("die unten eingegebenen Daten bei  Zugart, Lok oder Wagen am Ende der "
                           "oberen Liste anfügen"));
    declare(kEinfügen, Control::Button,
            QStringLiteral("die unten eingegebenen Daten vor dem oben ausgewählten Datensatz bei "
                           "Zugart, Lok oder Wagen in die Liste einfügen"));
    declare(kLöschen, Control::Button,
            QStringLiteral("den oben ausgewählten Datensatz aus der Liste löschen (zuvor unten "
                           "Zugart, Lok oder Wagen anklicken)"));
    declare(kSpeichern, Control::Button, QStringLiteral("Speichern der Änderungen"));
    declare(kAbbrechen, Control::Button, QStringLiteral("Abbrechen"));
    declare(kBeenden, Control::Button, QStringLiteral("Beenden"));
    clearOptions();
}

QString LokdatenForm::tooLongMessage(const QString& what, int size) {
    return QStringLiteral(
               "Die Bezeichnung ist zu lang: eine %1 darf höchstens %2 Zeichen haben. "
               "Es wurde nichts verändert.")
        .arg(what)
        .arg(size);
}

void LokdatenForm::load() {
    TemplateLists lists;
    RuntimeError error;
    // Without a layout there is nothing to load; the window still opens with empty lists.
    if (m_db.isOpen() && !lists.load(m_db, &error))
        showRuntimeError(m_prompts, error);
    edit(kZugart).items = lists.Zugart;
    edit(kLok).items = lists.Lok;
    m_lokGeschw = lists.LokGeschw;
    edit(kWagen).items = lists.Wagen;
    // A list shorter than its standard position shows its last entry rather than none.
    select(kZugart, 4);
    select(kLok, 0);
    select(kWagen, 5);
    edit(kLokbez).text.clear();
    edit(kGeschw).text.clear();
    setVisible(kSpeedControls, false);
    clearOptions();
    Q_EMIT changed();
}

void LokdatenForm::select(const QString& list, int index) {
    Control& control = edit(list);
    control.text = control.items.isEmpty()
                       ? QString()
                       : control.items.at(qMin<qsizetype>(index, control.items.size() - 1));
}

void LokdatenForm::pressed(const QString& name) {
    if (kOptions.contains(name))
        optionChosen(name);
    else if (name == kAnfügen)
        append();
    else if (name == kEinfügen)
        insert();
    else if (name == kLöschen)
        remove();
    else if (name == kSpeichern)
        save();
    else if (name == kAbbrechen || name == kBeenden)
        Q_EMIT closeRequested();
}

QString LokdatenForm::chosenList() const {
    if (control(kZugartOpt).checked)
        return kZugart;
    if (control(kLokOpt).checked)
        return kLok;
    if (control(kWagenOpt).checked)
        return kWagen;
    return {};
}

void LokdatenForm::clearOptions() {
    selectOption(kLeer, kOptions);
}

void LokdatenForm::optionChosen(const QString& option) {
    selectOption(option, kOptions);
    const QString list = chosenList();
    if (list.isEmpty())
        return;
    setVisible(kSpeedControls, list == kLok);
    const Control& chosen = control(list);
    edit(kLokbez).text = chosen.text;
    if (list == kLok) {
        const QString speed = m_lokGeschw.value(chosen.items.indexOf(chosen.text)).trimmed();
        edit(kGeschw).text = speed.isEmpty() ? QStringLiteral("0") : QString::number(speed.toInt());
    }
}

bool LokdatenForm::acceptInput(const QString& list, QString* speed) {
    const Column& column = columnOf(list);
    const int size = fieldSize(column.field);
    if (control(kLokbez).text == kEmpty) {
        m_prompts.message(kReservedRefused, kCaption, MessageIcon::Warning);
        return false;
    }
    if (control(kLokbez).text.size() > size) {
        m_prompts.message(tooLongMessage(column.what, size), kCaption, MessageIcon::Warning);
        return false;
    }
    if (list != kLok)
        return true;
    const QString typed = control(kGeschw).text.trimmed();
    static const QRegularExpression kWholeNumber(QStringLiteral("^[0-9]{1,3}$"));
    if (!typed.isEmpty() && !kWholeNumber.match(typed).hasMatch()) {
        m_prompts.message(kSpeedRefused, kCaption, MessageIcon::Warning);
        return false;
    }
    *speed = typed.isEmpty() ? QStringLiteral("0") : QString::number(typed.toInt());
    return true;
}

bool LokdatenForm::takeEntry(QString* list, QString* entry, QString* speed) {
    *list = chosenList();
    *entry = control(kLokbez).text;
    if (list->isEmpty()) {
        m_prompts.message(kNoListChosen, kCaption, MessageIcon::Warning);
        return false;
    }
    // An empty entry would stand in the list as a blank line that no table cell can hold.
    if (entry->isEmpty()) {
        m_prompts.message(kNoName, kCaption, MessageIcon::Warning);
        return false;
    }
    return acceptInput(*list, speed);
}

void LokdatenForm::append() {
    QString list, entry, speed;
    if (!takeEntry(&list, &entry, &speed))
        return;

    // The entry goes to the first free cell of its column, in a new row when the column is full.
    const QString field = columnOf(list).field;
    QList<Row> rows;
    bool stored = m_db.rows(tables::ZügeLoksWagen, &rows);
    RuntimeError error = m_db.lastError();
    if (stored) {
        auto free = std::find_if(rows.cbegin(), rows.cend(),
                                 [&field](const Row& row) { return isFree(row, field); });
        Row row;
        if (free != rows.cend()) {
            row = *free;
        } else {
            row = LayoutDatabase::newRow(tables::ZügeLoksWagen);
            row.set(u"Züge", kEmpty).set(u"Loks", kEmpty).set(u"Geschw", 0).set(u"Wagen", kEmpty);
        }
        row.set(field, entry);
        if (list == kLok)
            row.set(u"Geschw", speed.toInt());
        LayoutTransaction transaction(m_db);
        stored = transaction.isActive() &&
                 (free != rows.cend() ? m_db.update(row) : m_db.append(row)) &&
                 transaction.commit();
        if (!stored)
            error = m_db.lastError();
    }
    if (!stored) {
        showRuntimeError(m_prompts, error);
        return;
    }
    edit(list).items.append(entry);
    if (list == kLok)
        m_lokGeschw.append(speed);
    clearOptions();
}

void LokdatenForm::insert() {
    QString list, entry, speed;
    if (!takeEntry(&list, &entry, &speed))
        return;
    Control& chosen = edit(list);
    // Nothing selected (an empty list): the entry goes to the end.
    qsizetype at = chosen.items.indexOf(chosen.text);
    if (at < 0)
        at = chosen.items.size();
    chosen.items.insert(at, entry);
    if (list == kLok) {
        while (m_lokGeschw.size() < at) m_lokGeschw.append(QStringLiteral("0"));
        m_lokGeschw.insert(at, speed);
    }
    clearOptions();
}

void LokdatenForm::remove() {
    const QString list = chosenList();
    if (list.isEmpty())
        return;
    Control& chosen = edit(list);
    const qsizetype at = chosen.items.indexOf(chosen.text);
    if (at < 0)
        return;
    chosen.items.removeAt(at);
    if (list == kLok && at < m_lokGeschw.size())
        m_lokGeschw.removeAt(at);
    // The entry that moved up is selected, so that deleting several in a row needs no new click.
    chosen.text = chosen.items.value(qMin(at, chosen.items.size() - 1));
    clearOptions();
}

void LokdatenForm::save() {
    TemplateLists lists;
    lists.Zugart = zugart();
    lists.Lok = lok();
    lists.LokGeschw = m_lokGeschw;
    lists.Wagen = wagen();
    RuntimeError error;
    if (!lists.writeTable(m_db, &error))
        showRuntimeError(m_prompts, error);
    clearOptions();
}

}  // namespace korvat
