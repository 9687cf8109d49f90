#include "station/serielldialogform.h"

namespace korvat {

namespace {

const QString kComTarget = QStringLiteral("comAnschluss");
const QString kRate = QStringLiteral("Rate");
const QString kFormat1 = QStringLiteral("Formatbox1");
const QString kFormat2 = QStringLiteral("Formatbox2");
const QString kFormatDccEx = QStringLiteral("FormatboxDccEx");
const QString kUsb = QStringLiteral("USBBox");
const QString kAutoTarget = QStringLiteral("autoAnschluss");
const QString kOk = QStringLiteral("ok");
const QString kCancel = QStringLiteral("Command1");

QString comName(int n) {
    return QStringLiteral("com%1").arg(n);
}
QString autoName(int n) {
    return QStringLiteral("Auto%1").arg(n);
}
// The port number of a control named prefix + number, 0 for another control.
int portOf(const QString& name, const QString& prefix) {
    if (!name.startsWith(prefix))
        return 0;
    bool ok = false;
    const int n = name.mid(prefix.size()).toInt(&ok);
    return ok && n >= 1 && n <= SeriellForm::kPorts ? n : 0;
}

}  // namespace

SeriellDialogForm::SeriellDialogForm(AppState& state, LayoutDatabase& db, UserPrompts& prompts,
                                     SettingsStore& store, QObject* parent)
    : Form(kWindowName, parent), m_form(state, db, prompts, store) {
    setCaption(QStringLiteral("serielle Schnittstelle"));
    for (int n = 1; n <= SeriellForm::kPorts; ++n)
        declare(comName(n), Control::Option, QStringLiteral("Com %1").arg(n));
    declare(kComTarget, Control::TextBox);
    declare(kRate, Control::List);
    edit(kRate).items = SeriellForm::rates();
    declare(kFormat1, Control::CheckBox, QStringLiteral("DCC - NRMA (Lenz)"));
    declare(kFormat2, Control::CheckBox, QStringLiteral("DCC  - NRMA (Roco)"));
    declare(kFormatDccEx, Control::CheckBox, QStringLiteral("DCC-EX"));
    declare(kUsb, Control::CheckBox);
    for (int n = 1; n <= SeriellForm::kPorts; ++n)
        declare(autoName(n), Control::CheckBox, QStringLiteral("Com %1").arg(n));
    declare(kAutoTarget, Control::TextBox);
    declare(kOk, Control::Button, QStringLiteral("OK"));
    declare(kCancel, Control::Button, QStringLiteral("Abbrechen"));
}

bool SeriellDialogForm::load() {
    if (!m_form.load())
        return false;
    show();
    return true;
}

void SeriellDialogForm::show() {
    for (int n = 1; n <= SeriellForm::kPorts; ++n) {
        edit(comName(n)).checked = m_form.com == n;
        edit(autoName(n)).checked = m_form.Auto[n - 1];
    }
    edit(kRate).text = SeriellForm::rates().value(m_form.rateIndex);
    edit(kFormat1).checked = m_form.Formatbox1;
    edit(kFormat2).checked = m_form.Formatbox2;
    edit(kFormatDccEx).checked = m_form.FormatboxDccEx;
    edit(kUsb).checked = m_form.USBBox;
    Control& comTarget = edit(kComTarget);
    comTarget.enabled = m_form.com != 0;
    comTarget.text = m_form.portTarget(m_form.com);
    const int contactPort = m_form.checkedContactPort();
    Control& autoTarget = edit(kAutoTarget);
    autoTarget.enabled = contactPort != 0;
    autoTarget.text = m_form.portTarget(contactPort);
}

void SeriellDialogForm::pressed(const QString& name) {
    const bool checked = control(name).checked;
    if (const int com = portOf(name, QStringLiteral("com")))
        m_form.com = com;
    else if (const int contact = portOf(name, QStringLiteral("Auto")))
        m_form.clickAuto(contact, checked);
    else if (name == kFormat1)
        m_form.clickFormatbox1(checked);
    else if (name == kFormat2)
        m_form.clickFormatbox2(checked);
    else if (name == kFormatDccEx)
        m_form.clickFormatboxDccEx(checked);
    else if (name == kUsb)
        m_form.clickUSBBox(checked);
    else if (name == kCancel || (name == kOk && m_form.ok()))
        Q_EMIT closeRequested();
    show();
}

void SeriellDialogForm::typed(const QString& name) {
    const QString text = control(name).text;
    if (name == kRate) {
        m_form.rateIndex = int(SeriellForm::rates().indexOf(text));
    } else if (name == kComTarget) {
        m_form.setPortTarget(m_form.com, text);
    } else if (name == kAutoTarget) {
        m_form.setPortTarget(m_form.checkedContactPort(), text);
    }
    show();
}

}  // namespace korvat
