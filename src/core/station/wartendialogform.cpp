#include "station/wartendialogform.h"

namespace korvat {

namespace {
const QString kWarte = QStringLiteral("Warte1");
const QString kOk = QStringLiteral("ok");
}  // namespace

WartenDialogForm::WartenDialogForm(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                                   QObject* parent)
    : Form(kWindowName, parent), m_form(state, db, prompts) {
    setCaption(QStringLiteral("Wartezeiten des Interface"));
    declare(kWarte, Control::TextBox);
    declare(kOk, Control::Button, QStringLiteral("OK"));
}

bool WartenDialogForm::load() {
    if (!m_form.load())
        return false;
    edit(kWarte).text = m_form.Warte1;
    Q_EMIT changed();
    return true;
}

void WartenDialogForm::typed(const QString& name) {
    if (name == kWarte)
        m_form.Warte1 = control(kWarte).text;
}

void WartenDialogForm::pressed(const QString& name) {
    if (name != kOk)
        return;
    const bool stored = m_form.ok();
    edit(kWarte).text = m_form.Warte1;
    if (stored)
        Q_EMIT closeRequested();
}

}  // namespace korvat
