#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace korvat {

class Row;
class SerialPort;
class StationLink;
struct ContactCheck;
struct FunctionCommand;
struct InterfaceSettings;
struct LocoCommand;
struct RuntimeError;
namespace dccex {
class DccExStation;
}

// How sending a row of IN_OUT ended.
enum class Delivery {
    Sent,
    Refused,     // no frame can carry the row (its address or output); the user was told why
    Unreachable  // the command station cannot be reached (port or format); the user was told
};

// When a command goes out: in the order given, or before everything still waiting (the
// emergency stops, which must not wait behind a route that is being switched).
enum class Urgency { InOrder, StopFirst };

// What a batch of IN_OUT rows is for. The protocol decides the order its rows go out in.
enum class RowBatch {
    SetTrainRoute,
    SetShuntingRoute,  // as a train route, but a main signal keeps its aspect
    Release,           // a route switched back
    SignalsToStop,     // every stop row of the layout at once (all signals to stop)
};

// What the program asks of the command station, whatever protocol it speaks. The layout's
// format picks the implementation in one place (LayoutCommandStation); callers say "power off"
// or "switch this row" and never look at the format letter. Every operation returns true only
// when its frames went out: a port failure has been reported through the link, a request the
// protocol cannot carry has been explained to the user. Port preparation, repeated frames and
// the pauses a protocol needs are the implementation's business.
class CommandStation {
public:
    virtual ~CommandStation() = default;

    // Runs work against the command station and then done (if any) with its result. Where the
    // station works on a thread of its own, work runs there with the settings of this moment,
    // done comes back on the caller's thread, and the call returns true at once.
    virtual bool perform(Urgency urgency, const std::function<bool(CommandStation&)>& work,
                         const std::function<void(bool)>& done = {});

    // Readies the port for this protocol before a run that changes the layout, so that a
    // command station that cannot be reached stops the run before anything changed. False: the
    // failure has been reported.
    virtual bool makeReady() = 0;
    // Opening a layout for operation: the line comes up and, where the protocol can, track
    // power goes on.
    virtual bool startOperating() = 0;
    // Track power on and off (emergency off). The port stays open; the caller finishes the
    // transmission after its message.
    virtual bool powerOn() = 0;
    virtual bool powerOff() = 0;
    // Every locomotive stops, track power stays on (menu and toolbar). panelDecoders: the
    // decoder numbers of the trains on the train key panel, in slot order.
    virtual bool stopAllLocomotives(const QList<int>& panelDecoders) = 0;
    // The throttle's STOP: one stop per train on the panel.
    virtual bool throttleStop(const QList<int>& panelDecoders, int pauseMs) = 0;
    // One position of an element: a row of IN_OUT.
    virtual Delivery switchAccessory(const Row& inOut) = 0;
    // Rows of IN_OUT in the order the caller found them. A row no frame can carry is named to
    // the user and passed over. False when the port failed: the user was told once, the rest
    // was not sent.
    virtual bool switchRows(const QList<Row>& rows, RowBatch how) = 0;
    // Stops one locomotive at once (a phone's emergency stop); loco names its decoder.
    virtual bool stopLocomotive(const LocoCommand& loco) = 0;
    virtual bool locomotiveSpeed(const LocoCommand& loco) = 0;
    // One locomotive stops at once (a phone's emergency stop); loco carries its direction.
    virtual bool locomotiveEmergencyStop(const LocoCommand& loco) = 0;
    // Whether the frames address `decoder` in the long form, so phones name it as they do.
    virtual bool longLocoAddress(int decoder) = 0;
    // Whether decoder goes out in another address form (short or long) than XpressNet sends it,
    // so that the same number reaches another decoder: the train windows then warn.
    virtual bool addressFormDiffersFromXpressNet(int) { return false; }
    virtual bool locomotiveDirection(const LocoCommand& loco) = 0;
    virtual bool locomotiveFunctions(const FunctionCommand& function) = 0;
    // The light of a locomotive: loco carries the speed and direction it goes with, function
    // the slot's function states with the light.
    virtual bool locomotiveLight(const LocoCommand& loco, const FunctionCommand& function) = 0;
    // How many function keys F1... the protocol can switch.
    virtual int functionKeyCount() = 0;

    // Checks the contact module (its port levels, and the first contact of those and of
    // `waiting` acknowledged); the module is the same in every format. False: *error says why,
    // nothing has been reported yet.
    bool pollContactModule(quint32 waiting, ContactCheck* check, RuntimeError* error);
    // Readies the contact module's port (its number, line settings, open). False: reported.
    bool readyContactModule();

    // Shows a failure met while working for the command station (a port of it, or the layout
    // file a command needed) as the link shows port failures, and closes the port.
    virtual void reportFailure(const RuntimeError& error);
    // Ends a command that left the port open: what came in is discarded and the port closes.
    virtual void endTransmission();

protected:
    CommandStation(StationLink& link, SerialPort* xmComm5) : m_link(link), m_xmComm5(xmComm5) {}
    StationLink& m_link;
    SerialPort* m_xmComm5;
};

// Frames of the Lenz XpressNet protocol, for the formats "D" and "R".
class XpressNetStation final : public CommandStation {
public:
    explicit XpressNetStation(StationLink& link, SerialPort* xmComm5 = nullptr)
        : CommandStation(link, xmComm5) {}
    bool makeReady() override;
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
    bool locomotiveDirection(const LocoCommand& loco) override;
    bool locomotiveFunctions(const FunctionCommand& function) override;
    bool locomotiveLight(const LocoCommand& loco, const FunctionCommand& function) override;
    int functionKeyCount() override { return 12; }

    // How long a stop or power command may go unconfirmed before the user is warned.
    static constexpr int kConfirmLimitMs = 500;

private:
    bool broadcast(const QByteArray& frame);
    // The broadcast, then the station's confirmation awaited; what names the command in the
    // warning that it did not come. False only when the port failed.
    bool confirmed(const QByteArray& frame, quint8 replyHeader, quint8 replyFirst,
                   const QString& what);
    bool stopRows(const QList<Row>& rows);
};

// Bytes of the Märklin computer interface, for the format "M".
class MotorolaStation final : public CommandStation {
public:
    explicit MotorolaStation(StationLink& link, SerialPort* xmComm5 = nullptr)
        : CommandStation(link, xmComm5) {}
    bool makeReady() override;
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
    // The interface takes one address byte: there is no long form.
    bool longLocoAddress(int) override { return false; }
    bool locomotiveDirection(const LocoCommand& loco) override;
    bool locomotiveFunctions(const FunctionCommand& function) override;
    bool locomotiveLight(const LocoCommand& loco, const FunctionCommand& function) override;
    int functionKeyCount() override { return 4; }

private:
    bool power(const QByteArray& byte);
    bool stopRows(const QList<Row>& rows);
    bool stopEach(const QList<int>& decoders, int pauseMs);
};

// A format letter no protocol belongs to: every request is refused with a message, so nothing
// claims a success that never reached the layout.
class UnknownFormatStation final : public CommandStation {
public:
    static QString refusal(const QString& Formatfeld);

    explicit UnknownFormatStation(StationLink& link, SerialPort* xmComm5 = nullptr)
        : CommandStation(link, xmComm5) {}
    // Nothing to ready and no batch to send: the rows are sent by no protocol, and a run of them
    // goes on silently as it always has; a single row is refused with the message.
    bool makeReady() override { return true; }
    bool startOperating() override { return true; }
    bool powerOn() override { return refuse(); }
    bool powerOff() override { return refuse(); }
    bool stopAllLocomotives(const QList<int>&) override { return refuse(); }
    bool throttleStop(const QList<int>&, int) override { return refuse(); }
    Delivery switchAccessory(const Row&) override {
        refuse();
        return Delivery::Unreachable;
    }
    bool switchRows(const QList<Row>&, RowBatch) override { return true; }
    bool stopLocomotive(const LocoCommand&) override { return refuse(); }
    bool locomotiveSpeed(const LocoCommand&) override { return refuse(); }
    bool locomotiveEmergencyStop(const LocoCommand&) override { return refuse(); }
    bool longLocoAddress(int decoder) override;
    bool locomotiveDirection(const LocoCommand&) override { return refuse(); }
    bool locomotiveFunctions(const FunctionCommand&) override { return refuse(); }
    bool locomotiveLight(const LocoCommand&, const FunctionCommand&) override { return refuse(); }
    int functionKeyCount() override { return 12; }

private:
    bool refuse();
};

// The command station of the open layout: the implementation its format letter names. The
// letter changes with the layout and with the settings window, so it is read at each request.
class LayoutCommandStation final : public CommandStation {
public:
    explicit LayoutCommandStation(StationLink& link, SerialPort* xmComm5 = nullptr);
    ~LayoutCommandStation() override;

    // The implementation for these settings; current() for the link's.
    CommandStation& protocolFor(const InterfaceSettings& settings);
    CommandStation& current();

    bool makeReady() override { return current().makeReady(); }
    bool startOperating() override { return current().startOperating(); }
    bool powerOn() override { return current().powerOn(); }
    bool powerOff() override { return current().powerOff(); }
    bool stopAllLocomotives(const QList<int>& panelDecoders) override {
        return current().stopAllLocomotives(panelDecoders);
    }
    bool throttleStop(const QList<int>& panelDecoders, int pauseMs) override {
        return current().throttleStop(panelDecoders, pauseMs);
    }
    Delivery switchAccessory(const Row& inOut) override { return current().switchAccessory(inOut); }
    bool switchRows(const QList<Row>& rows, RowBatch how) override {
        return current().switchRows(rows, how);
    }
    bool stopLocomotive(const LocoCommand& loco) override { return current().stopLocomotive(loco); }
    bool locomotiveSpeed(const LocoCommand& loco) override {
        return current().locomotiveSpeed(loco);
    }
    bool locomotiveEmergencyStop(const LocoCommand& loco) override {
        return current().locomotiveEmergencyStop(loco);
    }
    bool longLocoAddress(int decoder) override { return current().longLocoAddress(decoder); }
    bool addressFormDiffersFromXpressNet(int decoder) override {
        return current().addressFormDiffersFromXpressNet(decoder);
    }
    bool locomotiveDirection(const LocoCommand& loco) override {
        return current().locomotiveDirection(loco);
    }
    bool locomotiveFunctions(const FunctionCommand& function) override {
        return current().locomotiveFunctions(function);
    }
    bool locomotiveLight(const LocoCommand& loco, const FunctionCommand& function) override {
        return current().locomotiveLight(loco, function);
    }
    int functionKeyCount() override { return current().functionKeyCount(); }
    // A protocol that keeps its line between commands decides for itself (the Z21 stays logged
    // on; reopening a USB DCC-EX station restarts it).
    void endTransmission() override { current().endTransmission(); }

private:
    XpressNetStation m_xpressNet;
    MotorolaStation m_motorola;
    std::unique_ptr<CommandStation> m_z21;
    UnknownFormatStation m_unknown;
    std::unique_ptr<dccex::DccExStation> m_dccEx;
};

}  // namespace korvat
