#include "station/commandstationfront.h"

#include <QCoreApplication>
#include <memory>

#include "base/appstate.h"
#include "base/runtimeerror.h"
#include "layoutfile/row.h"
#include "station/locomotivecommands.h"
#include "station/stationlink.h"
#include "station/stationqueue.h"

namespace korvat {

CommandStationFront::CommandStationFront(StationLink& link, SerialPort* xmComm5,
                                         LayoutCommandStation& protocols, const AppState& state)
    : CommandStation(link, xmComm5), m_protocols(protocols), m_state(state) {}

void CommandStationFront::useQueue(StationQueue* queue, QObject* windows) {
    m_queue = queue;
    m_windows = windows;
}

bool CommandStationFront::perform(Urgency urgency, const std::function<bool(CommandStation&)>& work,
                                  const std::function<void(bool)>& done) {
    if (!m_queue)
        return m_protocols.perform(urgency, work, done);
    // The settings go along as they are now: the window that edits them must not race the
    // station thread, and a command is sent as the user gave it.
    auto settings = std::make_shared<const InterfaceSettings>(m_state.interface);
    StationLink& link = m_link;
    LayoutCommandStation& protocols = m_protocols;
    QObject* windows = m_windows;
    // The pause of Warten before a DCC frame lets the interface rest after the frame before;
    // an emergency's first frame goes at once, and its repeat, which the interface gets anyway,
    // after the pause. The Märklin interface rests after each byte instead, which stays.
    const bool atOnce = urgency == Urgency::StopFirst &&
                        dynamic_cast<XpressNetStation*>(&m_protocols.protocolFor(*settings));
    StationQueue* queue = m_queue;
    auto job = [&link, &protocols, queue, windows, settings, atOnce, work, done] {
        const InterfaceSettings* before = link.useSettings(settings.get());
        queue->skipNextPause(atOnce);
        const bool succeeded = work(protocols);
        queue->skipNextPause(false);
        link.useSettings(before);
        if (done)
            QMetaObject::invokeMethod(
                windows, [done, succeeded] { done(succeeded); }, Qt::QueuedConnection);
    };
    if (urgency == Urgency::StopFirst)
        m_queue->postUrgent(std::move(job));
    else
        m_queue->post(std::move(job));
    return true;
}

template <typename Result>
Result CommandStationFront::waitFor(const std::function<Result(CommandStation&)>& work) {
    if (!m_queue)
        return work(m_protocols);
    const InterfaceSettings settings = m_state.interface;
    Result result{};
    m_queue->runAndWait([&] {
        const InterfaceSettings* before = m_link.useSettings(&settings);
        result = work(m_protocols);
        m_link.useSettings(before);
    });
    QCoreApplication::sendPostedEvents(m_windows, QEvent::MetaCall);
    return result;
}

bool CommandStationFront::makeReady() {
    // Queued like any command: a window opening must not wait behind a route being switched.
    // Where the station cannot be reached, the command that needs it reports that.
    return perform(Urgency::InOrder, [](CommandStation& station) { return station.makeReady(); });
}

bool CommandStationFront::startOperating() {
    return perform(Urgency::InOrder,
                   [](CommandStation& station) { return station.startOperating(); });
}

bool CommandStationFront::powerOn() {
    return perform(Urgency::InOrder, [](CommandStation& station) { return station.powerOn(); });
}

bool CommandStationFront::powerOff() {
    return perform(Urgency::StopFirst, [](CommandStation& station) { return station.powerOff(); });
}

bool CommandStationFront::stopAllLocomotives(const QList<int>& panelDecoders) {
    return perform(Urgency::StopFirst, [panelDecoders](CommandStation& station) {
        return station.stopAllLocomotives(panelDecoders);
    });
}

bool CommandStationFront::throttleStop(const QList<int>& panelDecoders, int pauseMs) {
    return perform(Urgency::StopFirst, [panelDecoders, pauseMs](CommandStation& station) {
        return station.throttleStop(panelDecoders, pauseMs);
    });
}

Delivery CommandStationFront::switchAccessory(const Row& inOut) {
    return waitFor<Delivery>(
        [&inOut](CommandStation& station) { return station.switchAccessory(inOut); });
}

bool CommandStationFront::switchRows(const QList<Row>& rows, RowBatch how) {
    return perform(Urgency::InOrder,
                   [rows, how](CommandStation& station) { return station.switchRows(rows, how); });
}

bool CommandStationFront::stopLocomotive(const LocoCommand& loco) {
    return perform(Urgency::StopFirst,
                   [loco](CommandStation& station) { return station.stopLocomotive(loco); });
}

bool CommandStationFront::locomotiveSpeed(const LocoCommand& loco) {
    return perform(Urgency::InOrder,
                   [loco](CommandStation& station) { return station.locomotiveSpeed(loco); });
}

bool CommandStationFront::locomotiveEmergencyStop(const LocoCommand& loco) {
    return perform(Urgency::StopFirst, [loco](CommandStation& station) {
        return station.locomotiveEmergencyStop(loco);
    });
}

bool CommandStationFront::longLocoAddress(int decoder) {
    // A rule of the format alone, asked while a phone is answered.
    return m_protocols.protocolFor(m_state.interface).longLocoAddress(decoder);
}

bool CommandStationFront::addressFormDiffersFromXpressNet(int decoder) {
    // Like the address form itself, a rule of the format alone.
    return m_protocols.protocolFor(m_state.interface).addressFormDiffersFromXpressNet(decoder);
}

bool CommandStationFront::locomotiveDirection(const LocoCommand& loco) {
    return perform(Urgency::InOrder,
                   [loco](CommandStation& station) { return station.locomotiveDirection(loco); });
}

bool CommandStationFront::locomotiveFunctions(const FunctionCommand& function) {
    return perform(Urgency::InOrder, [function](CommandStation& station) {
        return station.locomotiveFunctions(function);
    });
}

bool CommandStationFront::locomotiveLight(const LocoCommand& loco,
                                          const FunctionCommand& function) {
    return perform(Urgency::InOrder, [loco, function](CommandStation& station) {
        return station.locomotiveLight(loco, function);
    });
}

int CommandStationFront::functionKeyCount() {
    // Asked while a window is drawn: the answer depends on the format alone, not on the port.
    return m_protocols.protocolFor(m_state.interface).functionKeyCount();
}

void CommandStationFront::reportFailure(const RuntimeError& error) {
    perform(Urgency::InOrder, [error](CommandStation& station) {
        station.reportFailure(error);
        return false;
    });
}

void CommandStationFront::endTransmission() {
    perform(Urgency::InOrder, [](CommandStation& station) {
        station.endTransmission();
        return true;
    });
}

}  // namespace korvat
