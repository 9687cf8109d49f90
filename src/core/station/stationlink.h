#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "base/runtimeerror.h"
#include "station/feedbackport.h"
#include "station/locomotivecommands.h"
#include "station/porterrors.h"

namespace korvat {

class AppState;
class Clock;
class Row;
class SerialPort;
class UserPrompts;
struct InterfaceSettings;

namespace errors {
// Raised when a plain serial interface does not report clear-to-send in time.
inline constexpr int kClearToSendTimeout = 1002;
}  // namespace errors

// The link to the command station on port XMComm1: preparing the port, the accessory and
// locomotive frames and their transmission rules. Every operation handles a port failure
// itself (offline message for 8002, "Laufzeitfehler" for the rest, port closed) and returns
// false, so the caller abandons the rest of its work; the program stays usable offline.
class StationLink {
public:
    static inline const QString kOfflineMessage = QStringLiteral(
        "Die Anlage ist nicht angeschlosen oder Sie haben die falsche serielle Schnittstelle "
        "gewählt. Das Programm arbeitet offline!");
    static inline const QString kMarklinSettings = QStringLiteral("2400, N, 8, 2");
    static inline const QString kFeedbackSettings = QStringLiteral("57600, N, 8, 1");
    // An interface that never reports clear-to-send must not freeze the program.
    static constexpr int kClearToSendLimitMs = 2000;
    static constexpr int kClearToSendPollMs = 2;
    // The Märklin interface needs the solenoid current for this long, and a pause after every
    // locomotive command.
    static constexpr int kMarklinPauseMs = 300;

    StationLink(AppState& state, SerialPort& xmComm1, Clock& clock, UserPrompts& prompts);

    AppState& state() { return m_state; }
    SerialPort& port() { return m_port; }
    Clock& clock() { return *m_clock; }
    UserPrompts& prompts() { return *m_prompts; }

    // From here on the link works on the station thread: its pauses and its messages go
    // through these, which are safe there. Called before that thread starts.
    void moveToStationThread(Clock& clock, UserPrompts& prompts);
    // The interface settings the link works with: the layout's, or the copy a command took
    // along to the station thread, so that the window editing them never races the link.
    const InterfaceSettings& settings() const;
    // Works with settings (null: the layout's) until the next call; returns the one before.
    const InterfaceSettings* useSettings(const InterfaceSettings* settings);

    bool usb() const;
    bool isDcc() const;  // format "D" or "R"
    // Warte as whole milliseconds (halves to even); an unreadable or negative value is no pause.
    int pauseMs() const;

    // DCC port preparation: line settings, port number, handshake and buffers. The port is
    // opened by the sending routine. With the USB flag there is no flow control at all: the
    // Lenz USB and LAN/USB interfaces do their own and an XON/XOFF byte would corrupt frames.
    bool Schnittstelle_einrichten();
    // Märklin-Motorola preparation: 2400, N, 8, 2, port open, no handshake, buffers empty. A
    // closed port takes its number from comfeld first, so it works without a DCC preparation.
    bool prepareMarklin();
    // What opening a layout from the start dialog does to the link: DCC formats prepare the
    // port and switch track power on; "M" prepares the Märklin-Motorola port and sends nothing.
    bool connectAtStart();

    // DCC accessory command for a row of IN_OUT, sent with Rahmen_senden.
    bool Schaltbefehl(const Row& inOut);
    // Märklin-Motorola solenoid command, 0.3 s, solenoids off; the port stays open.
    bool MM_Schaltbefehl(const Row& inOut);
    // The DCC transmission rule: the frame twice, the port opened and closed around each.
    bool Rahmen_senden(const QByteArray& frame);
    // The variant of the locomotive and broadcast commands: the port is opened once and stays
    // open after both transmissions; finishTransmission() closes it.
    bool sendTwiceKeepingOpen(const QByteArray& frame);
    // Reads and discards what came in, empties both buffers and closes the port.
    void finishTransmission();
    // The same without closing: what the command station sent while nobody listened.
    void discardReceived();

    // The DCC frames take 14, 27, 28 and 128 steps and the addresses 1 to 9999 (the long form
    // from 100); another address is reported as an overflow and nothing is sent.
    bool Fahrbefehl(const LocoCommand& loco);
    // The decoder's own emergency stop: it stops at once, without its braking delay.
    bool emergencyStopCommand(const LocoCommand& loco);
    bool Funktionsbefehl(const FunctionCommand& function);
    // The DCC emergency stop of one locomotive, sent as the speed command is.
    bool emergencyStop(const LocoCommand& loco);
    bool MM_Fahrbefehl(const LocoCommand& loco);
    // The Märklin-Motorola function command for f1 to f4 (FNr 0 to 3); the light goes with the
    // speed command. Another FNr sends nothing.
    bool MM_Funktionsbefehl(const FunctionCommand& function);
    // The Märklin-Motorola direction change of the throttle's direction buttons.
    bool MM_Richtungswechsel(const LocoCommand& loco);
    // Writes Märklin-Motorola bytes on the open port, pauses, empties both buffers.
    bool writeMarklin(const QByteArray& frame, int pauseMs);

    // Shows the message of a failed port operation and closes the port.
    void reportPortError(const RuntimeError& error);
    // How many operations have failed on the port so far (not a number too big for its byte, not
    // a row refused before anything was sent). A caller that sends many rows compares it before
    // and after a row: an interface that is not there fails the same way for every other row.
    int portFailures() const { return m_portFailures; }

private:
    bool fail(const RuntimeError& error);
    bool openIfClosed();
    bool reopenAfterPause();
    bool transmitOnce(const QByteArray& frame);
    bool waitForClearToSend(RuntimeError* error);
    bool decoderByte(int Decodernr, quint8* address);
    bool locoAddress(int Decodernr);
    bool sendSpeedFrame(const LocoCommand& loco, bool emergencyStop);

    AppState& m_state;
    SerialPort& m_port;
    Clock* m_clock;
    UserPrompts* m_prompts;
    const InterfaceSettings* m_settings = nullptr;
    int m_portFailures = 0;
};

}  // namespace korvat
