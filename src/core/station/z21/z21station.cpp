#include "station/z21/z21station.h"

#include <QThread>
#include <optional>

#include "base/appstate.h"
#include "base/clock.h"
#include "base/userprompts.h"
#include "layoutfile/row.h"
#include "station/accessoryencoding.h"
#include "station/accessorypasses.h"
#include "station/linesettings.h"
#include "station/porterrors.h"
#include "station/serialport.h"
#include "station/speedcodes.h"
#include "station/stationlink.h"
#include "station/xpressnetframes.h"
#include "station/z21/z21messages.h"

namespace korvat::z21 {

namespace {

// The speed byte XpressNet would send for the throttle's state: the station passes it on as is.
quint8 speedByteOf(const LocoCommand& loco, xpressnet::SpeedSteps steps, bool emergencyStop) {
    if (emergencyStop)
        return xpressnet::emergencyStopByte(loco.direction2);
    if (steps == xpressnet::SpeedSteps::Steps128)
        return xpressnet::speedByte128(loco.direction2, speedStep(loco.Stufe, 126));
    const int stepCount = static_cast<int>(steps);
    return xpressnet::speedByte(loco.direction2,
                                speedCode(stepCount, speedStep(loco.Stufe, stepCount)));
}

// The silence after which the station has forgotten the program; the keep-alive answers well
// before it, so silence this long means the station is gone.
constexpr int kSilenceMs = kClientTimeoutMs / 2;

}  // namespace

bool Z21Station::connect() {
    SerialPort& port = m_link.port();
    bool ok = false;
    const int number = m_link.settings().comfeld.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > 99) {
        m_link.reportPortError(
            {errors::kInvalidPropertyValue,
             QStringLiteral("Ungültiger Eigenschaftswert: keine Schnittstelle")});
        return false;
    }
    if (port.isOpen() && m_loggedOn && port.settings() == kZ21LineSettings &&
        port.portNumber() == number) {
        takeReceived();
        if (m_lastHeard.isValid() && m_lastHeard.elapsed() < kSilenceMs)
            return true;
    }
    // Whatever else had the port (another format, another number) lets go of it first.
    if (port.isOpen())
        port.close();
    m_loggedOn = false;
    port.setSettings(kZ21LineSettings);
    port.setPortNumber(number);
    port.setHandshaking(0);
    RuntimeError error;
    if (!port.open(&error)) {
        m_link.reportPortError(error.isSet() ? error : portUnusable(number, QStringLiteral("Z21")));
        return false;
    }
    return logOn();
}

bool Z21Station::logOn() {
    m_pending.clear();
    if (!send(getSerialNumber()))
        return false;
    if (!awaitReply(header::SerialNumber))
        return lost(QStringLiteral("keine Antwort auf die Anmeldung"));
    if (!send(setBroadcastFlags(broadcast::DrivingAndSwitching | broadcast::RBusFeedback |
                                broadcast::SystemState)) ||
        !send(getSystemState()))
        return false;
    if (!awaitReply(header::SystemStateDataChanged))
        return lost(QStringLiteral("kein Systemzustand"));
    m_loggedOn = true;
    return true;
}

bool Z21Station::lost(const QString& why) {
    m_loggedOn = false;
    m_link.reportPortError(portUnusable(m_link.port().portNumber(), why));
    return false;
}

bool Z21Station::send(const QByteArray& datagram) {
    RuntimeError error;
    if (m_link.port().write(datagram, &error))
        return true;
    m_loggedOn = false;
    m_link.reportPortError(error);
    return false;
}

void Z21Station::takeReceived() {
    const QByteArray received = m_link.port().readAll();
    if (received.isEmpty())
        return;
    m_lastHeard.start();
    m_pending += received;
    const QList<Dataset> datasets = splitDatasets(m_pending, &m_pending);
    for (const Dataset& dataset : datasets) take(dataset);
    // A datagram holds whole datasets: what is left cannot be finished by the next one.
    m_pending.clear();
}

void Z21Station::take(const Dataset& dataset) {
    if (const std::optional<SystemStateReport> state = systemStateOf(dataset))
        m_rcn213 = state->rcn213();
}

bool Z21Station::awaitReply(quint16 header) {
    // The station answers within milliseconds on a LAN; the deadline only decides that it is
    // not there. Real time: no pause of the program's clock stands for the network.
    QElapsedTimer waiting;
    waiting.start();
    for (;;) {
        const QByteArray received = m_link.port().readAll();
        if (!received.isEmpty()) {
            m_lastHeard.start();
            for (const Dataset& dataset : splitDatasets(received)) {
                take(dataset);
                if (dataset.header == header)
                    return true;
            }
        }
        if (!m_link.port().isOpen() || waiting.elapsed() >= kReplyTimeoutMs)
            return false;
        QThread::msleep(1);
    }
}

void Z21Station::endTransmission() {
    if (m_link.port().isOpen())
        takeReceived();
}

bool Z21Station::startOperating() {
    return powerOn();
}

bool Z21Station::powerOn() {
    return connect() && send(trackPowerOn());
}

bool Z21Station::powerOff() {
    return connect() && send(trackPowerOff());
}

bool Z21Station::stopAllLocomotives(const QList<int>&) {
    return connect() && send(z21::stopAllLocomotives());
}

bool Z21Station::throttleStop(const QList<int>& panelDecoders, int) {
    if (!connect())
        return false;
    // As over XpressNet: the stop for all goes out once per train on the panel.
    for (qsizetype train = 0; train < panelDecoders.size(); ++train) {
        if (!send(z21::stopAllLocomotives()))
            return false;
    }
    return true;
}

Delivery Z21Station::turnout(const Row& inOut) {
    // The row must name an output XpressNet could switch: the same checks and the same words.
    QByteArray xpressNetFrame;
    QString why;
    if (!dccAccessoryFrame(inOut, false, &xpressNetFrame, &why)) {
        m_link.prompts().message(why, QString(), MessageIcon::Warning);
        return Delivery::Refused;
    }
    const int decoder = inOut.integer(u"DecoderNr");
    const int pair = inOut.integer(u"DecoderAusgang");
    const int output = inOut.text(u"DecAusgStellung") == QLatin1String("1") ? 1 : 0;
    const std::optional<int> address = turnoutAddress(decoder, pair, m_rcn213);
    if (!address) {
        m_link.prompts().message(
            QStringLiteral("Die Zentrale zählt die Weichenadressen nach RCN-213: der Decoder 0 "
                           "(Ausgang %1) ist dort nicht erreichbar. Bitte die IN/OUT Definition "
                           "berichtigen oder die Zentrale auf die Roco-Zählung umstellen!")
                .arg(inOut.integer(u"Ausgang")),
            QString(), MessageIcon::Warning);
        return Delivery::Refused;
    }
    m_link.clock().pause(m_link.pauseMs());
    if (!send(setTurnout(*address, output, true)))
        return Delivery::Unreachable;
    m_link.clock().pause(kSwitchPulseMs);
    if (!send(setTurnout(*address, output, false)))
        return Delivery::Unreachable;
    return Delivery::Sent;
}

Delivery Z21Station::switchAccessory(const Row& inOut) {
    if (!connect())
        return Delivery::Unreachable;
    return turnout(inOut);
}

bool Z21Station::switchRows(const QList<Row>& rows, RowBatch how) {
    if (!connect())
        return false;
    for (const Row& row : rowsInSendOrder(rows, how)) {
        if (turnout(row) == Delivery::Unreachable)
            return false;
    }
    return true;
}

bool Z21Station::locoAddress(int decoder) {
    if (isLocoAddress(decoder))
        return true;
    m_link.reportPortError(
        {errors::kOverflow,
         QStringLiteral("Überlauf: die Decodernummer %1 liegt nicht zwischen %2 und %3")
             .arg(decoder)
             .arg(xpressnet::kFirstLocoAddress)
             .arg(xpressnet::kLastLocoAddress)});
    return false;
}

bool Z21Station::speed(const LocoCommand& loco, bool emergencyStop) {
    const std::optional<xpressnet::SpeedSteps> steps = xpressnet::speedStepsOf(loco.Fahrstufe);
    if (!steps)
        return false;  // an unknown step count has no speed code
    if (!locoAddress(loco.Decodernr) || !connect())
        return false;
    return send(locoDrive(*steps, loco.Decodernr, speedByteOf(loco, *steps, emergencyStop)));
}

bool Z21Station::function(int decoder, int number, bool on) {
    if (number < 0 || number > kLastFunction)
        return false;
    if (!locoAddress(decoder) || !connect())
        return false;
    return send(locoFunction(decoder, number, on));
}

bool Z21Station::stopLocomotive(const LocoCommand& loco) {
    return speed(loco, true);
}

bool Z21Station::locomotiveSpeed(const LocoCommand& loco) {
    return speed(loco, false);
}

bool Z21Station::locomotiveEmergencyStop(const LocoCommand& loco) {
    return speed(loco, true);
}

bool Z21Station::longLocoAddress(int decoder) {
    return decoder > kLastShortLocoAddress;
}

bool Z21Station::addressFormDiffersFromXpressNet(int decoder) {
    return decoder > xpressnet::kLastShortLocoAddress && decoder <= kLastShortLocoAddress;
}

bool Z21Station::locomotiveDirection(const LocoCommand& loco) {
    return speed(loco, false);  // the direction is a bit of the speed byte
}

bool Z21Station::locomotiveFunctions(const FunctionCommand& function) {
    if (function.FNr < 0 || function.FNr >= 12)
        return false;
    return this->function(function.Decodernr, function.FNr + 1, function.keys[function.FNr]);
}

bool Z21Station::locomotiveLight(const LocoCommand&, const FunctionCommand& function) {
    return this->function(function.Decodernr, 0, function.Lichtanaus);
}

}  // namespace korvat::z21
