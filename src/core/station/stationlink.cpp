#include "station/stationlink.h"

#include <cmath>
#include <optional>

#include "base/appstate.h"
#include "base/clock.h"
#include "base/userprompts.h"
#include "layoutfile/row.h"
#include "station/accessoryencoding.h"
#include "station/marklinframes.h"
#include "station/serialport.h"
#include "station/speedcodes.h"
#include "station/xpressnetframes.h"

namespace korvat {

namespace {

// A port number 1 to 99 from its text; 0 when the text is none.
int portNumberOf(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok && number >= 1 && number <= 99 ? number : 0;
}

RuntimeError invalidSetting(const QString& what) {
    return {errors::kInvalidPropertyValue,
            QStringLiteral("Ungültiger Eigenschaftswert: %1").arg(what)};
}

}  // namespace

StationLink::StationLink(AppState& state, SerialPort& xmComm1, Clock& clock, UserPrompts& prompts)
    : m_state(state), m_port(xmComm1), m_clock(&clock), m_prompts(&prompts) {}

void StationLink::moveToStationThread(Clock& clock, UserPrompts& prompts) {
    m_clock = &clock;
    m_prompts = &prompts;
}

const InterfaceSettings& StationLink::settings() const {
    return m_settings ? *m_settings : m_state.interface;
}

const InterfaceSettings* StationLink::useSettings(const InterfaceSettings* settings) {
    const InterfaceSettings* before = m_settings;
    m_settings = settings;
    return before;
}

bool StationLink::reopenAfterPause() {
    // On the station thread a stop may have run during the pause and closed the port.
    return m_port.isOpen() || openIfClosed();
}

bool StationLink::usb() const {
    return settings().USBfeld == QLatin1String("1");
}

bool StationLink::isDcc() const {
    const QString& format = settings().Formatfeld;
    return format == QLatin1String("D") || format == QLatin1String("R");
}

int StationLink::pauseMs() const {
    QString text = settings().Warte.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value > 0))
        return 0;
    return static_cast<int>(std::nearbyint(std::min(value, 3600000.0)));
}

void StationLink::reportPortError(const RuntimeError& error) {
    if (error.number != errors::kOverflow)
        ++m_portFailures;
    if (error.number == errors::kPortUnusable)
        m_prompts->message(kOfflineMessage);
    else
        showRuntimeError(*m_prompts, error);
    if (m_port.isOpen())
        m_port.close();
}

bool StationLink::fail(const RuntimeError& error) {
    reportPortError(error);
    return false;
}

bool StationLink::openIfClosed() {
    if (m_port.isOpen())
        return true;
    RuntimeError error;
    if (!m_port.open(&error))
        return fail(error.isSet() ? error
                                  : RuntimeError{errors::kPortUnusable,
                                                 QStringLiteral("Ungültige Anschlussnummer")});
    return true;
}

void StationLink::discardReceived() {
    m_port.readAll();
    m_port.clearBuffers();
}

bool StationLink::Schnittstelle_einrichten() {
    const InterfaceSettings& settings = this->settings();
    const int number = portNumberOf(settings.comfeld);
    if (settings.Ratenfeld.trimmed().isEmpty())
        return fail(invalidSetting(QStringLiteral("keine Übertragungsgeschwindigkeit")));
    if (number == 0)
        return fail(invalidSetting(QStringLiteral("keine serielle Schnittstelle")));
    m_port.setSettings(settings.Ratenfeld);
    m_port.setPortNumber(number);
    if (usb()) {
        m_port.setHandshaking(0);
    } else {
        m_port.setHandshaking(2);
        m_port.setBufferSizes(1024, 512);
    }
    return true;
}

bool StationLink::prepareMarklin() {
    m_port.setSettings(kMarklinSettings);
    if (!m_port.isOpen()) {
        const int number = portNumberOf(settings().comfeld);
        if (number == 0)
            return fail(invalidSetting(QStringLiteral("keine serielle Schnittstelle")));
        m_port.setPortNumber(number);
        if (!openIfClosed())
            return false;
    }
    m_port.setHandshaking(0);
    m_port.clearBuffers();
    return true;
}

bool StationLink::connectAtStart() {
    if (settings().Formatfeld == QLatin1String("M"))
        return prepareMarklin();
    if (!Schnittstelle_einrichten() || !openIfClosed())
        return false;
    if (!Rahmen_senden(xpressnet::withUsbPrefix(xpressnet::resumeOperations(), usb())))
        return false;
    finishTransmission();
    return true;
}

bool StationLink::waitForClearToSend(RuntimeError* error) {
    const qint64 started = m_clock->monotonicMs();
    for (;;) {
        discardReceived();
        if (m_port.clearToSend())
            return true;
        if (m_clock->monotonicMs() - started >= kClearToSendLimitMs) {
            *error = {errors::kClearToSendTimeout,
                      QStringLiteral("Zeitüberschreitung: das Interface meldet seit %1 Sekunden "
                                     "keine Sendebereitschaft (CTS)")
                          .arg(kClearToSendLimitMs / 1000)};
            return false;
        }
        m_clock->pause(kClearToSendPollMs);
        if (!reopenAfterPause())
            return false;
    }
}

bool StationLink::transmitOnce(const QByteArray& frame) {
    m_clock->pause(pauseMs());
    if (!reopenAfterPause())
        return false;
    RuntimeError error;
    if (usb())
        discardReceived();
    else if (!waitForClearToSend(&error))
        return fail(error);
    if (!m_port.write(frame, &error))
        return fail(error);
    return true;
}

bool StationLink::Rahmen_senden(const QByteArray& frame) {
    for (int transmission = 0; transmission < 2; ++transmission) {
        if (!openIfClosed())
            return false;
        discardReceived();
        if (!transmitOnce(frame))
            return false;
        finishTransmission();
    }
    return true;
}

bool StationLink::sendTwiceKeepingOpen(const QByteArray& frame) {
    if (!openIfClosed())
        return false;
    discardReceived();
    return transmitOnce(frame) && transmitOnce(frame);
}

void StationLink::finishTransmission() {
    discardReceived();
    m_port.close();
}

bool StationLink::Schaltbefehl(const Row& inOut) {
    QByteArray frame;
    QString why;
    if (!dccAccessoryFrame(inOut, usb(), &frame, &why)) {
        m_prompts->message(why, QString(), MessageIcon::Warning);
        return false;
    }
    return Rahmen_senden(frame);
}

bool StationLink::MM_Schaltbefehl(const Row& inOut) {
    QByteArray frame;
    QString why;
    if (!mmAccessoryFrame(inOut, &frame, &why)) {
        m_prompts->message(why, QString(), MessageIcon::Warning);
        return false;
    }
    // A power command or a DCC function frame may have closed the port the Märklin-Motorola
    // commands expect open: prepare it again rather than write into a closed port.
    if (!m_port.isOpen() && !prepareMarklin())
        return false;
    RuntimeError error;
    if (!m_port.write(frame, &error))
        return fail(error);
    m_clock->pause(kMarklinPauseMs);
    return writeMarklin(marklin::solenoidsOff(), 0);
}

bool StationLink::writeMarklin(const QByteArray& frame, int pause) {
    if (!m_port.isOpen() && !prepareMarklin())
        return false;
    RuntimeError error;
    if (!m_port.write(frame, &error))
        return fail(error);
    if (pause > 0)
        m_clock->pause(pause);
    m_port.clearBuffers();
    return true;
}

bool StationLink::decoderByte(int Decodernr, quint8* address) {
    if (Decodernr < 0 || Decodernr > 255) {
        return fail({errors::kOverflow,
                     QStringLiteral("Überlauf: die Decodernummer %1 liegt nicht zwischen 0 und 255")
                         .arg(Decodernr)});
    }
    *address = static_cast<quint8>(Decodernr);
    return true;
}

bool StationLink::locoAddress(int Decodernr) {
    if (xpressnet::isLocoAddress(Decodernr))
        return true;
    return fail({errors::kOverflow,
                 QStringLiteral("Überlauf: die Decodernummer %1 liegt nicht zwischen %2 und %3")
                     .arg(Decodernr)
                     .arg(xpressnet::kFirstLocoAddress)
                     .arg(xpressnet::kLastLocoAddress)});
}

bool StationLink::sendSpeedFrame(const LocoCommand& loco, bool emergencyStop) {
    if (!Schnittstelle_einrichten())
        return false;
    const std::optional<xpressnet::SpeedSteps> steps = xpressnet::speedStepsOf(loco.Fahrstufe);
    if (!steps)
        return false;  // an unknown step count has no speed code
    if (!locoAddress(loco.Decodernr))
        return false;
    quint8 speed = 0;
    if (emergencyStop) {
        speed = xpressnet::emergencyStopByte(loco.direction2);
    } else if (*steps == xpressnet::SpeedSteps::Steps128) {
        // The slider's 128 positions spread over the 126 steps of the 128-step form.
        speed = xpressnet::speedByte128(loco.direction2, speedStep(loco.Stufe, 126));
    } else {
        const int stepCount = static_cast<int>(*steps);
        speed = xpressnet::speedByte(loco.direction2,
                                     speedCode(stepCount, speedStep(loco.Stufe, stepCount)));
    }
    const QByteArray frame =
        xpressnet::withUsbPrefix(xpressnet::locomotiveSpeed(*steps, loco.Decodernr, speed), usb());
    if (!sendTwiceKeepingOpen(frame))
        return false;
    finishTransmission();
    return true;
}

bool StationLink::Fahrbefehl(const LocoCommand& loco) {
    return sendSpeedFrame(loco, false);
}

bool StationLink::emergencyStopCommand(const LocoCommand& loco) {
    return sendSpeedFrame(loco, true);
}

bool StationLink::Funktionsbefehl(const FunctionCommand& function) {
    if (!Schnittstelle_einrichten())
        return false;
    if (!xpressnet::speedStepsOf(function.Fahrstufe))
        return false;
    if (!locoAddress(function.Decodernr))
        return false;
    const xpressnet::FunctionGroup group = xpressnet::functionGroupOf(function.FNr);
    const QByteArray frame = xpressnet::withUsbPrefix(
        xpressnet::locomotiveFunctions(
            group, function.Decodernr,
            xpressnet::functionBits(group, function.Lichtanaus, function.keys)),
        usb());
    if (!sendTwiceKeepingOpen(frame))
        return false;
    finishTransmission();
    return true;
}

bool StationLink::emergencyStop(const LocoCommand& loco) {
    if (!Schnittstelle_einrichten() || !locoAddress(loco.Decodernr))
        return false;
    if (!sendTwiceKeepingOpen(
            xpressnet::withUsbPrefix(xpressnet::emergencyStopLocomotive(loco.Decodernr), usb())))
        return false;
    finishTransmission();
    return true;
}

bool StationLink::MM_Fahrbefehl(const LocoCommand& loco) {
    quint8 address = 0;
    if (!decoderByte(loco.Decodernr, &address))
        return false;
    return writeMarklin(
        marklin::locomotiveSpeed(marklin::motorolaStep(loco.Stufe), loco.light, address),
        kMarklinPauseMs);
}

bool StationLink::MM_Funktionsbefehl(const FunctionCommand& function) {
    if (function.FNr < 0 || function.FNr > 3)
        return false;  // the interface knows f1 to f4 only
    quint8 address = 0;
    if (!decoderByte(function.Decodernr, &address))
        return false;
    const bool keys[4] = {function.keys[0], function.keys[1], function.keys[2], function.keys[3]};
    return writeMarklin(marklin::locomotiveFunctions(keys, address), kMarklinPauseMs);
}

bool StationLink::MM_Richtungswechsel(const LocoCommand& loco) {
    quint8 address = 0;
    if (!decoderByte(loco.Decodernr, &address))
        return false;
    return writeMarklin(marklin::directionChange(loco.light, address), kMarklinPauseMs);
}

bool prepareFeedbackPort(SerialPort& xmComm5, const InterfaceSettings& settings,
                         RuntimeError* error) {
    const int number = portNumberOf(settings.comfeld2);
    if (number == 0) {
        if (error)
            *error = invalidSetting(QStringLiteral("keine serielle Schnittstelle"));
        return false;
    }
    xmComm5.setPortNumber(number);
    xmComm5.setSettings(StationLink::kFeedbackSettings);
    return xmComm5.isOpen() || xmComm5.open(error);
}

}  // namespace korvat
