#include "routes/aufloesezeitform.h"

namespace korvat {

namespace {
const QString kOk = QStringLiteral("OK");
}  // namespace

const QList<AuflösezeitForm::Choice>& AuflösezeitForm::choices() {
    static const QList<Choice> list{
        {QStringLiteral("30 Sekunden"), 30},   {QStringLiteral("60 Sekunden"), 60},
        {QStringLiteral("90 Sekunden"), 90},   {QStringLiteral("120 Sekunden"), 120},
        {QStringLiteral("150 Sekunden"), 150}, {QStringLiteral("keine Automatik"), 7200},
    };
    return list;
}

QString AuflösezeitForm::optionName(int index) {
    return QStringLiteral("Option1(%1)").arg(index);
}

AuflösezeitForm::AuflösezeitForm(int& releaseSeconds, QObject* parent)
    : Form(kWindowName, parent), m_releaseSeconds(releaseSeconds) {
    setCaption(QStringLiteral("Zugfahrstraßen-Auflösezeit"));
    declare(QStringLiteral("Label1"), Control::Label,
            QStringLiteral("Definition der Zugfahrstraßen- Auflösezeit von der Bildung der "
                           "Fahrstraße bis zur automatischen Auflösung der Zugfahrstraße"));
    declare(QStringLiteral("Frame1"), Control::Label, QStringLiteral("Bitte wählen Sie eine Zeit"));
    for (int i = 0; i < choices().size(); ++i)
        declare(optionName(i), Control::Option, choices().at(i).caption);
    declare(kOk, Control::Button, QStringLiteral("OK"));
}

QStringList AuflösezeitForm::optionNames() const {
    QStringList names;
    for (int i = 0; i < choices().size(); ++i) names << optionName(i);
    return names;
}

void AuflösezeitForm::load() {
    for (int i = 0; i < choices().size(); ++i)
        edit(optionName(i)).checked = choices().at(i).seconds == m_releaseSeconds;
    Q_EMIT changed();
}

void AuflösezeitForm::pressed(const QString& name) {
    if (name != kOk) {
        selectOption(name, optionNames());
        return;
    }
    for (int i = 0; i < choices().size(); ++i) {
        if (control(optionName(i)).checked)
            m_releaseSeconds = choices().at(i).seconds;
    }
    Q_EMIT closeRequested();
}

}  // namespace korvat
