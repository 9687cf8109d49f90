#include "trains/zugdefinitionform.h"

#include <QImageReader>
#include <QSet>

#include "base/appstate.h"
#include "base/layoutguard.h"
#include "base/userprompts.h"
#include "layoutfile/layoutdatabase.h"
#include "station/speedstepchoice.h"
#include "trains/locolisting.h"
#include "trains/templatelists.h"

namespace korvat {

namespace {

// The sizes of the text fields of table `Zugdef` that take what the user composes or chooses.
constexpr int kZugArtSize = 100;
constexpr int kBildSize = 100;
constexpr int kLowestDecoder = 1;
constexpr int kHighestDecoder = 9999;

const QString kGesamtzug = QStringLiteral("Gesamtzug");
const QString kGleisbez = QStringLiteral("Gleisbez");
const QString kLoks = QStringLiteral("Loks");
const QString kLokGeschw2 = QStringLiteral("LokGeschw2");
const QString kFahrstufen = QStringLiteral("Fahrstufen");
const QString kDecoder = QStringLiteral("Decoder");
const QString kRichtLR = QStringLiteral("RichtLR");
const QString kBilder = QStringLiteral("Bilder");

// A text read from the table, or the default when the field is Null or holds the blank that
// stands for empty.
QString orDefault(const Row& row, QStringView field, const QString& fallback) {
    if (row.isNull(field))
        return fallback;
    const QString value = row.text(field);
    return value.trimmed().isEmpty() ? fallback : value;
}

// A decoder number as the user typed it; 0 when it is not a whole number in the decoders' range.
int decoderNumber(const QString& typed) {
    bool ok = false;
    const int number = typed.trimmed().toInt(&ok);
    return ok && number >= kLowestDecoder && number <= kHighestDecoder ? number : 0;
}

}  // namespace

ZugdefinitionForm::ZugdefinitionForm(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                                     TrainsTakenOff trainsTakenOff, QObject* parent)
    : Form(kWindowName, parent),
      m_state(state),
      m_db(db),
      m_prompts(prompts),
      m_trainsTakenOff(std::move(trainsTakenOff)) {
    setCaption(QStringLiteral("Zug- und Lokdefinition"));
    declare(QStringLiteral("Hinweis1"), Control::Label,
            QStringLiteral("Stellen Sie Ihre Züge aus Zugart, Lok und Wagen zusammen!"));
    declare(QStringLiteral("Rahmen"), Control::Label,
            QStringLiteral("Auswahl von Zugart, Lok und Wagen"));
    declare(QStringLiteral("Zugart"), Control::List);
    declare(QStringLiteral("Lok"), Control::List);
    declare(QStringLiteral("LokHinweis"), Control::Label, kNoLocomotiveHint);
    declare(QStringLiteral("LokGeschw"), Control::List);
    declare(QStringLiteral("Wagen"), Control::List);
    declare(QStringLiteral("Anfügen"), Control::Button,
            QStringLiteral("Zug an untere Liste anfügen"));
    declare(QStringLiteral("Einfügen"), Control::Button,
            QStringLiteral("Zug vor aktuellem Satz in Liste einfügen"));
    declare(QStringLiteral("Löschen"), Control::Button,
            QStringLiteral("aktuellen Satz der unteren Liste löschen"));
    declare(QStringLiteral("Hinweis2"), Control::Label,
            QStringLiteral("Bitte zur Eingabe / Veränderung der Lokdaten einen Zug in der unteren "
                           "Liste anklicken!"));
    for (const QString& list : kTrainLists) declare(list, Control::List);
    declare(QStringLiteral("DecoderTitel"), Control::Label, QStringLiteral("Decodernr."));
    declare(QStringLiteral("RichtungTitel"), Control::Label, QStringLiteral("Richtung"));
    declare(QStringLiteral("RichtungHinweis"), Control::Label,
            QStringLiteral("Richtung 0 = links Richtung 1 = rechts"));
    declare(QStringLiteral("Hinweis3"), Control::Label,
            QStringLiteral("Bitte klicken Sie einen Zug an, geben Sie die Decodernummer und "
                           "Fahrstufe für die Lok ein und bestätigen Sie die Eingabe mit >ok< !"));
    declare(QStringLiteral("DecNr"), Control::TextBox);
    declare(QStringLiteral("Fahrstufe1"), Control::Option, QStringLiteral("28 Fahrstufen"));
    declare(QStringLiteral("Fahrstufe2"), Control::Option, QStringLiteral("14 Fahrstufen"));
    declare(QStringLiteral("Fahrstufe3"), Control::Option, QStringLiteral("128 Fahrstufen"));
    declare(QStringLiteral("Fahrstufe4"), Control::Option, QStringLiteral("27 Fahrstufen"));
    declare(QStringLiteral("Hinweis4"), Control::Label,
            QStringLiteral("Bitte klicken Sie einen Zug an, geben Sie 0 für links oder 1 für "
                           "rechts ein und bestätigen Sie die Eingabe mit >ok< !"));
    declare(QStringLiteral("LRRi"), Control::TextBox);
    declare(QStringLiteral("DecoderHinweis"), Control::Label);
    declare(QStringLiteral("DecoderCheck1"), Control::CheckBox,
            QStringLiteral("Wollen sie ein Bild / Foto zur Lok anzeigen ?"));
    declare(QStringLiteral("OK"), Control::Button, QStringLiteral("OK"));
    declare(QStringLiteral("Speichern"), Control::Button, QStringLiteral("Speichern"));
    declare(QStringLiteral("Abbrechen"), Control::Button, QStringLiteral("Abbrechen"));
    declare(QStringLiteral("Beenden"), Control::Button, QStringLiteral("Beenden"));

    setVisible(
        {QStringLiteral("LokGeschw"), kGleisbez, kLoks, kLokGeschw2, kFahrstufen, kBilder,
         QStringLiteral("Fahrstufe2"), QStringLiteral("Fahrstufe3"), QStringLiteral("Fahrstufe4"),
         QStringLiteral("LokHinweis"), QStringLiteral("DecoderHinweis")},
        false);
    selectOption(QStringLiteral("Fahrstufe1"), kSpeedSteps);
}

int ZugdefinitionForm::trainCount() const {
    return int(control(kGesamtzug).items.size());
}

void ZugdefinitionForm::load(bool quiet) {
    for (const QString& list : kTrainLists) {
        edit(list).items.clear();
        edit(list).text.clear();
    }
    m_selected = -1;
    m_deletedStanding.clear();
    edit(QStringLiteral("DecNr")).text.clear();
    edit(QStringLiteral("LRRi")).text.clear();
    edit(QStringLiteral("DecoderCheck1")).checked = false;
    selectOption(QStringLiteral("Fahrstufe1"), kSpeedSteps);

    QList<Row> rows;
    m_unread = {};
    if (!m_db.rows(tables::Zugdef, &rows)) {
        m_unread = m_db.lastError();
        showRuntimeError(m_prompts, m_unread);
    } else if (rows.isEmpty() && !quiet) {
        m_prompts.message(kNoTrains);
    }
    // Only the rows that stand for a locomotive of their own are trains of this window: the
    // others are left over from hand edits and go with the next save.
    for (const Row& row : locoRows(rows)) {
        edit(kGesamtzug).items << row.text(u"ZugArt");
        edit(kGleisbez).items << orDefault(row, u"GleisNr", QStringLiteral(" "));
        edit(kLoks).items << orDefault(row, u"LokNr", QString());
        edit(kLokGeschw2).items << orDefault(row, u"km_h", QStringLiteral("60"));
        edit(kFahrstufen).items << orDefault(row, u"Fahrstufe", QStringLiteral("28"));
        edit(kDecoder).items << orDefault(row, u"Decod", QStringLiteral("3"));
        edit(kRichtLR).items << orDefault(row, u"Richtung", QStringLiteral("0"));
        edit(kBilder).items << orDefault(row, u"Bild", kDefaultPicture);
    }

    TemplateLists templates;
    RuntimeError error;
    if (!templates.load(m_db, &error))
        showRuntimeError(m_prompts, error);
    edit(QStringLiteral("Zugart")).items = templates.Zugart;
    edit(QStringLiteral("Lok")).items = templates.Lok;
    edit(QStringLiteral("LokGeschw")).items = templates.LokGeschw;
    edit(QStringLiteral("Wagen")).items = templates.Wagen;
    selectTemplate(QStringLiteral("Zugart"), 4);
    selectTemplate(QStringLiteral("Lok"), 0);
    selectTemplate(QStringLiteral("Wagen"), 5);
    const bool noLocomotive = templates.Lok.isEmpty();
    edit(QStringLiteral("Lok")).visible = !noLocomotive;
    edit(QStringLiteral("LokHinweis")).visible = noLocomotive;
    Q_EMIT changed();
}

// A list shorter than the preselected place shows nothing chosen.
void ZugdefinitionForm::selectTemplate(const QString& list, int index) {
    Control& control = edit(list);
    control.text = control.items.value(index);
}

void ZugdefinitionForm::selectTrain(int index) {
    m_selected = index >= 0 && index < trainCount() ? index : -1;
    if (m_selected >= 0) {
        const int steps = control(kFahrstufen).items.at(m_selected).trimmed().toInt();
        selectOption(steps == 14    ? QStringLiteral("Fahrstufe2")
                     : steps == 128 ? QStringLiteral("Fahrstufe3")
                                    : QStringLiteral("Fahrstufe1"),
                     kSpeedSteps);
        edit(QStringLiteral("DecNr")).text = control(kDecoder).items.at(m_selected);
        edit(QStringLiteral("LRRi")).text = control(kRichtLR).items.at(m_selected);
    }
    showSelection();
    Q_EMIT changed();
}

void ZugdefinitionForm::showSelection() {
    for (const QString& list : kTrainLists) {
        Control& control = edit(list);
        control.text = m_selected >= 0 ? control.items.value(m_selected) : QString();
    }
    showAddressFormHint();
}

void ZugdefinitionForm::showAddressFormHint() {
    const int decoder = decoderNumber(control(QStringLiteral("DecNr")).text);
    const bool differs =
        m_selected >= 0 && decoder != 0 && m_addressFormDiffers && m_addressFormDiffers(decoder);
    Control& hint = edit(QStringLiteral("DecoderHinweis"));
    hint.visible = differs;
    hint.caption = differs ? kAddressFormHint.arg(decoder) : QString();
}

void ZugdefinitionForm::typed(const QString& name) {
    if (name == QStringLiteral("DecNr")) {
        showAddressFormHint();
        Q_EMIT changed();
        return;
    }
    if (name != kGesamtzug && name != kDecoder && name != kRichtLR)
        return;
    // A list selects by its text; among equal entries the one already selected stays.
    const Control& list = control(name);
    int index = list.items.indexOf(list.text);
    if (m_selected >= 0 && list.items.value(m_selected) == list.text)
        index = m_selected;
    selectTrain(index);
}

void ZugdefinitionForm::pressed(const QString& name) {
    if (name == QStringLiteral("Anfügen")) {
        addTrain(trainCount());
    } else if (name == QStringLiteral("Einfügen")) {
        if (m_selected >= 0)
            addTrain(m_selected);
    } else if (name == QStringLiteral("Löschen")) {
        removeSelected();
    } else if (name == QStringLiteral("OK")) {
        confirmSelected();
    } else if (name == QStringLiteral("Speichern")) {
        save();
    } else if (name == QStringLiteral("Abbrechen") || name == QStringLiteral("Beenden")) {
        Q_EMIT closeRequested();
    }
}

QString ZugdefinitionForm::composedTrain() {
    if (control(QStringLiteral("Lok")).text.isEmpty()) {
        m_prompts.message(kNoLocomotive, {}, MessageIcon::Warning);
        return {};
    }
    const QString composed =
        QStringList{control(QStringLiteral("Zugart")).text, control(QStringLiteral("Lok")).text,
                    control(QStringLiteral("Wagen")).text}
            .join(QStringLiteral(", "));
    if (composed.size() > kZugArtSize) {
        m_prompts.message(kTextTooLong, {}, MessageIcon::Warning);
        return {};
    }
    return composed;
}

void ZugdefinitionForm::addTrain(int index) {
    const QString composed = composedTrain();
    if (composed.isNull())
        return;
    const Control& lok = control(QStringLiteral("Lok"));
    const int template_ = lok.items.indexOf(lok.text);
    const QString speed = control(QStringLiteral("LokGeschw")).items.value(template_);
    const QStringList values = {composed,
                                QStringLiteral(" "),
                                QString(),
                                speed,
                                QStringLiteral("28"),
                                QStringLiteral("3"),
                                QStringLiteral("0"),
                                kDefaultPicture};
    for (int k = 0; k < kTrainLists.size(); ++k)
        edit(kTrainLists.at(k)).items.insert(index, values.at(k));
    // The train that was selected moves down with the lists.
    if (m_selected >= index)
        ++m_selected;
    showSelection();
}

// A train standing on a track is asked about first: its track is freed with it, and a train on
// the layout that no longer exists would block the track for good.
void ZugdefinitionForm::removeSelected() {
    if (m_selected < 0)
        return;
    QStringList tracks;
    if (!tracksOf(m_selected, &tracks))
        return;
    if (!tracks.isEmpty()) {
        const QString train = control(kGesamtzug).items.at(m_selected);
        if (!m_prompts.askYesNo(
                kDeleteStandingTrain.arg(train, tracks.join(QStringLiteral(" und "))),
                QStringLiteral("Zug löschen"), Answer::No))
            return;
        m_deletedStanding << train;
    }
    for (const QString& list : kTrainLists) edit(list).items.removeAt(m_selected);
    m_selected = -1;
    showSelection();
}

bool ZugdefinitionForm::tracksOf(int index, QStringList* tracks) {
    const QString standard = control(kGleisbez).items.at(index);
    if (!standard.trimmed().isEmpty())
        *tracks << standard;
    const QString train = control(kGesamtzug).items.at(index);
    QList<Row> cells;
    if (!m_db.rows(tables::Gleisbild, &cells)) {
        showRuntimeError(m_prompts, m_db.lastError());
        return false;
    }
    for (const Row& cell : cells) {
        if (cell.text(u"ZugBelegung") != train)
            continue;
        QString track = cell.text(u"Art");
        if (cell.integer(u"ArtNr") != 0)
            track += QStringLiteral(" Nr. ") + QString::number(cell.integer(u"ArtNr"));
        if (!tracks->contains(track))
            *tracks << track;
    }
    return true;
}

bool ZugdefinitionForm::freeDeletedTrains(QStringList* goneTrains) {
    // A train deleted and composed again, or one of two trains of the same text, still stands.
    QSet<QString> gone;
    for (const QString& train : std::as_const(m_deletedStanding)) {
        if (!control(kGesamtzug).items.contains(train))
            gone.insert(train);
    }
    *goneTrains = QStringList(gone.cbegin(), gone.cend());
    if (gone.isEmpty())
        return true;
    QList<Row> cells;
    if (!m_db.rows(tables::Gleisbild, &cells))
        return false;
    for (Row cell : cells) {
        if (!gone.contains(cell.text(u"ZugBelegung")))
            continue;
        cell.set(u"ZugBelegung", QStringLiteral(" "));
        if (!m_db.update(cell))
            return false;
    }
    return true;
}

QString ZugdefinitionForm::chosenSpeedSteps() const {
    if (control(QStringLiteral("Fahrstufe2")).checked)
        return QStringLiteral("14");
    if (control(QStringLiteral("Fahrstufe3")).checked)
        return QStringLiteral("128");
    if (control(QStringLiteral("Fahrstufe4")).checked)
        return QStringLiteral("27");
    return QStringLiteral("28");
}

void ZugdefinitionForm::confirmSelected() {
    if (m_selected < 0)
        return;
    // Everything is checked before anything changes: a refused entry leaves the train as it was.
    const QString decoder = control(QStringLiteral("DecNr")).text;
    if (decoderNumber(decoder) == 0) {
        m_prompts.message(kBadDecoder, {}, MessageIcon::Warning);
        return;
    }
    QString steps = fixedSpeedSteps(m_state.interface);
    if (steps.isEmpty())
        steps = chosenSpeedSteps();
    bool isNumber = false;
    const int direction = control(QStringLiteral("LRRi")).text.trimmed().toInt(&isNumber);
    const QString richtung = isNumber && direction == 1 ? QStringLiteral("1") : QStringLiteral("0");

    QString picture = control(kBilder).items.at(m_selected);
    if (control(QStringLiteral("DecoderCheck1")).checked) {
        const QString chosen = m_prompts.openFileName(QStringLiteral("Öffnen"), kPictureFilter);
        if (!chosen.isEmpty()) {
            if (chosen.size() > kBildSize) {
                m_prompts.message(kPathTooLong, {}, MessageIcon::Warning);
                return;
            }
            QImageReader reader(chosen);
            if (!reader.canRead()) {
                m_prompts.message(QStringLiteral("Die Bilddatei \"%1\" kann nicht gelesen werden! "
                                                 "Bitte eine BMP-, GIF- oder PNG-Datei wählen.")
                                      .arg(chosen),
                                  {}, MessageIcon::Warning);
                return;
            }
            picture = chosen;
        }
    } else if (picture.trimmed().isEmpty()) {
        picture = kDefaultPicture;
    }

    edit(kFahrstufen).items[m_selected] = steps;
    edit(kDecoder).items[m_selected] = QString::number(decoderNumber(decoder));
    edit(kRichtLR).items[m_selected] = richtung;
    edit(kBilder).items[m_selected] = picture;
    showSelection();
}

void ZugdefinitionForm::save() {
    if (!checkLayoutGuard(m_state, m_prompts, kWindowName, LayoutGuard::Full)) {
        Q_EMIT closeRequested();
        return;
    }
    if (m_unread.isSet()) {
        showRuntimeError(m_prompts, m_unread);
        return;
    }
    const int count = trainCount();
    QSet<int> seen;
    for (const QString& decoder : control(kDecoder).items) {
        bool ok = false;
        const int number = decoder.trimmed().toInt(&ok);
        if (!ok)
            continue;
        if (seen.contains(number)) {
            m_prompts.message(kDuplicateDecoder, {}, MessageIcon::Warning);
            break;
        }
        seen.insert(number);
    }

    QList<Row> rows;
    for (int j = 0; j < count; ++j) {
        Row row = LayoutDatabase::newRow(tables::Zugdef);
        const QString number = QString::number(j + 1);
        auto number_ = [](const QString& text) { return text.trimmed().toInt(); };
        row.set(u"ZugNr", QStringLiteral("Zug ") + number)
            .set(u"ZugArt", control(kGesamtzug).items.at(j))
            .set(u"GleisNr", control(kGleisbez).items.at(j))
            .set(u"LokNr", QStringLiteral("Lok ") + number)
            .set(u"km_h", number_(control(kLokGeschw2).items.at(j)))
            .set(u"Fahrstufe", number_(control(kFahrstufen).items.at(j)))
            .set(u"Decod", number_(control(kDecoder).items.at(j)))
            .set(u"Richtung", number_(control(kRichtLR).items.at(j)))
            .set(u"Bild", control(kBilder).items.at(j));
        rows << row;
    }
    // The old rows go only when all new ones are in: a refused row leaves the table as it was.
    LayoutTransaction transaction(m_db);
    QStringList gone;
    if (!m_db.clear(tables::Zugdef) || !m_db.append(rows) || !freeDeletedTrains(&gone) ||
        !transaction.commit()) {
        showRuntimeError(m_prompts, m_db.lastError());
        return;
    }
    m_deletedStanding.clear();
    if (!gone.isEmpty())
        m_trainsTakenOff(gone);
    Control& loks = edit(kLoks);
    for (int j = 0; j < count; ++j) loks.items[j] = QStringLiteral("Lok ") + QString::number(j + 1);
    showSelection();
}

}  // namespace korvat
