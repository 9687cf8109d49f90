#include "routes/modeltime.h"

#include "base/clock.h"

namespace korvat {

namespace {

const QString kText1 = QStringLiteral("Text1");
const QString kLabel1 = QStringLiteral("Label1");
const QString kBetriebs1 = QStringLiteral("Betriebs1");
const QString kFaktor1 = QStringLiteral("Faktor1");
const QString kOk = QStringLiteral("OK");
const QString kZurueck = QStringLiteral("Zurück");
const QString kAbbrechen = QStringLiteral("Abbrechen");

QString twoDigits(qint64 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

ZeiterfassForm::ZeiterfassForm(const Clock& clock, QObject* parent)
    : Form(kWindowName, parent), m_clock(clock) {
    setCaption(QStringLiteral("Zeit"));
    declare(kText1, Control::TextBox);
    declare(kLabel1, Control::Label, QStringLiteral("Zeit: Real - Zeit"));
}

void ZeiterfassForm::reset() {
    Zeitstop = kRealTime;
    Beginnfeld = QStringLiteral("0");
    Faktorfeld = QStringLiteral("1");
}

void ZeiterfassForm::startModelDay(const QString& hour, const QString& factor) {
    Beginnfeld = hour;
    Faktorfeld = factor;
    // Three decimals never read "0": a model day started at the monotonic clock's zero still
    // counts as one.
    Zeitstop = QString::number(static_cast<double>(m_clock.monotonicMs()) / 1000.0, 'f', 3);
}

QString ZeiterfassForm::timeText() const {
    const qint64 factor = Faktorfeld.toLongLong();
    qint64 seconds = 0;
    if (Zeitstop == kRealTime) {
        seconds = qRound64(m_clock.timeOfDay().msecsSinceStartOfDay() / 1000.0) * factor;
    } else {
        const qint64 elapsedMs = m_clock.monotonicMs() - qRound64(Zeitstop.toDouble() * 1000.0);
        seconds = qRound64(static_cast<double>(elapsedMs) * static_cast<double>(factor) / 1000.0);
    }
    const qint64 hours = (Beginnfeld.toLongLong() + seconds / 3600) % 24;
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(seconds % 3600 / 60) + QLatin1Char(':') +
           twoDigits(seconds % 60);
}

void ZeiterfassForm::update() {
    edit(kLabel1).caption = Faktorfeld == QLatin1String("1")
                                ? QStringLiteral("Zeit: Real - Zeit")
                                : QStringLiteral("Zeit: Real / ") + Faktorfeld;
    edit(kText1).text = timeText();
    Q_EMIT changed();
}

ModellzeitForm::ModellzeitForm(ZeiterfassForm& clock, QObject* parent)
    : Form(kWindowName, parent), m_clock(clock) {
    setCaption(QStringLiteral("    Definition einer Modellzeit für die Anlage"));
    declare(QStringLiteral("Label1"), Control::Label,
            QStringLiteral("Wählen Sie die gewünschte Stunde für den Betriebsbeginn und den Faktor "
                           "für die Modellzeit aus, dann 'OK' drücken!"));
    declare(QStringLiteral("Label2"), Control::Label, QStringLiteral("Stunde des Betriebsbeginns"));
    declare(kBetriebs1, Control::List);
    QStringList hours;
    for (int hour = 0; hour < 24; ++hour) hours << QString::number(hour);
    edit(kBetriebs1).items = hours;
    declare(QStringLiteral("Label3"), Control::Label, QStringLiteral("Faktor für die Modellzeit"));
    declare(kFaktor1, Control::List);
    edit(kFaktor1).items = kFactors;
    declare(QStringLiteral("Label4"), Control::Label,
            QStringLiteral("1 = normale Realzeit      2 = doppelt so schnell   3 = dreifach so "
                           "schnell   (1 Minute ist nur 20 sek lang!)  u.s.w. ..."));
    declare(kOk, Control::Button, QStringLiteral("OK"));
    declare(kZurueck, Control::Button, QStringLiteral("Zurück zur Realzeit"));
    declare(kAbbrechen, Control::Button, QStringLiteral("Abbrechen"));
}

void ModellzeitForm::load() {
    for (const QString& list : {kBetriebs1, kFaktor1}) {
        edit(list).text.clear();
        edit(list).selection.clear();
    }
    Q_EMIT changed();
}

QString ModellzeitForm::chosen(const QString& list, const QString& none) const {
    const Control& control = this->control(list);
    QString value = none;
    for (qsizetype i = 0; i < control.items.size(); ++i) {
        if (control.selection.contains(static_cast<int>(i)) || control.items.at(i) == control.text)
            value = control.items.at(i);
    }
    return value;
}

void ModellzeitForm::pressed(const QString& name) {
    if (name == kOk)
        m_clock.startModelDay(chosen(kBetriebs1, QStringLiteral("0")),
                              chosen(kFaktor1, QStringLiteral("1")));
    else if (name == kZurueck)
        m_clock.reset();
    Q_EMIT closeRequested();
}

}  // namespace korvat
