#pragma once

#include <QByteArray>
#include <QElapsedTimer>

#include "station/commandstation.h"

namespace korvat::z21 {

struct Dataset;

// The program's commands as datagrams of a Z21 station (format "Z"). The station is logged on
// when its port opens: its serial number proves it is there, the broadcast flags ask for
// power, turnout and feedback reports, and its system state says how it counts turnouts. The
// port then stays open between commands; closing it logs the program off.
class Z21Station final : public CommandStation {
public:
    // How long the station may take to answer while logging on before it counts as lost.
    static constexpr int kReplyTimeoutMs = 1500;
    // The activated output is switched off again after this long, as a handheld does.
    static constexpr int kSwitchPulseMs = 100;

    explicit Z21Station(StationLink& link, SerialPort* xmComm5 = nullptr)
        : CommandStation(link, xmComm5) {}

    bool makeReady() override { return connect(); }
    bool startOperating() override;
    bool powerOn() override;
    bool powerOff() override;
    bool stopAllLocomotives(const QList<int>& panelDecoders) override;
    bool throttleStop(const QList<int>& panelDecoders, int pauseMs) override;
    Delivery switchAccessory(const Row& inOut) override;
    bool switchRows(const QList<Row>& rows, RowBatch how) override;
    bool stopLocomotive(const LocoCommand& loco) override;
    bool locomotiveSpeed(const LocoCommand& loco) override;
    bool locomotiveEmergencyStop(const LocoCommand& loco) override;
    bool longLocoAddress(int decoder) override;
    bool addressFormDiffersFromXpressNet(int decoder) override;
    bool locomotiveDirection(const LocoCommand& loco) override;
    bool locomotiveFunctions(const FunctionCommand& function) override;
    bool locomotiveLight(const LocoCommand& loco, const FunctionCommand& function) override;
    int functionKeyCount() override { return 12; }
    // The port stays open (and the program logged on) between commands: only what came in is
    // read.
    void endTransmission() override;

    // What the last system state said: the station counts turnouts after RCN-213.
    bool countsAfterRcn213() const { return m_rcn213; }

private:
    // Opens the port and logs on when that has not happened yet; false: reported.
    bool connect();
    bool logOn();
    bool send(const QByteArray& datagram);
    // Reads what came in and takes note of it.
    void takeReceived();
    void take(const Dataset& dataset);
    // Waits for a dataset with this header; false when none came in time.
    bool awaitReply(quint16 header);
    bool lost(const QString& why);
    bool speed(const LocoCommand& loco, bool emergencyStop);
    bool function(int decoder, int number, bool on);
    bool locoAddress(int decoder);
    // The turnout command of a row, or a refusal shown to the user (false).
    Delivery turnout(const Row& inOut);

    bool m_loggedOn = false;
    bool m_rcn213 = false;
    QByteArray m_pending;
    QElapsedTimer m_lastHeard;
};

}  // namespace korvat::z21
