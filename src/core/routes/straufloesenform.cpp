#include "routes/straufloesenform.h"

#include <QList>

#include "base/modes.h"

namespace korvat {

namespace {
struct ReleaseMode {
    Mode mode;
    QString windowCaption;
    QString prompt;
    QString routeKind;
};

const QList<ReleaseMode>& releaseModes() {
    static const QList<ReleaseMode> modes{
        {Mode::ShuntingRouteRelease, QStringLiteral("Rangierweg"),
         QStringLiteral("Rangierweg Auflösung für den eingestellten Rangierweg mit:"),
         QStringLiteral("Rangierweg")},
        {Mode::ShuntingRouteCancel, QStringLiteral("Rangierweg"),
         QStringLiteral("Rangierweg Rücknahme für den eingestellten Rangierweg mit:"),
         QStringLiteral("Rangierweg")},
        {Mode::TrainRouteRelease, QStringLiteral("Fahrstraße"),
         QStringLiteral("Zugfahrstr Auflösung für die eingestellte Zugfahrstr mit:"),
         QStringLiteral("Zugfahrstr")},
        {Mode::TrainRouteCancel, QStringLiteral("Fahrstraße"),
         QStringLiteral("Zugfahrstr Rücknahme für die eingestellte Zugfahrstr mit:"),
         QStringLiteral("Zugfahrstr")},
    };
    return modes;
}

const QString kStart = QStringLiteral("Start");
const QString kStartbox = QStringLiteral("Startbox");
const QString kBildenListe = QStringLiteral("BildenListe");
const QString kAusgangsListe = QStringLiteral("AusgangsListe");
}  // namespace

StrAuflösenForm::StrAuflösenForm(QObject* parent) : Form(kWindowName, parent) {
    setCaption(kCaption);
    declare(kStart, Control::Label);
    declare(kStartbox, Control::TextBox);
    declare(kBildenListe, Control::List);
    declare(kAusgangsListe, Control::List);
    declare(QStringLiteral("OK"), Control::Button, QStringLiteral("OK"));
    declare(QStringLiteral("Abbruch"), Control::Button, QStringLiteral("Abbrechen"));
    setVisible({kBildenListe, kAusgangsListe}, false);
}

void StrAuflösenForm::load(const QString& prompt) {
    setCaption(kCaption);
    Control& start = edit(kStart);
    start.caption = prompt;
    start.tag.clear();
    Control& box = edit(kStartbox);
    box.text.clear();
    box.tag.clear();
    edit(kBildenListe).items.clear();
    edit(kAusgangsListe).items.clear();
    Q_EMIT changed();
}

void StrAuflösenForm::clickElement(int cell, Mode mode) {
    for (const ReleaseMode& release : releaseModes()) {
        if (release.mode != mode)
            continue;
        Control& box = edit(kStartbox);
        box.text = QStringLiteral("Element ") + QString::number(cell);
        box.tag = QString::number(cell);
        setCaption(release.windowCaption);
        Control& prompt = edit(kStart);
        prompt.caption = release.prompt;
        prompt.tag = release.routeKind;
        Q_EMIT changed();
        return;
    }
}

void StrAuflösenForm::setReleaseTarget(int cell, const QString& routeKind) {
    edit(QStringLiteral("Startbox")).tag = QString::number(cell);
    edit(QStringLiteral("Start")).tag = routeKind;
    Q_EMIT changed();
}

int StrAuflösenForm::startCell() const {
    return control(kStartbox).tag.trimmed().toInt();
}

QString StrAuflösenForm::routeKind() const {
    return control(kStart).tag;
}

void StrAuflösenForm::setStartboxText(const QString& text) {
    edit(kStartbox).text = text;
    Q_EMIT changed();
}

void StrAuflösenForm::setLists(const QStringList& bildenListe, const QStringList& ausgangsListe) {
    edit(kBildenListe).items = bildenListe;
    edit(kAusgangsListe).items = ausgangsListe;
    Q_EMIT changed();
}

void StrAuflösenForm::pressed(const QString& name) {
    if (name == u"OK") {
        if (releaseRequested)
            releaseRequested();
    } else if (name == u"Abbruch") {
        close();
    }
}

}  // namespace korvat
