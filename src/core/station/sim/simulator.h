#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "station/dccex/messages.h"
#include "station/dccex/simulatedstation.h"
#include "station/sim/commandstation.h"
#include "station/sim/contactmodule.h"
#include "station/sim/z21station.h"
#include "station/simulateddevice.h"

namespace korvat {
class Clock;
}

namespace korvat::sim {

// The whole simulated layout behind one line: the command station and the contact module. The
// module's frames are told apart from XpressNet by their first bytes, so both can share a port
// or sit on two.
//
// Like a real interface it finds its way back into a stream that went wrong: a request whose
// check byte fails gives way to the first frame behind it that checks, and bytes left lying
// longer than kStaleInputMs are dropped before new ones, so one stray byte costs at most the
// frame it fell into.
class Simulator final : public SimulatedDevice {
public:
    struct Exchange {
        QByteArray request;  // as received, prefix included
        QByteArray answer;   // as sent back, prefix included (may be empty)
        QString requestText;
        QString answerText;
    };

    // What one line (a pseudo-terminal, one TCP client) has sent of a frame not yet complete.
    // Each line has its own, so clients never complete each other's frames.
    class Line {
    private:
        friend class Simulator;
        QByteArray pending;
        dccex::LineReader text;  // DCC-EX commands
        LineProtocol protocol = LineProtocol::XpressNet;
        qint64 lastInputMs = 0;
    };

    // A pause longer than this between bytes ends whatever frame was begun.
    static constexpr int kStaleInputMs = 100;

    // Without a clock the system's monotonic clock measures the pauses.
    explicit Simulator(const Clock* clock = nullptr);

    // Takes bytes as they arrive; returns one exchange per frame completed by them.
    QList<Exchange> feed(const QByteArray& bytes, LineProtocol protocol);
    QList<Exchange> feed(Line& line, const QByteArray& bytes, LineProtocol protocol);
    QByteArray receive(const QByteArray& bytes, LineProtocol protocol) override;
    QByteArray receive(Line& line, const QByteArray& bytes, LineProtocol protocol);

    CommandStation& station() { return m_station; }
    const CommandStation& station() const { return m_station; }
    Z21Station& z21() { return m_z21; }
    const Z21Station& z21() const { return m_z21; }
    dccex::SimulatedStation& dccEx() { return m_dccEx; }
    const dccex::SimulatedStation& dccEx() const { return m_dccEx; }
    ContactModule& contacts() { return m_contacts; }
    const ContactModule& contacts() const { return m_contacts; }

    // Called for every frame handled, for the console of korvat4w-sim.
    void setExchangeObserver(std::function<void(const Exchange&)> observer) {
        m_observer = std::move(observer);
    }

private:
    Exchange handleFrame(const QByteArray& frame, LineProtocol protocol);
    // A datagram holds whole datasets: nothing is kept between two of them.
    QList<Exchange> feedZ21(const QByteArray& datagram);

    const Clock& m_clock;
    CommandStation m_station;
    dccex::SimulatedStation m_dccEx;
    ContactModule m_contacts;
    Z21Station m_z21;
    Line m_line;
    std::function<void(const Exchange&)> m_observer;
};

}  // namespace korvat::sim
