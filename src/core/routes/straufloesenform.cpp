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
}  // namespace

StrAuflösenForm::StrAuflösenForm(QObject* parent) : Form(kWindowName, parent) {
    setCaption(QStringLiteral("  Auflösung"));
    declare(QStringLiteral("Start"), Control::Label);
    declare(QStringLiteral("Startbox"), Control::TextBox);
}

void StrAuflösenForm::clickElement(int cell, Mode mode) {
    for (const ReleaseMode& release : releaseModes()) {
        if (release.mode != mode)
            continue;
        Control& box = edit(QStringLiteral("Startbox"));
        box.text = QStringLiteral("Element ") + QString::number(cell);
        box.tag = QString::number(cell);
        setCaption(release.windowCaption);
        Control& prompt = edit(QStringLiteral("Start"));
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

}  // namespace korvat
