#include "extras/gwverteilungform.h"

#include <cmath>

#include "base/appstate.h"
#include "base/layoutguard.h"
#include "base/userprompts.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/schema.h"
#include "trains/lokdatenform.h"

namespace korvat {

namespace {

const QString kHeading = QStringLiteral("Label1");
const QString kVerteilliste = QStringLiteral("Verteilliste");
const QString kWichtung = QStringLiteral("Wichtung");
const QString kGrenzen = QStringLiteral("Grenzen");
const QString kWagenzahlLabel = QStringLiteral("Label2");
const QString kWagenzahl = QStringLiteral("Wagenzahl");
const QString kErgebnis = QStringLiteral("Ergebnis");
const QString kEingabelabel = QStringLiteral("Eingabelabel");
const QString kEingabe = QStringLiteral("Eingabe");
const QString kOK = QStringLiteral("OK");
const QString kAbbruch = QStringLiteral("Abbruch");
const QString kBerechnen = QStringLiteral("Berechnen");
const QString kNeueingabe = QStringLiteral("Neueingabe");
const QString kEnde = QStringLiteral("Ende");
const QString kDrucken = QStringLiteral("Drucken");

struct Weight {
    QString option;
    QString caption;
    QString word;
    int weight;
};

const QList<Weight>& weights() {
    static const QList<Weight> list{
        {QStringLiteral("Wichtung1"), QStringLiteral("viele Wagen"), QStringLiteral("viele"), 5},
        {QStringLiteral("Wichtung2"), QStringLiteral("mittlere Anzahl Wagen"),
         QStringLiteral("mittel"), 3},
        {QStringLiteral("Wichtung3"), QStringLiteral("wenig Wagen"), QStringLiteral("wenig"), 1},
    };
    return list;
}

const QString kInitialOption = QStringLiteral("Wichtung2");
const QString kInitialWagons = QStringLiteral("5");
constexpr int kMostWagons = 10;

// The print follows the window from top to bottom, in twips from the page's top left corner.
constexpr double kLeft = 240;
constexpr double kWeightColumn = 3600;
constexpr double kCountColumn = 5400;
constexpr double kLine = 280;

}  // namespace

GWVerteilungForm::GWVerteilungForm(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                                   NewDraws newDraws, QObject* parent)
    : Form(kWindowName, parent),
      m_state(state),
      m_db(db),
      m_prompts(prompts),
      m_newDraws(std::move(newDraws)) {
    setCaption(QStringLiteral("zufällige Güterwagenverteilung auf mehrere Zielgleise"));
    declare(kHeading, Control::Label,
            QStringLiteral("Anzeige der Stellen, auf die die Wagen verteilt werden und deren "
                           "Wichtung"));
    declare(kVerteilliste, Control::List);
    declare(kWichtung, Control::List);
    declare(kGrenzen, Control::List);
    declare(kWagenzahlLabel, Control::Label,
            QStringLiteral("Geben Sie die Anzahl der Wagen im Zug ein!"));
    declare(kWagenzahl, Control::TextBox);
    declare(kErgebnis, Control::List);
    declare(kEingabelabel, Control::Label,
            QStringLiteral("Zuerst den Namen für eine Stelle eingeben, für die Güterwagen "
                           "bestimmt sind! Dann auswählen, ob viele, mittel oder wenig Wagen dort "
                           "regelmäßig auflaufen sollen! Die Eingabe mit >OK<  beenden!"));
    declare(kEingabe, Control::TextBox);
    for (const Weight& weight : weights()) declare(weight.option, Control::Option, weight.caption);
    declare(kOK, Control::Button, QStringLiteral("OK"));
    declare(kAbbruch, Control::Button, QStringLiteral("Abbruch"));
    declare(kBerechnen, Control::Button, QStringLiteral("Berechnen"));
    declare(kNeueingabe, Control::Button, QStringLiteral("Daten neu eingeben"));
    declare(kEnde, Control::Button, QStringLiteral("Beenden"));
    declare(kDrucken, Control::Button, QStringLiteral("Drucken"));
    edit(kGrenzen).visible = false;
    edit(kWagenzahl).text = kInitialWagons;
    selectOption(kInitialOption, weightOptions());
    setVisible(inputControls(), false);
    edit(kDrucken).visible = false;
}

int GWVerteilungForm::weightOf(const QString& word) {
    for (const Weight& weight : weights()) {
        if (weight.word == word)
            return weight.weight;
    }
    return 0;
}

int GWVerteilungForm::destinationOf(const QList<int>& bounds, int s) {
    if (bounds.isEmpty())
        return -1;
    for (qsizetype i = bounds.size() - 1; i > 0; --i) {
        if (bounds.at(i - 1) < s && s <= bounds.at(i))
            return int(i);
    }
    return 0;
}

QStringList GWVerteilungForm::inputControls() const {
    return QStringList{kEingabe} + weightOptions() + QStringList{kOK, kAbbruch, kEingabelabel};
}

QStringList GWVerteilungForm::weightOptions() const {
    QStringList names;
    for (const Weight& weight : weights()) names << weight.option;
    return names;
}

bool GWVerteilungForm::load() {
    if (!m_state.layoutLoaded()) {
        m_prompts.message(layoutGuardMessage(QStringLiteral("Güterwagenverteilung")));
        return false;
    }
    // Places that could not be read must not be shown as none: saving the list would delete them.
    QList<Row> places;
    if (!m_db.rows(tables::GW, &places)) {
        showRuntimeError(m_prompts, m_db.lastError());
        return false;
    }
    setVisible(inputControls(), false);
    edit(kErgebnis).visible = true;
    edit(kDrucken).visible = false;
    for (const QString& list : {kVerteilliste, kWichtung, kGrenzen, kErgebnis}) {
        edit(list).items.clear();
        edit(list).text.clear();
    }
    edit(kWagenzahl).text = kInitialWagons;
    edit(kEingabe).text.clear();
    selectOption(kInitialOption, weightOptions());
    for (const Row& row : std::as_const(places)) {
        edit(kVerteilliste).items << row.text(u"GWZiel");
        edit(kWichtung).items << row.text(u"GWZahl");
    }
    Q_EMIT changed();
    return true;
}

void GWVerteilungForm::pressed(const QString& name) {
    if (weightOptions().contains(name)) {
        selectOption(name, weightOptions());
    } else if (name == kNeueingabe) {
        startInput();
    } else if (name == kOK) {
        addEntry();
    } else if (name == kAbbruch) {
        setVisible(inputControls(), false);
        Q_EMIT closeRequested();
    } else if (name == kBerechnen) {
        calculate();
    } else if (name == kDrucken) {
        print();
    } else if (name == kEnde) {
        if (store())
            Q_EMIT closeRequested();
    }
}

void GWVerteilungForm::startInput() {
    for (const QString& list : {kVerteilliste, kWichtung, kGrenzen}) {
        edit(list).items.clear();
        edit(list).text.clear();
    }
    edit(kDrucken).visible = false;
    edit(kErgebnis).visible = false;
    setVisible(inputControls(), true);
}

// The chosen weight stays for the next destination, which is usually weighted alike.
void GWVerteilungForm::addEntry() {
    Control& input = edit(kEingabe);
    // A name the table cannot hold would only be refused by "Beenden", with every other
    // destination of the input; here the user can still shorten it.
    if (input.text.size() > destinationSize()) {
        m_prompts.message(tooLongMessage(), control(kHeading).caption, MessageIcon::Warning);
        return;
    }
    if (!input.text.isEmpty()) {
        edit(kVerteilliste).items << input.text;
        for (const Weight& weight : weights()) {
            if (control(weight.option).checked)
                edit(kWichtung).items << weight.word;
        }
    }
    input.text.clear();
}

int GWVerteilungForm::destinationSize() {
    const TableDef& table = tableDef(tables::GW);
    return table.fields.at(table.fieldIndex(QStringLiteral("GWZiel"))).size;
}

QString GWVerteilungForm::tooLongMessage() {
    return LokdatenForm::tooLongMessage(QStringLiteral("Zielbezeichnung"), destinationSize());
}

void GWVerteilungForm::calculate() {
    setVisible(inputControls(), false);
    Control& bounds = edit(kGrenzen);
    Control& result = edit(kErgebnis);
    bounds.items.clear();
    result.items.clear();
    result.text.clear();
    QList<int> cumulative;
    int total = 0;
    for (const QString& word : control(kWichtung).items) {
        total += weightOf(word);
        cumulative << total;
        bounds.items << QString::number(total);
    }
    result.visible = true;
    const Draws draw = m_newDraws();

    bool whole = false;
    const int wagons = control(kWagenzahl).text.trimmed().toInt(&whole);
    if (!whole || wagons < 1 || wagons > kMostWagons)
        return;
    const QStringList& names = control(kVerteilliste).items;
    for (int k = 1; k <= wagons; ++k) {
        const double r = draw();
        const int s = 1 + int(std::floor(total * r));
        const int i = destinationOf(cumulative, s);
        if (i < 0 || i >= names.size())
            continue;
        result.items << QStringLiteral("Wagen Nr. ") + QString::number(k) + QStringLiteral(": ") +
                            names.at(i);
    }
    edit(kDrucken).visible = true;
}

// Cancelling the printer dialog prints nothing; what goes wrong on paper is not reported.
void GWVerteilungForm::print() {
    m_prompts.print(QStringLiteral("Drucken"), printJob());
}

PrintJob GWVerteilungForm::printJob() const {
    const QString heading = control(kHeading).caption;
    const QStringList names = control(kVerteilliste).items;
    const QStringList words = control(kWichtung).items;
    const QString countLabel = control(kWagenzahlLabel).caption;
    const QString count = control(kWagenzahl).text;
    const QStringList lines = control(kErgebnis).visible ? control(kErgebnis).items : QStringList();
    return [=](Printer& printer) {
        double y = 0;
        printer.drawText(kLeft, y, heading);
        y += 2 * kLine;
        for (qsizetype i = 0; i < qMax(names.size(), words.size()); ++i, y += kLine) {
            printer.drawText(kLeft, y, names.value(i));
            printer.drawText(kWeightColumn, y, words.value(i));
        }
        y += kLine;
        printer.drawText(kLeft, y, countLabel);
        printer.drawText(kCountColumn, y, count);
        y += 2 * kLine;
        for (const QString& line : lines) {
            printer.drawText(kLeft, y, line);
            y += kLine;
        }
    };
}

bool GWVerteilungForm::store() {
    if (!m_state.layoutLoaded()) {
        m_prompts.message(layoutGuardMessage(QStringLiteral("Güterwagenverteilung")));
        return true;
    }
    const QStringList& names = control(kVerteilliste).items;
    const QStringList& words = control(kWichtung).items;
    QList<Row> rows;
    for (qsizetype i = 0; i < names.size(); ++i) {
        Row row = LayoutDatabase::newRow(tables::GW);
        row.set(u"GWZiel", names.at(i)).set(u"GWZahl", words.value(i));
        rows << row;
    }
    // The old destinations go only when all new ones are in.
    LayoutTransaction transaction(m_db);
    if (!m_db.clear(tables::GW) || !m_db.append(rows) || !transaction.commit()) {
        showRuntimeError(m_prompts, m_db.lastError());
        return false;
    }
    return true;
}

}  // namespace korvat
