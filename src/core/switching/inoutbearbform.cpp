#include "switching/inoutbearbform.h"

#include <optional>

#include "base/appstate.h"
#include "base/userprompts.h"
#include "layoutfile/layoutdatabase.h"
#include "station/commandstationsession.h"
#include "station/wiringcheckport.h"
#include "switching/positioncaptions.h"

namespace korvat {

namespace {

const QString kOutputPrompt = QStringLiteral(
    "Schaltadresse eingeben: durch Nummer der Adresse oder              Decoderadresse + "
    "-ausgang");
const QString kPositionPrompt = QStringLiteral(
    "Bitte unten die Stellung anklicken, für die die Eingabe erfolgen soll und Eingabe mit "
    ">fertig< abschließen!");
const QString kDecoderNumber = QStringLiteral("Nummer des Decoders");
const QString kOutputNumber = QStringLiteral("Nummer des Ausgangs");
const QString kDecoderPair = QStringLiteral("Ausgang des Decoders");
const QString kPositionBit = QStringLiteral("Schaltstellung (0 oder 1)");
const QString kSwitched = QStringLiteral(" wird geschaltet");
const QString kNotSwitched = QStringLiteral(" wird nicht geschaltet");

const QStringList kPositions{QStringLiteral("Stellung1"), QStringLiteral("Stellung2"),
                             QStringLiteral("Stellung3"), QStringLiteral("Stellung4")};
// Shown and hidden together with the element's switching.
const QStringList kEntry{
    QStringLiteral("Dec1"),          QStringLiteral("Dec2"),       QStringLiteral("Überschrift2"),
    QStringLiteral("Überschrift3"),  QStringLiteral("Decodtext1"), QStringLiteral("Decodtext2"),
    QStringLiteral("Decodtext3"),    QStringLiteral("Decodnr"),    QStringLiteral("Decoderausg"),
    QStringLiteral("Decoderstellg"), QStringLiteral("Testen")};

// The highest decoder number an accessory command can address, and its four output pairs.
constexpr int kLastDecoder = 255;
constexpr int kPairs = 4;

// The fields an output takes when its position is not switched.
void clearOutput(Row& row) {
    row.set(u"Ausgang", 0).set(u"DecoderNr", 0).set(u"MM_Ausgang", 0);
    row.set(u"DecoderAusgang", 0).set(u"DecAusgStellung", QStringLiteral("0"));
}

std::optional<int> wholeNumber(const QString& text, int lowest, int highest) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

}  // namespace

InoutBearbForm::InoutBearbForm(AppState& state, LayoutDatabase& db, CommandStationSession& station,
                               UserPrompts& prompts, QObject* parent)
    : Form(kWindowName, parent), m_state(state), m_db(db), m_station(station), m_prompts(prompts) {
    setCaption(kCaption);
    declare(QStringLiteral("Überschrift"), Control::Label, kPickPrompt);
    declare(QStringLiteral("Einzelanaus"), Control::Button);
    declare(QStringLiteral("Überschrift2"), Control::Label, kOutputPrompt);
    // The two boxes stand beside the two ways Überschrift2 names.
    declare(QStringLiteral("Dec1"), Control::CheckBox);
    declare(QStringLiteral("Dec2"), Control::CheckBox);
    declare(QStringLiteral("Decodtext1"), Control::Label, kOutputNumber);
    declare(QStringLiteral("Decodnr"), Control::TextBox);
    declare(QStringLiteral("Decodtext2"), Control::Label, kDecoderPair);
    declare(QStringLiteral("Decoderausg"), Control::TextBox);
    declare(QStringLiteral("Decodtext3"), Control::Label, kPositionBit);
    declare(QStringLiteral("Decoderstellg"), Control::TextBox);
    declare(QStringLiteral("Überschrift3"), Control::Label, kPositionPrompt);
    for (int position = 1; position <= kPositions.size(); ++position)
        declare(kPositions[position - 1], Control::Option,
                QStringLiteral("Stellung %1").arg(position));
    declare(QStringLiteral("ok"), Control::Button, QStringLiteral("fertig"));
    declare(QStringLiteral("Testen"), Control::Button,
            QStringLiteral("Testen der Decoder- schaltung"));
    declare(QStringLiteral("Einzelabstell"), Control::Button, kSidingsNotSwitched);
    declare(QStringLiteral("Reduzieren"), Control::Button,
            QStringLiteral("Speichern der Änderungen"));
    declare(QStringLiteral("Ende"), Control::Button, QStringLiteral("Beenden"));
    declare(QStringLiteral("Abbruch"), Control::Button, QStringLiteral("Abbrechen"));
    declare(QStringLiteral("Testfeld"), Control::Label);
    declare(QStringLiteral("xyText"), Control::Label);
    setVisible({QStringLiteral("Testfeld"), QStringLiteral("xyText")}, false);
    resetSelection();
}

int InoutBearbForm::outputNumber(int decoder, int pair, const QString& bit) {
    const int number = 8 * (decoder - 1) + 2 * pair - (bit == QLatin1String("1") ? 0 : 1);
    // Decoder 0's last output would come out as 0, the number of a position that is never
    // switched, although the command station can switch it; it takes the one number below
    // decoder 0's others instead.
    return number == 0 ? -8 : number;
}

QString InoutBearbForm::elementName(const QString& label) {
    const qsizetype train = label.indexOf(QLatin1Char(';'));
    return train < 0 ? label : label.left(train);
}

void InoutBearbForm::resetSelection() {
    edit(QStringLiteral("Testfeld")).caption.clear();
    edit(QStringLiteral("xyText")).caption.clear();
    edit(QStringLiteral("Einzelanaus")).caption.clear();
    // An empty button would only puzzle: it appears once an element with outputs is chosen.
    edit(QStringLiteral("Einzelanaus")).visible = false;
    edit(QStringLiteral("Dec1")).checked = true;
    edit(QStringLiteral("Dec2")).checked = false;
    selectOption(QString(), kPositions);
    clearFields();
    showEntry(0);
}

void InoutBearbForm::load() {
    resetSelection();
    edit(QStringLiteral("Überschrift")).caption = kPickPrompt;
    m_sidingsSwitched = false;
    readyPortForWiringCheck(m_station.station, m_state.interface);
    if (m_state.layoutLoaded() && m_state.diagramVisible)
        readSidingsFlag();
    edit(QStringLiteral("Einzelabstell")).caption =
        m_sidingsSwitched ? kSidingsSwitched : kSidingsNotSwitched;
    Q_EMIT changed();
}

void InoutBearbForm::readSidingsFlag() {
    m_sidingsSwitched = false;
    QList<Row> rows;
    if (!m_db.rows(tables::IN_OUT, &rows))
        showRuntimeError(m_prompts, m_db.lastError());
    for (const Row& row : std::as_const(rows)) {
        if (row.text(u"ElementNr").contains(QLatin1String("Abstell")) &&
            row.integer(u"Ausgang") != 0) {
            m_sidingsSwitched = true;
            break;
        }
    }
}

QString InoutBearbForm::selectedElement() const {
    return control(QStringLiteral("Testfeld")).caption;
}

int InoutBearbForm::selectedPosition() const {
    for (int position = 1; position <= kPositions.size(); ++position) {
        if (control(kPositions[position - 1]).checked)
            return position;
    }
    return 0;
}

bool InoutBearbForm::decoderMode() const {
    return control(QStringLiteral("Dec2")).checked;
}

// Empty when the element has no rows, and when IN_OUT could not be read (the user is told): no
// caller then switches or stores anything.
QList<Row> InoutBearbForm::elementRows(const QString& name) {
    QList<Row> block;
    QList<Row> rows;
    if (!m_db.rows(tables::IN_OUT, &rows)) {
        showRuntimeError(m_prompts, m_db.lastError());
        return block;
    }
    for (const Row& row : std::as_const(rows)) {
        if (block.isEmpty()) {
            if (row.text(u"ElementNr") == name)
                block.append(row);
            continue;
        }
        // The next element's first row carries its cell: no position reaches into it.
        if (row.integer(u"xyFeld") != 0 || block.size() == kPositions.size())
            break;
        block.append(row);
    }
    return block;
}

void InoutBearbForm::showEntry(int positions) {
    m_entryShown = positions > 0;
    setVisible(kEntry, m_entryShown);
    for (int position = 1; position <= kPositions.size(); ++position)
        edit(kPositions[position - 1]).visible = position <= positions;
    showMode();
}

void InoutBearbForm::showMode() {
    const bool decoder = decoderMode();
    edit(QStringLiteral("Decodtext1")).caption = decoder ? kDecoderNumber : kOutputNumber;
    setVisible({QStringLiteral("Decodtext2"), QStringLiteral("Decoderausg")},
               m_entryShown && decoder);
}

void InoutBearbForm::clearFields() {
    for (const char16_t* field : {u"Decodnr", u"Decoderausg", u"Decoderstellg"})
        edit(QString::fromUtf16(field)).text.clear();
}

void InoutBearbForm::fillFields(const QList<Row>& rows, int position, bool withBit) {
    if (position < 1 || position > rows.size()) {
        edit(QStringLiteral("Decodnr")).text.clear();
        edit(QStringLiteral("Decoderausg")).text.clear();
        if (withBit)
            edit(QStringLiteral("Decoderstellg")).text.clear();
        return;
    }
    const Row& row = rows[position - 1];
    if (decoderMode()) {
        edit(QStringLiteral("Decodnr")).text = QString::number(row.integer(u"DecoderNr"));
        edit(QStringLiteral("Decoderausg")).text = QString::number(row.integer(u"DecoderAusgang"));
    } else {
        edit(QStringLiteral("Decodnr")).text = QString::number(row.integer(u"MM_Ausgang"));
    }
    if (withBit)
        edit(QStringLiteral("Decoderstellg")).text = row.text(u"DecAusgStellung");
}

void InoutBearbForm::selectElement(const QString& label) {
    const QString name = elementName(label);
    const PositionCaptions options = positionCaptions(name);
    if (options.switchable()) {
        for (int position = 1; position <= options.positions; ++position) {
            const QString& caption = options.captions[position - 1];
            if (!caption.isNull())
                edit(kPositions[position - 1]).caption = caption;
        }
        edit(QStringLiteral("Testfeld")).caption = name;
        edit(QStringLiteral("xyText")).caption = name;
        edit(QStringLiteral("Überschrift")).caption = kEditPrompt;
    } else {
        edit(QStringLiteral("Testfeld")).caption.clear();
        edit(QStringLiteral("xyText")).caption.clear();
        edit(QStringLiteral("Überschrift")).caption = kNotSwitchablePrompt;
    }
    edit(QStringLiteral("Überschrift2")).caption = kOutputPrompt;
    readSidingsFlag();
    edit(QStringLiteral("Einzelabstell")).caption =
        m_sidingsSwitched ? kSidingsSwitched : kSidingsNotSwitched;
    edit(QStringLiteral("Einzelanaus")).caption.clear();
    edit(QStringLiteral("Einzelanaus")).visible = false;

    // Whatever the previous element showed must not stay on screen for this one.
    selectOption(QString(), kPositions);
    clearFields();
    showEntry(0);
    const QList<Row> rows = options.switchable() ? elementRows(name) : QList<Row>();
    if (!rows.isEmpty()) {
        edit(QStringLiteral("Einzelanaus")).visible = true;
        if (rows.first().integer(u"Ausgang") != 0) {
            edit(QStringLiteral("Einzelanaus")).caption =
                QStringLiteral("Element ") + name + kSwitched;
            showEntry(options.positions);
            selectOption(kPositions.first(), kPositions);
            fillFields(rows, 1, true);
        } else {
            edit(QStringLiteral("Einzelanaus")).caption =
                QStringLiteral("Element ") + name + kNotSwitched;
        }
    }
    Q_EMIT changed();
}

void InoutBearbForm::pressed(const QString& name) {
    if (name == QLatin1String("Dec1") || name == QLatin1String("Dec2")) {
        chooseMode(name);
    } else if (kPositions.contains(name)) {
        selectOption(name, kPositions);
        fillFields(elementRows(selectedElement()), selectedPosition(), true);
    } else if (name == QLatin1String("Einzelanaus")) {
        toggleSwitched();
    } else if (name == QLatin1String("ok")) {
        confirm();
    } else if (name == QLatin1String("Testen")) {
        test();
    } else if (name == QLatin1String("Einzelabstell")) {
        Control& sidings = edit(name);
        sidings.caption =
            sidings.caption == kSidingsSwitched ? kSidingsNotSwitched : kSidingsSwitched;
    } else if (name == QLatin1String("Reduzieren")) {
        reduceSidings();
    } else if (name == QLatin1String("Ende") || name == QLatin1String("Abbruch")) {
        Q_EMIT closeRequested();
    }
}

void InoutBearbForm::chooseMode(const QString& box) {
    const QString other =
        box == QLatin1String("Dec1") ? QStringLiteral("Dec2") : QStringLiteral("Dec1");
    edit(other).checked = false;
    showMode();
    // The position bit is the same in both ways of writing the address.
    if (!selectedElement().isEmpty())
        fillFields(elementRows(selectedElement()), selectedPosition(), false);
}

void InoutBearbForm::toggleSwitched() {
    Control& switching = edit(QStringLiteral("Einzelanaus"));
    const QString name = selectedElement();
    if (name.isEmpty() || switching.caption.isEmpty())
        return;
    if (switching.caption.endsWith(kSwitched)) {
        switching.caption = QStringLiteral("Element ") + name + kNotSwitched;
        showEntry(0);
        return;
    }
    switching.caption = QStringLiteral("Element ") + name + kSwitched;
    showEntry(positionCaptions(name).positions);
    selectOption(kPositions.first(), kPositions);
    fillFields(elementRows(name), 1, true);
}

void InoutBearbForm::confirm() {
    const QString name = selectedElement();
    if (name.isEmpty())
        return;
    QList<Row> rows = elementRows(name);
    if (rows.isEmpty())
        return;
    const QString switching = control(QStringLiteral("Einzelanaus")).caption;
    if (switching.endsWith(kNotSwitched)) {
        int positions = 2;
        if (switching.contains(QLatin1String("Einfache")))
            positions = 3;
        else if (switching.contains(QLatin1String("Doppelte")))
            positions = 4;
        rows = rows.mid(0, positions);
        for (Row& row : rows) clearOutput(row);
        store(rows);
        return;
    }
    const int position = selectedPosition();
    if (position < 1 || position > rows.size())
        return;
    storeAddress(rows[position - 1]);
}

void InoutBearbForm::storeAddress(Row& row) {
    const bool decoder = decoderMode();
    const QString element = selectedElement();
    const auto refuse = [&](const QString& field, const QString& text, const QString& expected) {
        m_prompts.message(
            QStringLiteral("Element %1: \"%2\" im Feld \"%3\" ist %4. Die Eingabe wurde nicht "
                           "gespeichert.")
                .arg(element, text.trimmed(), field, expected),
            QString(), MessageIcon::Warning);
    };
    const QString numberText = control(QStringLiteral("Decodnr")).text;
    const QString pairText = control(QStringLiteral("Decoderausg")).text;
    const QString bit = control(QStringLiteral("Decoderstellg")).text.trimmed();

    int decoderNr = 0;
    int pair = 0;
    int output = 0;
    if (decoder) {
        const auto number = wholeNumber(numberText, 0, kLastDecoder);
        if (!number) {
            refuse(kDecoderNumber, numberText, QStringLiteral("keine ganze Zahl von 0 bis 255"));
            return;
        }
        const auto decoderPair = wholeNumber(pairText, 1, kPairs);
        if (!decoderPair) {
            refuse(kDecoderPair, pairText, QStringLiteral("keine ganze Zahl von 1 bis 4"));
            return;
        }
        decoderNr = *number;
        pair = *decoderPair;
        output = 4 * decoderNr + pair;
    } else {
        const auto number = wholeNumber(numberText, 1, (kLastDecoder + 1) * kPairs);
        if (!number) {
            refuse(kOutputNumber, numberText, QStringLiteral("keine ganze Zahl von 1 bis 1024"));
            return;
        }
        output = *number;
        decoderNr = (output - 1) / kPairs;
        pair = (output - 1) % kPairs + 1;
    }
    if (bit != QLatin1String("0") && bit != QLatin1String("1")) {
        refuse(kPositionBit, bit, QStringLiteral("weder 0 noch 1"));
        return;
    }
    row.set(u"DecoderNr", decoderNr).set(u"MM_Ausgang", output).set(u"DecoderAusgang", pair);
    row.set(u"DecAusgStellung", bit).set(u"Ausgang", outputNumber(decoderNr, pair, bit));
    store({row});
}

void InoutBearbForm::test() {
    const QString name = selectedElement();
    const int position = selectedPosition();
    if (name.isEmpty() || position == 0)
        return;
    const QList<Row> rows = elementRows(name);
    if (position > rows.size())
        return;
    // Further positions carry no name of their own; a refusal must say which element it was.
    Row row = rows[position - 1];
    row.set(u"ElementNr", name);
    m_station.station.switchAccessory(row);
}

void InoutBearbForm::reduceSidings() {
    if (control(QStringLiteral("Einzelabstell")).caption != kSidingsNotSwitched)
        return;
    QList<Row> rows;
    if (!m_db.rows(tables::IN_OUT, &rows)) {
        showRuntimeError(m_prompts, m_db.lastError());
        return;
    }
    QList<Row> cleared;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        if (!rows[index].text(u"ElementNr").contains(QLatin1String("Abstell")))
            continue;
        for (const qsizetype output : {index, index + 1}) {
            if (output >= rows.size())
                break;
            Row row = rows[output];
            clearOutput(row);
            cleared.append(row);
        }
        ++index;  // the siding's second row is done with it
    }
    if (!store(cleared))
        return;
    m_sidingsSwitched = false;
    // A siding on screen must not go on reading switched: "fertig" would store its old address
    // again.
    const QString selected = selectedElement();
    if (selected.contains(QLatin1String("Abstell")))
        selectElement(selected);
}

bool InoutBearbForm::store(const QList<Row>& rows) {
    if (rows.isEmpty())
        return true;
    LayoutTransaction transaction(m_db);
    bool ok = transaction.isActive();
    for (qsizetype index = 0; ok && index < rows.size(); ++index) ok = m_db.update(rows[index]);
    if (ok)
        ok = transaction.commit();
    if (!ok)
        showRuntimeError(m_prompts, m_db.lastError());
    return ok;
}

}  // namespace korvat
