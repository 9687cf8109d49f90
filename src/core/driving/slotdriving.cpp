#include "driving/slotdriving.h"

#include <algorithm>
#include <cmath>

#include "driving/fahrreglerform.h"
#include "driving/throttlestate.h"
#include "station/commandstation.h"
#include "station/locomotivecommands.h"
#include "trains/trainkeypanel.h"

namespace korvat {

namespace {

QString onOff(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool isOn(const QStringList& list, int slot) {
    return list.value(slot - 1) == QLatin1String("1");
}

void setEntry(QStringList& list, int slot, const QString& value) {
    if (slot - 1 < list.size())
        list[slot - 1] = value;
}

}  // namespace

SlotDriving::SlotDriving(TrainKeyPanel& panel, ThrottleState& throttle, CommandStation& station,
                         QObject* parent)
    : QObject(parent), m_panel(panel), m_throttle(throttle), m_station(station) {}

bool SlotDriving::usable(int slot) const {
    return slot >= 1 && slot <= kTrainKeySlots && !m_panel.slot(slot).caption.isEmpty();
}

std::optional<int> SlotDriving::slotOfDecoder(int decoder) const {
    for (int slot = 1; slot <= kTrainKeySlots; ++slot) {
        bool ok = false;
        const int number = m_panel.Decoder.value(slot - 1).trimmed().toInt(&ok);
        if (usable(slot) && ok && number == decoder)
            return slot;
    }
    return std::nullopt;
}

int SlotDriving::speed(int slot) const {
    // Read as the throttle reads it when it shows the train, so both agree on the slider.
    return static_cast<int>(std::lround(m_panel.IstGeschw.value(slot - 1).trimmed().toDouble()));
}

bool SlotDriving::direction2(int slot) const {
    return isOn(m_panel.RichtLR, slot);
}

bool SlotDriving::light(int slot) const {
    return isOn(m_panel.Lichtanaus, slot);
}

bool SlotDriving::function(int slot, int index) const {
    return index >= 0 && index < 12 && isOn(m_panel.Fanaus[index], slot);
}

int SlotDriving::functionKeyCount() const {
    return m_station.functionKeyCount();
}

bool SlotDriving::longAddress(int decoder) const {
    return m_station.longLocoAddress(decoder);
}

static LocoCommand locoOf(const SlotDriving& driving, const TrainKeyPanel& panel, int slot) {
    LocoCommand loco;
    loco.Decodernr = panel.Decoder.value(slot - 1).trimmed().toInt();
    loco.Fahrstufe = panel.Fahrstufen.value(slot - 1).trimmed();
    loco.Stufe = driving.speed(slot);
    loco.direction2 = driving.direction2(slot);
    loco.light = driving.light(slot);
    return loco;
}

static FunctionCommand functionOf(const SlotDriving& driving, const TrainKeyPanel& panel, int slot,
                                  int fNr) {
    FunctionCommand function;
    function.Decodernr = panel.Decoder.value(slot - 1).trimmed().toInt();
    function.Fahrstufe = panel.Fahrstufen.value(slot - 1).trimmed();
    function.FNr = fNr;
    function.Lichtanaus = driving.light(slot);
    for (int k = 0; k < 12; ++k) function.keys[k] = driving.function(slot, k);
    return function;
}

void SlotDriving::followInThrottle(int slot) {
    if (m_throttle.shown && FahrreglerForm::slotOfZugnr(m_throttle.Zugnr) == slot) {
        m_throttle.Regler = speed(slot);
        m_throttle.direction2 = direction2(slot);
        m_throttle.Licht = light(slot);
        Q_EMIT throttleChanged();
    }
    m_panel.announceChange();
}

bool SlotDriving::setSpeed(int slot, int slider) {
    slider = std::clamp(slider, 0, FahrreglerForm::kSliderMax);
    if (!usable(slot) || slider == speed(slot))
        return false;
    setEntry(m_panel.IstGeschw, slot, QString::number(slider));
    m_panel.editSlot(slot).keyPicture = slider != 0 ? kMovingTrainPicture : kStandingTrainPicture;
    followInThrottle(slot);
    return m_station.locomotiveSpeed(locoOf(*this, m_panel, slot));
}

bool SlotDriving::stopNow(int slot) {
    if (!usable(slot))
        return false;
    setEntry(m_panel.IstGeschw, slot, QStringLiteral("0"));
    m_panel.editSlot(slot).keyPicture = kStandingTrainPicture;
    followInThrottle(slot);
    // Sent before any route still being switched: the train must not wait behind it.
    return m_station.stopLocomotive(locoOf(*this, m_panel, slot));
}

bool SlotDriving::sendSpeed(int slot) {
    if (!usable(slot))
        return false;
    // A key still blank since the panel was filled shows the train standing or moving now.
    m_panel.editSlot(slot).keyPicture =
        speed(slot) != 0 ? kMovingTrainPicture : kStandingTrainPicture;
    m_panel.announceChange();
    return m_station.locomotiveSpeed(locoOf(*this, m_panel, slot));
}

bool SlotDriving::emergencyStop(int slot) {
    if (!usable(slot))
        return false;
    setEntry(m_panel.IstGeschw, slot, QStringLiteral("0"));
    m_panel.editSlot(slot).keyPicture = kStandingTrainPicture;
    followInThrottle(slot);
    return m_station.locomotiveEmergencyStop(locoOf(*this, m_panel, slot));
}

bool SlotDriving::setDirection(int slot, bool toDirection2) {
    // As in the window: the Märklin interface would turn the locomotive round on a repeat.
    if (!usable(slot) || toDirection2 == direction2(slot))
        return false;
    setEntry(m_panel.RichtLR, slot, onOff(toDirection2));
    followInThrottle(slot);
    return m_station.locomotiveDirection(locoOf(*this, m_panel, slot));
}

bool SlotDriving::setLight(int slot, bool on) {
    if (!usable(slot) || on == light(slot))
        return false;
    m_panel.FNr = QStringLiteral("0");
    m_panel.ListNr = QString::number(slot);
    setEntry(m_panel.Lichtanaus, slot, onOff(on));
    followInThrottle(slot);
    return m_station.locomotiveLight(locoOf(*this, m_panel, slot),
                                     functionOf(*this, m_panel, slot, 0));
}

bool SlotDriving::setFunction(int slot, int index, bool on) {
    if (!usable(slot) || index < 0 || index >= functionKeyCount() || on == function(slot, index))
        return false;
    m_panel.FNr = QString::number(index);
    m_panel.ListNr = QString::number(slot);
    setEntry(m_panel.Fanaus[index], slot, onOff(on));
    followInThrottle(slot);
    return m_station.locomotiveFunctions(functionOf(*this, m_panel, slot, index));
}

QList<int> SlotDriving::stopAll() {
    QList<int> decoders;
    for (int slot = 1; slot <= kTrainKeySlots; ++slot) {
        setEntry(m_panel.IstGeschw, slot, QStringLiteral("0"));
        setEntry(m_panel.Lichtanaus, slot, QStringLiteral("0"));
        if (!usable(slot))
            continue;
        m_panel.editSlot(slot).keyPicture = kStandingTrainPicture;
        decoders << m_panel.Decoder.value(slot - 1).trimmed().toInt();
    }
    if (m_throttle.shown) {
        m_throttle.Regler = 0;
        m_throttle.Licht = false;
        Q_EMIT throttleChanged();
    }
    m_panel.announceChange();
    return decoders;
}

}  // namespace korvat
