#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

#include "station/xpressnetframes.h"

namespace korvat::z21 {

// Datagrams of the Z21 LAN protocol. Every dataset starts with its length and a header, both
// 16 bit little-endian; one UDP datagram may carry several datasets. The X-bus datasets (header
// 0x40) wrap an XpressNet-like message with its own check byte.

inline constexpr quint16 kDefaultPort = 21105;
// The station forgets a client that has been silent this long.
inline constexpr int kClientTimeoutMs = 60000;

namespace header {
inline constexpr quint16 SerialNumber = 0x10;
inline constexpr quint16 LogOff = 0x30;
inline constexpr quint16 XBus = 0x40;
inline constexpr quint16 SetBroadcastFlags = 0x50;
inline constexpr quint16 RBusDataChanged = 0x80;
inline constexpr quint16 SystemStateDataChanged = 0x84;
inline constexpr quint16 SystemStateGetData = 0x85;
}  // namespace header

// What the station is asked to report without being asked again.
namespace broadcast {
inline constexpr quint32 DrivingAndSwitching = 0x00000001;  // power, stop, loco and turnout info
inline constexpr quint32 RBusFeedback = 0x00000002;
inline constexpr quint32 SystemState = 0x00000100;
}  // namespace broadcast

// Bits of the system state.
namespace state {
inline constexpr quint8 EmergencyStop = 0x01;    // central state
inline constexpr quint8 TrackVoltageOff = 0x02;  // central state
inline constexpr quint8 ShortCircuit = 0x04;     // central state
inline constexpr quint8 Rcn213Counting = 0x20;   // extended central state
}  // namespace state

// Requests to the station.
QByteArray getSerialNumber();
QByteArray logOff();
QByteArray setBroadcastFlags(quint32 flags);
QByteArray getSystemState();
QByteArray getStatus();
QByteArray trackPowerOn();
QByteArray trackPowerOff();
// Every locomotive stops, track power stays on.
QByteArray stopAllLocomotives();

// The linear turnout address of a decoder output in Lenz/Roco counting (the one XpressNet
// addresses: 4 x decoder + output pair - 1). A station that counts after RCN-213 reaches that
// output four addresses lower, where decoder 0 has no address at all.
std::optional<int> turnoutAddress(int DecoderNr, int pair, bool rcn213);
inline constexpr int kLastTurnoutAddress = 0x7FF;
// 53 MSB LSB 10Q0A00P: output 0 or 1 of the address, switched on (activate) or off.
QByteArray setTurnout(int address, int output, bool activate);

// Locomotive addresses: below 128 the short form, from 128 the long form (C0 | high byte).
inline constexpr int kLastShortLocoAddress = 127;
bool isLocoAddress(int address);
// E4 1S MSB LSB RVVVVVVV: the speed byte exactly as XpressNet carries it. The station knows
// 14, 28 and 128 steps; 27 steps travel as 28 (the same speed codes).
QByteArray locoDrive(xpressnet::SpeedSteps steps, int address, quint8 speedByte);
// E4 F8 MSB LSB TTNNNNNN: function 0 to 28 switched on or off.
inline constexpr int kLastFunction = 28;
QByteArray locoFunction(int address, int function, bool on);

// One dataset taken from a datagram.
struct Dataset {
    quint16 header = 0;
    QByteArray bytes;  // the whole dataset, length and header included
    QByteArray data;   // what follows the header
};

// The whole datasets at the front of bytes; what is left over (a dataset cut short, or bytes
// that cannot start one) ends up in *rest when rest is given.
QList<Dataset> splitDatasets(const QByteArray& bytes, QByteArray* rest = nullptr);

// What a dataset from the station says, where the program listens to it.
struct SystemStateReport {
    quint8 centralState = 0;
    quint8 centralStateEx = 0;
    bool rcn213() const { return centralStateEx & state::Rcn213Counting; }
    bool trackPowerOff() const { return centralState & state::TrackVoltageOff; }
};
std::optional<quint32> serialNumberOf(const Dataset& dataset);
std::optional<SystemStateReport> systemStateOf(const Dataset& dataset);
// 16 bytes of system state, as the station answers getSystemState.
QByteArray systemStateDataChanged(const SystemStateReport& report);
QByteArray serialNumberReply(quint32 serial);

// The station's X-bus broadcasts.
QByteArray trackPowerOffBroadcast();
QByteArray trackPowerOnBroadcast();
QByteArray stoppedBroadcast();
// 62 22 state: the answer to getStatus, the central state's bits.
QByteArray statusChanged(quint8 centralState);
// 43 MSB LSB 000000ZZ: ZZ 0 not switched yet, 1 output 0, 2 output 1.
QByteArray turnoutInfo(int address, int position);

}  // namespace korvat::z21
