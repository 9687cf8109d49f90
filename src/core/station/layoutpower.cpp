#include "station/layoutpower.h"

#include "base/appstate.h"
#include "base/menuitems.h"
#include "base/modes.h"
#include "base/userprompts.h"
#include "station/commandstation.h"
#include "station/stationlink.h"

namespace korvat {

const QStringList& LayoutPower::operatingModes() {
    static const QStringList items = modeItemsLeftByPower();
    return items;
}

LayoutPower::LayoutPower(StationLink& link, QObject* parent)
    : QObject(parent),
      m_link(link),
      m_ownStation(std::make_unique<LayoutCommandStation>(link)),
      m_station(*m_ownStation) {}

LayoutPower::LayoutPower(StationLink& link, CommandStation& station, QObject* parent)
    : QObject(parent), m_link(link), m_station(station) {}

LayoutPower::~LayoutPower() = default;

bool LayoutPower::layoutShown() const {
    const AppState& state = m_link.state();
    return state.diagramVisible && (state.layoutLoaded() || state.isNewLayout());
}

void LayoutPower::setPowerMarks(bool on) {
    m_link.state().marks.setChecked(items::mnuSteuernAllesein, on);
    m_link.state().marks.setChecked(items::mnuSteuernAllesaus, !on);
    m_Ausfeld = on ? QStringLiteral("an") : QStringLiteral("aus");
    Q_EMIT powerStateChanged();
}

bool LayoutPower::allesEin() {
    if (!layoutShown())
        return false;
    setPowerMarks(true);
    if (!m_station.powerOn())
        return false;
    m_link.prompts().message(kPowerOnMessage);
    m_link.finishTransmission();
    return true;
}

bool LayoutPower::allesAus() {
    if (!layoutShown())
        return false;
    setPowerMarks(false);
    if (!m_station.powerOff())
        return false;
    m_link.prompts().message(kPowerOffMessage + u'\n' + kPanelClosedLine, QString(),
                             MessageIcon::Critical);
    m_link.finishTransmission();
    leaveOperatingModes();
    return true;
}

bool LayoutPower::haltAllerZüge(const QList<int>& panelDecoders) {
    if (!layoutShown())
        return false;
    if (!m_station.stopAllLocomotives(panelDecoders))
        return false;
    m_link.prompts().message(kAllStoppedMessage + u'\n' + kPanelClosedLine, QString(),
                             MessageIcon::Critical);
    m_link.finishTransmission();
    leaveOperatingModes();
    return true;
}

bool LayoutPower::throttleStop(const QList<int>& panelDecoders) {
    if (!layoutShown())
        return false;
    if (!m_station.throttleStop(panelDecoders, kThrottleStopPauseMs))
        return false;
    m_link.prompts().message(kAllStoppedMessage, QString(), MessageIcon::Critical);
    m_link.finishTransmission();
    return true;
}

void LayoutPower::leaveOperatingModes() {
    for (const QString& item : operatingModes()) m_link.state().marks.setChecked(item, false);
    Q_EMIT operatingModesLeft();
}

}  // namespace korvat
