#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "station/sim/commandstation.h"
#include "station/sim/contactmodule.h"
#include "station/simulateddevice.h"

namespace korvat::sim {

// The whole simulated layout behind one line: the command station and the contact module. The
// module's frames are told apart from XpressNet by their first bytes, so both can share a port
// or sit on two.
class Simulator final : public SimulatedDevice {
public:
    struct Exchange {
        QByteArray request;  // as received, prefix included
        QByteArray answer;   // as sent back, prefix included (may be empty)
        QString requestText;
        QString answerText;
    };

    // Takes bytes as they arrive; returns one exchange per frame completed by them.
    QList<Exchange> feed(const QByteArray& bytes, LineProtocol protocol);
    QByteArray receive(const QByteArray& bytes, LineProtocol protocol) override;

    CommandStation& station() { return m_station; }
    const CommandStation& station() const { return m_station; }
    ContactModule& contacts() { return m_contacts; }
    const ContactModule& contacts() const { return m_contacts; }

    // Called for every frame handled, for the console of korvat4w-sim.
    void setExchangeObserver(std::function<void(const Exchange&)> observer) {
        m_observer = std::move(observer);
    }

private:
    Exchange handleFrame(const QByteArray& frame, LineProtocol protocol);

    CommandStation m_station;
    ContactModule m_contacts;
    QByteArray m_pending;
    LineProtocol m_pendingProtocol = LineProtocol::XpressNet;
    std::function<void(const Exchange&)> m_observer;
};

}  // namespace korvat::sim
