#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace korvat {

class Row;
class SerialPort;
class StationLink;
struct FunctionCommand;
struct LocoCommand;

// What the program asks of the command station, whatever protocol it speaks. The layout's
// format picks the implementation in one place (LayoutCommandStation); callers say "power off"
// or "switch this row" and never look at the format letter. Every operation returns true only
// when its frames went out: a port failure has been reported through the link, a request the
// protocol cannot carry has been explained to the user.
class CommandStation {
public:
    virtual ~CommandStation() = default;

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
    virtual bool switchAccessory(const Row& inOut) = 0;
    virtual bool locomotiveSpeed(const LocoCommand& loco) = 0;
    // One locomotive stops at once (a phone's emergency stop); loco carries its direction.
    virtual bool locomotiveEmergencyStop(const LocoCommand& loco) = 0;
    // Whether the frames address `decoder` in the long form, so phones name it as they do.
    virtual bool longLocoAddress(int decoder) = 0;
    virtual bool locomotiveDirection(const LocoCommand& loco) = 0;
    virtual bool locomotiveFunctions(const FunctionCommand& function) = 0;
    // The light of a locomotive: loco carries the speed and direction it goes with, function
    // the slot's function states with the light.
    virtual bool locomotiveLight(const LocoCommand& loco, const FunctionCommand& function) = 0;
    // How many function keys F1... the protocol can switch.
    virtual int functionKeyCount() = 0;

    // Asks the contact module for its port levels; the module is the same in every format.
    bool pollContactModule();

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
    bool powerOn() override;
    bool powerOff() override;
    bool stopAllLocomotives(const QList<int>& panelDecoders) override;
    bool throttleStop(const QList<int>& panelDecoders, int pauseMs) override;
    bool switchAccessory(const Row& inOut) override;
    bool locomotiveSpeed(const LocoCommand& loco) override;
    bool locomotiveEmergencyStop(const LocoCommand& loco) override;
    bool longLocoAddress(int decoder) override;
    bool locomotiveDirection(const LocoCommand& loco) override;
    bool locomotiveFunctions(const FunctionCommand& function) override;
    bool locomotiveLight(const LocoCommand& loco, const FunctionCommand& function) override;
    int functionKeyCount() override { return 12; }

private:
    bool broadcast(const QByteArray& frame);
};

// Bytes of the Märklin computer interface, for the format "M".
class MotorolaStation final : public CommandStation {
public:
    explicit MotorolaStation(StationLink& link, SerialPort* xmComm5 = nullptr)
        : CommandStation(link, xmComm5) {}
    bool powerOn() override;
    bool powerOff() override;
    bool stopAllLocomotives(const QList<int>& panelDecoders) override;
    bool throttleStop(const QList<int>& panelDecoders, int pauseMs) override;
    bool switchAccessory(const Row& inOut) override;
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
    bool stopEach(const QList<int>& decoders, int pauseMs);
};

// A format letter no protocol belongs to: every request is refused with a message, so nothing
// claims a success that never reached the layout.
class UnknownFormatStation final : public CommandStation {
public:
    static QString refusal(const QString& Formatfeld);

    explicit UnknownFormatStation(StationLink& link, SerialPort* xmComm5 = nullptr)
        : CommandStation(link, xmComm5) {}
    bool powerOn() override { return refuse(); }
    bool powerOff() override { return refuse(); }
    bool stopAllLocomotives(const QList<int>&) override { return refuse(); }
    bool throttleStop(const QList<int>&, int) override { return refuse(); }
    bool switchAccessory(const Row&) override { return refuse(); }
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

    CommandStation& current();

    bool powerOn() override { return current().powerOn(); }
    bool powerOff() override { return current().powerOff(); }
    bool stopAllLocomotives(const QList<int>& panelDecoders) override {
        return current().stopAllLocomotives(panelDecoders);
    }
    bool throttleStop(const QList<int>& panelDecoders, int pauseMs) override {
        return current().throttleStop(panelDecoders, pauseMs);
    }
    bool switchAccessory(const Row& inOut) override { return current().switchAccessory(inOut); }
    bool locomotiveSpeed(const LocoCommand& loco) override {
        return current().locomotiveSpeed(loco);
    }
    bool locomotiveEmergencyStop(const LocoCommand& loco) override {
        return current().locomotiveEmergencyStop(loco);
    }
    bool longLocoAddress(int decoder) override { return current().longLocoAddress(decoder); }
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

private:
    XpressNetStation m_xpressNet;
    MotorolaStation m_motorola;
    UnknownFormatStation m_unknown;
};

}  // namespace korvat
