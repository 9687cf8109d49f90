#include "driving/fahrreglerform.h"

#include <algorithm>

#include "base/appstate.h"
#include "driving/slotdriving.h"
#include "driving/throttlestate.h"
#include "layoutfile/installeddata.h"
#include "station/commandstation.h"
#include "station/layoutpower.h"
#include "trains/trainkeypanel.h"

namespace korvat {

namespace {

const QString kRegler = QStringLiteral("Regler");
const QString kGeschwanzeige = QStringLiteral("Geschwanzeige");
const QString kStufe = QStringLiteral("Stufe");
const QString kRichtung1 = QStringLiteral("Fahrrichtung1");
const QString kRichtung2 = QStringLiteral("Fahrrichtung2");
const QString kLicht = QStringLiteral("Licht");
const QString kStop = QStringLiteral("Stop");
const QString kKmh0 = QStringLiteral("kmh0");
const QString kKmhMax = QStringLiteral("kmhmax");
constexpr int kFunctionKeys = 12;

struct SpeedButton {
    QString name;
    QString caption;
    QString toolTip;
    int kmh;  // 0 for the stop and the top speed
};

const QList<SpeedButton>& speedButtons() {
    static const QList<SpeedButton> buttons = [] {
        QList<SpeedButton> list{{kKmh0, QStringLiteral("0"), QStringLiteral("Halt"), 0},
                                {QStringLiteral("kmh25"), QStringLiteral("Ra"),
                                 QStringLiteral("Rangiergeschwindigkeit 25 km/h"), 25}};
        for (int kmh : {40, 60, 80, 100, 120, 140, 160, 200})
            list.append({QStringLiteral("kmh%1").arg(kmh), QString::number(kmh),
                         QStringLiteral("%1 km/h").arg(kmh), kmh});
        list.append(
            {kKmhMax, QStringLiteral("max"), QStringLiteral("Höchstgeschwindigkeit der Lok"), 0});
        return list;
    }();
    return buttons;
}

QString functionKeyName(int index) {
    return QStringLiteral("F1(%1)").arg(index);
}

// The index of a function key's control name "F1(k)", or -1.
int functionIndexOf(const QString& name) {
    if (!name.startsWith(QLatin1String("F1(")) || !name.endsWith(QLatin1Char(')')))
        return -1;
    bool ok = false;
    const int index = name.mid(3, name.size() - 4).toInt(&ok);
    return ok && index >= 0 && index < kFunctionKeys ? index : -1;
}

}  // namespace

FahrreglerForm::FahrreglerForm(ThrottleState& throttle, TrainKeyPanel& panel, SlotDriving& driving,
                               AppState& state, CommandStation& station, LayoutPower& power,
                               QObject* parent)
    : Form(kWindowName, parent),
      m_throttle(throttle),
      m_panel(panel),
      m_driving(driving),
      m_state(state),
      m_station(station),
      m_power(power) {
    setCaption(QStringLiteral("Fahrregler"));
    declare(QStringLiteral("Zugnr"), Control::Label);
    declare(QStringLiteral("Zugbez"), Control::Label);
    declare(QStringLiteral("Lokbez"), Control::Label);
    declare(QStringLiteral("Wagenbez"), Control::Label);
    declare(QStringLiteral("Lokbild"), Control::Label);
    declare(QStringLiteral("Geschwtext"), Control::Label, QStringLiteral("Höchstgeschwindigkeit:"));
    declare(QStringLiteral("Geschw"), Control::Label);
    declare(QStringLiteral("Geschweinheit"), Control::Label, QStringLiteral("km/h"));
    declare(QStringLiteral("Decodertext"), Control::Label, QStringLiteral("Decodernr:"));
    declare(QStringLiteral("Decodernr"), Control::Label);
    declare(QStringLiteral("Fahrstufentext"), Control::Label, QStringLiteral("Fahrstufen:"));
    declare(QStringLiteral("Fahrstufe"), Control::Label);
    declare(QStringLiteral("DecoderHinweis"), Control::Label);
    edit(QStringLiteral("DecoderHinweis")).visible = false;
    declare(kRegler, Control::TextBox);
    declare(kGeschwanzeige, Control::Label);
    declare(kStufe, Control::Label);
    edit(kStufe).visible = false;
    for (const SpeedButton& button : speedButtons()) {
        declare(button.name, Control::Button, button.caption);
        edit(button.name).toolTip = button.toolTip;
    }
    declare(kRichtung1, Control::Option, QStringLiteral("Fahrtrichtung 1"));
    declare(kRichtung2, Control::Option, QStringLiteral("Fahrtrichtung 2"));
    declare(kLicht, Control::CheckBox, QStringLiteral("Licht"));
    for (int k = 0; k < kFunctionKeys; ++k) {
        declare(functionKeyName(k), Control::CheckBox, QStringLiteral("F%1").arg(k + 1));
        edit(functionKeyName(k)).toolTip = QStringLiteral("Funktionstaste %1").arg(k + 1);
    }
    declare(kStop, Control::Button, QStringLiteral("STOP"));
    edit(kStop).toolTip = QStringLiteral("Halt für alle Züge");
    connect(&m_driving, &SlotDriving::throttleChanged, this, &FahrreglerForm::refresh);
    refresh();
}

std::optional<int> FahrreglerForm::slotOfZugnr(const QString& Zugnr) {
    const QString digits = Zugnr.size() == 5 ? Zugnr.right(1) : Zugnr.right(2);
    bool ok = false;
    const int slot = digits.toInt(&ok);
    if (!ok || slot < 1 || slot > kTrainKeySlots)
        return std::nullopt;
    return slot;
}

std::optional<int> FahrreglerForm::displayedSpeed(int slider, const QString& topSpeed) {
    bool ok = false;
    const int top = topSpeed.trimmed().toInt(&ok);
    if (!ok || top <= 0)
        return std::nullopt;
    return slider * top / kSliderMax;
}

std::optional<int> FahrreglerForm::topSpeed() const {
    bool ok = false;
    const int top = m_throttle.Geschw.trimmed().toInt(&ok);
    if (!ok || top <= 0)
        return std::nullopt;
    return top;
}

std::optional<int> FahrreglerForm::currentSlot() const {
    if (!m_throttle.shown)
        return std::nullopt;
    return slotOfZugnr(m_throttle.Zugnr);
}

void FahrreglerForm::showTrain(int slot) {
    // The Märklin interface keeps its port open for the throttle's commands.
    m_station.makeReady();
    loadThrottle(m_panel, slot, true, m_throttle);
    refresh();
}

void FahrreglerForm::refresh() {
    edit(QStringLiteral("Zugnr")).caption = m_throttle.Zugnr;
    edit(QStringLiteral("Zugbez")).caption = m_throttle.Zugbez.trimmed();
    edit(QStringLiteral("Lokbez")).caption = m_throttle.Lokbez.trimmed();
    edit(QStringLiteral("Wagenbez")).caption = m_throttle.Wagenbez.trimmed();
    edit(QStringLiteral("Geschw")).caption = m_throttle.Geschw;
    edit(QStringLiteral("Decodernr")).caption = m_throttle.Decodernr;
    bool isNumber = false;
    const int decoder = m_throttle.Decodernr.trimmed().toInt(&isNumber);
    const bool otherForm =
        m_throttle.shown && isNumber && m_station.addressFormDiffersFromXpressNet(decoder);
    edit(QStringLiteral("DecoderHinweis")).visible = otherForm;
    edit(QStringLiteral("DecoderHinweis")).caption =
        otherForm ? kAddressFormHint.arg(decoder) : QString();
    edit(QStringLiteral("Fahrstufe")).caption =
        m_throttle.shown ? QString::number(m_throttle.Fahrstufe) : QString();
    edit(QStringLiteral("Lokbild")).tag = installed::shownLocomotivePicture(m_throttle.Lokbild);
    showSlider();
    if (currentSlot().value_or(0) != m_displaySlot || m_throttle.Regler != m_displayRegler) {
        const std::optional<int> shown = displayedSpeed(m_throttle.Regler, m_throttle.Geschw);
        showDisplay(shown ? QString::number(*shown) : QString());
    }
    const std::optional<int> slot = currentSlot();
    // The frames carry the slot's direction: the options show that one, also after a route left
    // the throttle's own.
    if (slot)
        m_throttle.direction2 = m_driving.direction2(*slot);
    edit(kRichtung1).checked = !m_throttle.direction2;
    edit(kRichtung2).checked = m_throttle.direction2;
    edit(kLicht).checked = m_throttle.Licht;
    const int usable = m_driving.functionKeyCount();
    for (int k = 0; k < kFunctionKeys; ++k) {
        Control& key = edit(functionKeyName(k));
        key.checked = slot && m_panel.Fanaus[k].value(*slot - 1) == QLatin1String("1");
        key.enabled = k < usable;
        if (k >= usable)
            key.toolTip = kMotorolaFunctions;
        else if (key.toolTip == kMotorolaFunctions)
            key.toolTip = QStringLiteral("Funktionstaste %1").arg(k + 1);
    }
    enableSpeedButtons();
    Q_EMIT changed();
}

void FahrreglerForm::enableSpeedButtons() {
    // Without a top speed no button can turn km/h into a slider position; stopping still works.
    const bool known = topSpeed().has_value();
    for (const SpeedButton& button : speedButtons()) {
        if (button.name == kKmh0)
            continue;
        Control& control = edit(button.name);
        control.enabled = known;
        control.toolTip = known ? button.toolTip : kNoTopSpeed;
    }
}

void FahrreglerForm::showSlider() {
    edit(kRegler).text = QString::number(m_throttle.Regler);
    edit(kStufe).caption = QString::number(m_throttle.Regler);
}

void FahrreglerForm::showDisplay(const QString& text) {
    edit(kGeschwanzeige).caption = text;
    m_displaySlot = currentSlot().value_or(0);
    m_displayRegler = m_throttle.Regler;
}

void FahrreglerForm::moveSlider(int value) {
    value = std::clamp(value, 0, kSliderMax);
    if (value == m_throttle.Regler) {
        showSlider();
        return;
    }
    const std::optional<int> slot = currentSlot();
    if (slot)
        m_driving.setSpeed(*slot, value);
    m_throttle.Regler = value;
    showSlider();
    const std::optional<int> shown = displayedSpeed(value, m_throttle.Geschw);
    showDisplay(shown ? QString::number(*shown) : QString());
}

void FahrreglerForm::speedButtonTo(int value, const QString& display) {
    moveSlider(value);
    showDisplay(display);
    if (const std::optional<int> slot = currentSlot())
        m_driving.sendSpeed(*slot);
    Q_EMIT changed();
}

void FahrreglerForm::speedButton(int kmh) {
    const std::optional<int> top = topSpeed();
    if (!top)
        return;
    const int r = kSliderMax * kmh / *top;
    if (r > kSliderMax)
        speedButtonTo(kSliderMax, QString::number(*top));
    else
        speedButtonTo(r, QString::number(kmh));
}

void FahrreglerForm::direction(bool direction2) {
    // Choosing the direction already chosen changes nothing: on the Märklin interface the
    // command would turn the locomotive round. Direction 2 sets bit 7 of the DCC speed byte,
    // which decoders run forward.
    if (direction2 == m_throttle.direction2)
        return;
    edit(direction2 ? kRichtung2 : kRichtung1).toolTip =
        direction2 ? QStringLiteral("Fahrtrichtung 2 - vorwärts")
                   : QStringLiteral("Fahrtrichtung 1 - rückwärts");
    if (const std::optional<int> slot = currentSlot())
        m_driving.setDirection(*slot, direction2);
    else
        m_throttle.direction2 = direction2;
}

void FahrreglerForm::light() {
    const bool on = control(kLicht).checked;
    edit(kLicht).toolTip = on ? QStringLiteral("Loklicht an") : QStringLiteral("Loklicht aus");
    if (const std::optional<int> slot = currentSlot())
        m_driving.setLight(*slot, on);
    else
        m_throttle.Licht = on;
}

void FahrreglerForm::functionKey(int index) {
    const bool on = control(functionKeyName(index)).checked;
    edit(functionKeyName(index)).toolTip =
        QStringLiteral("F%1%2").arg(index + 1).arg(on ? QLatin1String("an") : QLatin1String("aus"));
    if (const std::optional<int> slot = currentSlot())
        m_driving.setFunction(*slot, index, on);
}

QList<int> FahrreglerForm::stopAllOnPanel() {
    if (m_throttle.shown) {
        moveSlider(0);
        showDisplay(QStringLiteral("0"));
    }
    const QList<int> decoders = m_driving.stopAll();
    m_throttle.Licht = false;
    edit(kLicht).checked = false;
    Q_EMIT changed();
    return decoders;
}

void FahrreglerForm::stopAll() {
    m_power.throttleStop(stopAllOnPanel());
}

bool FahrreglerForm::keyPressed(int qtKey) {
    if (!m_throttle.shown)
        return false;
    if (qtKey == Qt::Key_Up || qtKey == Qt::Key_Down) {
        moveSlider(m_throttle.Regler + (qtKey == Qt::Key_Up ? 1 : -1));
        Q_EMIT changed();
        return true;
    }
    if (qtKey == Qt::Key_Space)
        return press(kKmh0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return press(functionKeyName(qtKey - Qt::Key_F1));
    return false;
}

void FahrreglerForm::pressed(const QString& name) {
    if (name == kKmh0) {
        speedButtonTo(0, QStringLiteral("0"));
    } else if (name == kKmhMax) {
        if (const std::optional<int> top = topSpeed())
            speedButtonTo(kSliderMax, QString::number(*top));
    } else if (name == kStop) {
        stopAll();
    } else if (name == kRichtung1 || name == kRichtung2) {
        direction(name == kRichtung2);
        edit(kRichtung1).checked = !m_throttle.direction2;
        edit(kRichtung2).checked = m_throttle.direction2;
    } else if (name == kLicht) {
        light();
    } else if (const int index = functionIndexOf(name); index >= 0) {
        functionKey(index);
    } else {
        for (const SpeedButton& button : speedButtons()) {
            if (button.name == name && button.kmh > 0)
                speedButton(button.kmh);
        }
    }
}

void FahrreglerForm::typed(const QString& name) {
    if (name != kRegler)
        return;
    bool ok = false;
    const int value = control(kRegler).text.trimmed().toInt(&ok);
    if (ok)
        moveSlider(value);
    showSlider();
}

}  // namespace korvat
