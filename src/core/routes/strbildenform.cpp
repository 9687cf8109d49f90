#include "routes/strbildenform.h"

namespace korvat {

namespace {
const QString kStart = QStringLiteral("Start");
const QString kStartbox = QStringLiteral("Startbox");
const QString kZielbox = QStringLiteral("Zielbox");
const QString kZielX = QStringLiteral("ZielX");
const QString kDrehtext = QStringLiteral("Drehtext");
const QString kDreheing = QStringLiteral("Dreheing");
const QString kDrehxy = QStringLiteral("Drehxy");

const QString kMainSignal = QStringLiteral("Hauptsignal");
const QString kShuntingSignal = QStringLiteral("Rangiersignal");
const QString kEntry = QStringLiteral("Start");
const QString kTurntable = QStringLiteral("Drehscheibe");
const QString kTurntableTrack = QStringLiteral("Drehscheibengleis");

bool containsAny(const QString& text, std::initializer_list<QString> parts) {
    for (const QString& part : parts) {
        if (text.contains(part))
            return true;
    }
    return false;
}
}  // namespace

StrBildenForm::StrBildenForm(QObject* parent) : Form(kWindowName, parent) {
    declareControls();
}

void StrBildenForm::declareControls() {
    setCaption(QStringLiteral("   Bildung "));
    declare(kStart, Control::Label);
    declare(kStartbox, Control::TextBox);
    declare(kZielbox, Control::TextBox);
    declare(kZielX, Control::TextBox);
    declare(kDrehtext, Control::Label,
            QStringLiteral("Bitte entsprehendes Drehscheibengleis anklicken!"));
    declare(kDreheing, Control::TextBox);
    declare(kDrehxy, Control::TextBox);
    declare(QStringLiteral("OK"), Control::Button, QStringLiteral("OK"));
    declare(QStringLiteral("Abbruch"), Control::Button, QStringLiteral("Abbrechen"));
    declare(QStringLiteral("BildenListe"), Control::List);
    declare(QStringLiteral("AusgangsListe"), Control::List);
    declare(QStringLiteral("Drehbild"), Control::TextBox);
    setVisible({kZielbox, kZielX, QStringLiteral("BildenListe"), QStringLiteral("AusgangsListe"),
                QStringLiteral("Drehbild")},
               false);
    showTurntableFields(false);
    resetTurntableTrack();
    edit(kDrehxy).text = kNoTurntableTrack;
}

void StrBildenForm::load(const QString& routeKind) {
    // Declaring again puts every control back as the window was made.
    declareControls();
    m_openedKind = routeKind;
    edit(kStart).caption = routeKind == QLatin1String("Rangierweg")
                               ? QStringLiteral("Bitte Element auf dem Gleisbild anklicken!")
                               : QStringLiteral("Bitte Start-Element auf dem Gleisbild anklicken!");
    Q_EMIT changed();
}

void StrBildenForm::pressed(const QString& name) {
    if (name == QLatin1String("OK")) {
        if (onSetting)
            onSetting();
    } else if (name == QLatin1String("Abbruch")) {
        Q_EMIT closeRequested();
    }
}

QString StrBildenForm::startText() const {
    return control(kStartbox).text;
}

void StrBildenForm::setText(const QString& name, const QString& text, const QString& tag) {
    Control& box = edit(name);
    box.text = text;
    box.tag = tag;
}

void StrBildenForm::acceptStart(int cell, const QString& label, const QString& windowCaption,
                                const QString& routeKind) {
    setText(kStartbox, label, QString::number(cell));
    edit(kZielbox).visible = true;
    setCaption(windowCaption);
    Control& prompt = edit(kStart);
    prompt.caption = QStringLiteral("Bitte Ziel-Element auf dem Gleisbild anklicken!");
    prompt.tag = routeKind;
}

void StrBildenForm::showTurntableFields(bool shown) {
    setVisible({kDrehtext, kDreheing, kDrehxy}, shown);
}

void StrBildenForm::resetTurntableTrack() {
    setText(kDreheing, kNoTurntableTrack, QStringLiteral("0"));
}

void StrBildenForm::chooseTurntableTrack(int cell, const QString& label) {
    edit(kDrehxy).text = QString::number(cell);
    setText(kDreheing, label, QString::number(cell));
}

void StrBildenForm::clickTrainRoute(int cell, const QString& label) {
    // The start is read anew before each test: the click that sets the start is then the start
    // itself, so it never becomes the target as well.
    if (containsAny(label, {kMainSignal, kEntry}) &&
        !containsAny(startText(), {kMainSignal, kEntry}))
        acceptStart(cell, label, QStringLiteral("Fahrstraße"), QStringLiteral("Zugfahrstr"));
    if (containsAny(label, {kMainSignal, QStringLiteral("Ziel"), QStringLiteral("Prellbock")}) &&
        containsAny(startText(), {kMainSignal, kEntry}) && label != startText())
        setText(kZielbox, label, QString::number(cell));
    Q_EMIT changed();
}

void StrBildenForm::clickShuntingRoute(int cell, const QString& label) {
    if (containsAny(label, {kMainSignal, kShuntingSignal}) &&
        !containsAny(startText(), {kMainSignal, kShuntingSignal}))
        acceptStart(cell, label, QStringLiteral("Rangierweg"), QStringLiteral("Rangierweg"));

    // Every click drops the turntable track chosen before; only a click on a turntable track
    // chooses one again.
    showTurntableFields(false);
    resetTurntableTrack();

    if (containsAny(label,
                    {kMainSignal, kShuntingSignal, QStringLiteral("Prellbock"), kTurntable}) &&
        containsAny(startText(), {kMainSignal, kShuntingSignal}) && label != startText()) {
        if (label.contains(kTurntableTrack)) {
            if (control(kZielbox).text.isEmpty()) {
                showTurntableFields(false);
                resetTurntableTrack();
            } else {
                showTurntableFields(true);
                chooseTurntableTrack(cell, label);
                const Control target = control(kZielX);
                setText(kZielbox, target.text, target.tag);
            }
        } else {
            setText(kZielbox, label, QString::number(cell));
            setText(kZielX, label, QString::number(cell));
            if (control(kZielbox).text.contains(kTurntable)) {
                showTurntableFields(true);
            } else {
                showTurntableFields(false);
                resetTurntableTrack();
            }
        }
    }

    // A route that leaves the turntable always shows its turntable fields; until a track is
    // chosen they say that none is.
    if (startText().contains(QStringLiteral("Rangiersignal Drehscheibe"))) {
        showTurntableFields(true);
        if (control(kDreheing).text.contains(kTurntableTrack)) {
            chooseTurntableTrack(cell, label);
        } else {
            resetTurntableTrack();
            edit(kDrehxy).text = kNoTurntableTrack;
        }
    }
    Q_EMIT changed();
}

}  // namespace korvat
