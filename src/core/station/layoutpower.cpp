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
      m_state(link.state()),
      m_prompts(link.prompts()),
      m_ownStation(std::make_unique<LayoutCommandStation>(link)),
      m_station(*m_ownStation) {}

LayoutPower::LayoutPower(StationLink& link, CommandStation& station, QObject* parent)
    : QObject(parent), m_state(link.state()), m_prompts(link.prompts()), m_station(station) {}

LayoutPower::~LayoutPower() = default;

bool LayoutPower::layoutShown() const {
    const AppState& state = m_state;
    return state.diagramVisible && (state.layoutLoaded() || state.isNewLayout());
}

std::function<bool(CommandStation&)> LayoutPower::sendAndClose(bool (CommandStation::*command)()) {
    return [command](CommandStation& station) {
        if (!(station.*command)())
            return false;
        station.endTransmission();
        return true;
    };
}

void LayoutPower::setPowerMarks(bool on) {
    m_state.marks.setChecked(items::mnuSteuernAllesein, on);
    m_state.marks.setChecked(items::mnuSteuernAllesaus, !on);
    m_Ausfeld = on ? QStringLiteral("an") : QStringLiteral("aus");
    Q_EMIT powerStateChanged();
}

bool LayoutPower::allesEin() {
    if (!layoutShown())
        return false;
    setPowerMarks(true);
    return m_station.perform(Urgency::InOrder, sendAndClose(&CommandStation::powerOn),
                             [this](bool sent) {
                                 if (sent)
                                     m_prompts.message(kPowerOnMessage);
                             });
}

bool LayoutPower::allesAus() {
    if (!layoutShown())
        return false;
    setPowerMarks(false);
    return m_station.perform(Urgency::StopFirst, sendAndClose(&CommandStation::powerOff),
                             [this](bool sent) {
                                 if (!sent)
                                     return;
                                 m_prompts.message(kPowerOffMessage + u'\n' + kPanelClosedLine,
                                                   QString(), MessageIcon::Critical);
                                 leaveOperatingModes();
                             });
}

bool LayoutPower::haltAllerZüge(const QList<int>& panelDecoders) {
    if (!layoutShown())
        return false;
    auto send = [panelDecoders](CommandStation& station) {
        if (!station.stopAllLocomotives(panelDecoders))
            return false;
        station.endTransmission();
        return true;
    };
    return m_station.perform(Urgency::StopFirst, send, [this](bool sent) {
        if (!sent)
            return;
        m_prompts.message(kAllStoppedMessage + u'\n' + kPanelClosedLine, QString(),
                          MessageIcon::Critical);
        leaveOperatingModes();
    });
}

bool LayoutPower::throttleStop(const QList<int>& panelDecoders) {
    if (!layoutShown())
        return false;
    auto send = [panelDecoders](CommandStation& station) {
        if (!station.throttleStop(panelDecoders, kThrottleStopPauseMs))
            return false;
        station.endTransmission();
        return true;
    };
    return m_station.perform(Urgency::StopFirst, send, [this](bool sent) {
        if (sent)
            m_prompts.message(kAllStoppedMessage, QString(), MessageIcon::Critical);
    });
}

void LayoutPower::leaveOperatingModes() {
    for (const QString& item : operatingModes()) m_state.marks.setChecked(item, false);
    Q_EMIT operatingModesLeft();
}

}  // namespace korvat
