#pragma once

#include "station/commandstation.h"
#include "station/dccex/messages.h"

namespace korvat::dccex {

// A DCC-EX command station on a serial line or over TCP, for the format "X". The line stays
// open between commands: each new connection is greeted with <s>, and only a station that
// answers with its version counts as there. Every command goes out once; the station repeats
// the DCC packets itself.
class DccExStation final : public CommandStation {
public:
    // An Arduino restarts when its serial port opens and takes a few seconds to answer.
    static constexpr int kHandshakeMs = 5000;
    static constexpr int kStatusRepeatMs = 1000;
    static constexpr int kPollMs = 10;

    explicit DccExStation(StationLink& link, SerialPort* xmComm5 = nullptr)
        : CommandStation(link, xmComm5) {}

    bool makeReady() override { return connect(); }
    bool startOperating() override;
    bool powerOn() override;
    bool powerOff() override;
    bool stopAllLocomotives(const QList<int>& panelDecoders) override;
    bool throttleStop(const QList<int>& panelDecoders, int pauseMs) override;
    Delivery switchAccessory(const Row& inOut) override;
    bool switchRows(const QList<Row>& rows, RowBatch how) override;
    bool stopLocomotive(const LocoCommand& loco) override { return emergencyStop(loco); }
    bool locomotiveSpeed(const LocoCommand& loco) override;
    bool locomotiveEmergencyStop(const LocoCommand& loco) override { return emergencyStop(loco); }
    // The station's own rule: from 128 the long form, below it the short one.
    bool longLocoAddress(int decoder) override { return decoder >= kFirstLongLocoAddress; }
    // XpressNet sends 100 to 127 in the long form: the same number reaches another decoder here.
    bool addressFormDiffersFromXpressNet(int decoder) override;
    bool locomotiveDirection(const LocoCommand& loco) override { return locomotiveSpeed(loco); }
    bool locomotiveFunctions(const FunctionCommand& function) override;
    bool locomotiveLight(const LocoCommand& loco, const FunctionCommand& function) override;
    int functionKeyCount() override { return 12; }
    // Reads what the station sent; the connection stays, so no reconnection greets it again.
    void endTransmission() override;

    // Track power as the station last reported it.
    bool trackPower() const { return m_trackPower; }

private:
    bool connect();
    bool awaitVersion();
    bool send(const QByteArray& line);
    bool sendAccessory(const Row& inOut, bool* refused);
    bool cab(int Decodernr);
    bool emergencyStop(const LocoCommand& loco);
    // Reads and takes apart what has arrived; true when the version reply was among it.
    bool takeReplies();

    LineReader m_reader;
    bool m_trackPower = false;
};

}  // namespace korvat::dccex
