#include "station/commandstationsession.h"

#include <QObject>

#include "station/portmapping.h"
#include "station/stationqueue.h"
#include "station/stationthreadclock.h"
#include "station/stationthreadprompts.h"

namespace korvat {

// What the link uses on the station thread. The queue is the last member: it ends its thread
// before the clock and prompts it works with go.
struct CommandStationSession::StationThread {
    StationThread(Clock& clock, UserPrompts& prompts)
        : threadPrompts(prompts, windows), threadClock(clock, queue) {}

    QObject windows;
    StationThreadPrompts threadPrompts;
    StationThreadClock threadClock;
    StationQueue queue;
};

CommandStationSession::CommandStationSession(AppState& state, SettingsStore& portMapping,
                                             Clock& clock, UserPrompts& prompts)
    : xmComm1(1, portMapping, &simulator, &monitor),
      xmComm5(5, portMapping, &simulator, &monitor),
      link(state, xmComm1, clock, prompts),
      station(link, &xmComm5, protocols, state),
      m_clock(clock),
      m_prompts(prompts) {}

CommandStationSession::~CommandStationSession() {
    if (!m_thread)
        return;
    // The port's device was opened on the station thread and is closed there.
    m_thread->queue.post([this] {
        if (xmComm1.isOpen())
            link.finishTransmission();
    });
    m_thread->queue.waitUntilIdle();
    station.useQueue(nullptr, nullptr);
    m_thread.reset();
}

void CommandStationSession::runOnStationThread() {
    if (m_thread)
        return;
    m_thread = std::make_unique<StationThread>(m_clock, m_prompts);
    m_thread->queue.runAndWait(
        [this] { link.moveToStationThread(m_thread->threadClock, m_thread->threadPrompts); });
    station.useQueue(&m_thread->queue, &m_thread->windows);
}

void CommandStationSession::waitUntilSent() {
    if (m_thread)
        m_thread->queue.waitUntilIdle();
}

void CommandStationSession::mapSimulatorOnFirstStart(SettingsStore& portMapping) {
    PortMapping mapping(portMapping);
    for (int port = kFirstPortNumber; port <= kLastPortNumber; ++port) {
        if (!mapping.value(port).isEmpty())
            return;
    }
    mapping.setValue(1, QStringLiteral("Simulator"));
    mapping.setValue(5, QStringLiteral("Simulator"));
}

void CommandStationSession::discardReceivedBytes() {
    station.perform(Urgency::InOrder, [this](CommandStation&) {
        if (xmComm1.isOpen())
            link.discardReceived();
        return true;
    });
}

}  // namespace korvat
