#include "station/commandstation.h"

#include "base/appstate.h"
#include "base/clock.h"
#include "base/userprompts.h"
#include "layoutfile/row.h"
#include "station/accessoryencoding.h"
#include "station/accessorypasses.h"
#include "station/contactcheck.h"
#include "station/dccex/dccexstation.h"
#include "station/marklinframes.h"
#include "station/porterrors.h"
#include "station/serialport.h"
#include "station/stationconfirmation.h"
#include "station/stationlink.h"
#include "station/xpressnetframes.h"
#include "station/z21/z21station.h"

namespace korvat {

// The contact module's port works where the command station's port does, with the settings the
// request was given and the clock of that thread, whose pauses let a stop go out meanwhile.
bool CommandStation::pollContactModule(quint32 waiting, ContactCheck* check, RuntimeError* error) {
    if (!m_xmComm5) {
        *error = portNotOpen();
        return false;
    }
    return checkContactModule(*m_xmComm5, m_link.clock(), m_link.settings(), waiting, check, error);
}

bool CommandStation::readyContactModule() {
    if (!m_xmComm5)
        return false;
    RuntimeError error;
    if (prepareFeedbackPort(*m_xmComm5, m_link.settings(), &error))
        return true;
    reportFailure(error);
    return false;
}

bool CommandStation::perform(Urgency, const std::function<bool(CommandStation&)>& work,
                             const std::function<void(bool)>& done) {
    const bool succeeded = work(*this);
    if (done)
        done(succeeded);
    return succeeded;
}

void CommandStation::reportFailure(const RuntimeError& error) {
    m_link.reportPortError(error);
}

void CommandStation::endTransmission() {
    if (m_link.port().isOpen())
        m_link.finishTransmission();
}

// XpressNet: every request is prepared from the layout's interface settings first, so the
// frames go out at the layout's port, speed and handshake whatever ran before.

bool XpressNetStation::broadcast(const QByteArray& frame) {
    return m_link.sendTwiceKeepingOpen(xpressnet::withUsbPrefix(frame, m_link.usb()));
}

bool XpressNetStation::confirmed(const QByteArray& frame, quint8 replyHeader, quint8 replyFirst,
                                 const QString& what) {
    if (!broadcast(frame))
        return false;
    QString refusal;
    RuntimeError error;
    switch (awaitReply(m_link.port(), m_link.clock(), {replyHeader, replyFirst}, kConfirmLimitMs,
                       &refusal, &error)) {
        case Confirmation::Confirmed:
            return true;
        case Confirmation::PortFailed:
            m_link.reportPortError(error);
            return false;
        case Confirmation::Refused:
            m_link.prompts().message(
                QStringLiteral("Die Zentrale hat %1 abgelehnt: %2").arg(what, refusal), QString(),
                MessageIcon::Warning);
            return true;
        case Confirmation::Silent:
            break;
    }
    // The frames are out; the user must know that the layout may not have stopped.
    m_link.prompts().message(
        QStringLiteral("Die Zentrale hat %1 nicht innerhalb von %2 ms bestätigt!")
            .arg(what)
            .arg(kConfirmLimitMs),
        QString(), MessageIcon::Warning);
    return true;
}

bool XpressNetStation::makeReady() {
    return m_link.Schnittstelle_einrichten();
}

bool XpressNetStation::startOperating() {
    return m_link.connectAtStart();
}

// The station answers these with a broadcast to every device: track power off (61 00), normal
// operation (61 01), every locomotive stopped (81 00).

bool XpressNetStation::powerOn() {
    return m_link.Schnittstelle_einrichten() &&
           confirmed(xpressnet::resumeOperations(), 0x61, 0x01,
                     QStringLiteral("das Einschalten der Gleisspannung"));
}

bool XpressNetStation::powerOff() {
    return m_link.Schnittstelle_einrichten() &&
           confirmed(xpressnet::stopOperations(), 0x61, 0x00,
                     QStringLiteral("das Ausschalten der Gleisspannung (Notaus)"));
}

bool XpressNetStation::stopAllLocomotives(const QList<int>&) {
    return m_link.Schnittstelle_einrichten() &&
           confirmed(xpressnet::stopAllLocomotives(), 0x81, 0x00,
                     QStringLiteral("den Halt aller Züge (Nothalt)"));
}

bool XpressNetStation::throttleStop(const QList<int>& panelDecoders, int) {
    if (!m_link.Schnittstelle_einrichten())
        return false;
    // The broadcast stops every locomotive; it goes out once per train on the panel, and the
    // station's answer to the last one is awaited.
    for (qsizetype train = 0; train + 1 < panelDecoders.size(); ++train) {
        if (!broadcast(xpressnet::stopAllLocomotives()))
            return false;
    }
    return panelDecoders.isEmpty() || confirmed(xpressnet::stopAllLocomotives(), 0x81, 0x00,
                                                QStringLiteral("den Halt aller Züge"));
}

Delivery XpressNetStation::switchAccessory(const Row& inOut) {
    const int failuresBefore = m_link.portFailures();
    if (m_link.Schnittstelle_einrichten() && m_link.Schaltbefehl(inOut))
        return Delivery::Sent;
    return m_link.portFailures() != failuresBefore ? Delivery::Unreachable : Delivery::Refused;
}

bool XpressNetStation::switchRows(const QList<Row>& rows, RowBatch how) {
    if (!m_link.Schnittstelle_einrichten())
        return false;
    if (how == RowBatch::SignalsToStop)
        return stopRows(rows);
    for (const Row& row : rowsInSendOrder(rows, how)) {
        const int failuresBefore = m_link.portFailures();
        if (!m_link.Schaltbefehl(row) && m_link.portFailures() > failuresBefore)
            return false;
    }
    return true;
}

// The frame twice as a single command sends it, but the port stays open for the next row.
bool XpressNetStation::stopRows(const QList<Row>& rows) {
    for (const Row& row : rows) {
        QByteArray frame;
        QString why;
        if (!dccAccessoryFrame(row, m_link.usb(), &frame, &why)) {
            m_link.prompts().message(why, QString(), MessageIcon::Warning);
            continue;
        }
        if (!m_link.sendTwiceKeepingOpen(frame))
            return false;
        m_link.discardReceived();
    }
    return true;
}

bool XpressNetStation::stopLocomotive(const LocoCommand& loco) {
    return m_link.emergencyStop(loco);
}

bool XpressNetStation::locomotiveSpeed(const LocoCommand& loco) {
    return m_link.Fahrbefehl(loco);
}

bool XpressNetStation::locomotiveEmergencyStop(const LocoCommand& loco) {
    return m_link.emergencyStopCommand(loco);
}

bool XpressNetStation::longLocoAddress(int decoder) {
    return decoder > xpressnet::kLastShortLocoAddress;
}

bool XpressNetStation::locomotiveDirection(const LocoCommand& loco) {
    return m_link.Fahrbefehl(loco);  // the direction is a bit of the speed byte
}

bool XpressNetStation::locomotiveFunctions(const FunctionCommand& function) {
    return m_link.Funktionsbefehl(function);
}

bool XpressNetStation::locomotiveLight(const LocoCommand&, const FunctionCommand& function) {
    return m_link.Funktionsbefehl(function);  // the light is function 0 of group 1
}

// Märklin-Motorola: the port is prepared for 2400, N, 8, 2 and stays open between commands.

bool MotorolaStation::power(const QByteArray& byte) {
    if (!m_link.prepareMarklin())
        return false;
    RuntimeError error;
    if (!m_link.port().write(byte, &error)) {
        m_link.reportPortError(error);
        return false;
    }
    return true;
}

bool MotorolaStation::makeReady() {
    return m_link.prepareMarklin();
}

bool MotorolaStation::startOperating() {
    return m_link.connectAtStart();
}

bool MotorolaStation::powerOn() {
    return power(marklin::go());
}

bool MotorolaStation::powerOff() {
    return power(marklin::stop());
}

bool MotorolaStation::stopEach(const QList<int>& decoders, int pauseMs) {
    for (const int decoder : decoders) {
        if (decoder < 0 || decoder > 255) {
            m_link.reportPortError(
                {errors::kOverflow,
                 QStringLiteral("Überlauf: die Decodernummer %1 liegt nicht zwischen 0 und 255")
                     .arg(decoder)});
            return false;
        }
        if (!m_link.writeMarklin(marklin::locomotiveStop(static_cast<quint8>(decoder)), pauseMs))
            return false;
    }
    return true;
}

bool MotorolaStation::stopAllLocomotives(const QList<int>& panelDecoders) {
    // The interface has no stop for all: without trains on the panel nothing would stop, and
    // the user must not be told that every locomotive did.
    if (panelDecoders.isEmpty()) {
        m_link.prompts().message(
            QStringLiteral("Im Märklin-Motorola-Format hält jeder Zug einzeln an, und auf dem "
                           "Zugtastenfeld steht kein Zug: es wurde kein Haltbefehl gesendet!"),
            QString(), MessageIcon::Warning);
        return false;
    }
    return m_link.prepareMarklin() && stopEach(panelDecoders, StationLink::kMarklinPauseMs);
}

bool MotorolaStation::throttleStop(const QList<int>& panelDecoders, int pauseMs) {
    // The stop bytes need the Märklin line settings; a DCC preparation would leave the port at
    // the DCC rate and handshake.
    return m_link.prepareMarklin() && stopEach(panelDecoders, pauseMs);
}

Delivery MotorolaStation::switchAccessory(const Row& inOut) {
    const int failuresBefore = m_link.portFailures();
    if (m_link.MM_Schaltbefehl(inOut))
        return Delivery::Sent;
    return m_link.portFailures() != failuresBefore ? Delivery::Unreachable : Delivery::Refused;
}

bool MotorolaStation::switchRows(const QList<Row>& rows, RowBatch how) {
    if (!m_link.prepareMarklin())
        return false;
    if (how == RowBatch::SignalsToStop)
        return stopRows(rows);
    // One pass in the caller's order: the interface takes one solenoid at a time anyway.
    for (const Row& row : rows) {
        const int failuresBefore = m_link.portFailures();
        if (m_link.MM_Schaltbefehl(row)) {
            // The interface needs a rest after the solenoids are off before the next command.
            m_link.clock().pause(StationLink::kMarklinPauseMs);
            m_link.port().clearBuffers();
        } else if (m_link.portFailures() > failuresBefore) {
            return false;
        }
    }
    return true;
}

// The solenoid always gets the command byte 34, whatever position the row names, and the
// interface gets a second pause after switching the solenoids off.
bool MotorolaStation::stopRows(const QList<Row>& rows) {
    for (Row row : rows) {
        row.set(u"DecAusgStellung", QStringLiteral("1"));
        QByteArray frame;
        QString why;
        if (!mmAccessoryFrame(row, &frame, &why)) {
            m_link.prompts().message(why, QString(), MessageIcon::Warning);
            continue;
        }
        if (!m_link.writeMarklin(frame, StationLink::kMarklinPauseMs) ||
            !m_link.writeMarklin(marklin::solenoidsOff(), StationLink::kMarklinPauseMs))
            return false;
    }
    return true;
}

bool MotorolaStation::stopLocomotive(const LocoCommand& loco) {
    return stopEach({loco.Decodernr}, StationLink::kMarklinPauseMs);
}

bool MotorolaStation::locomotiveSpeed(const LocoCommand& loco) {
    return m_link.MM_Fahrbefehl(loco);
}

bool MotorolaStation::locomotiveEmergencyStop(const LocoCommand& loco) {
    // The interface has no emergency speed step: its stop command for one locomotive.
    return m_link.prepareMarklin() && stopEach({loco.Decodernr}, StationLink::kMarklinPauseMs);
}

bool MotorolaStation::locomotiveDirection(const LocoCommand& loco) {
    return m_link.MM_Richtungswechsel(loco);
}

bool MotorolaStation::locomotiveFunctions(const FunctionCommand& function) {
    return m_link.MM_Funktionsbefehl(function);
}

bool MotorolaStation::locomotiveLight(const LocoCommand& loco, const FunctionCommand&) {
    // The interface has no light command of its own: the light is a bit of the speed command.
    return m_link.MM_Fahrbefehl(loco);
}

QString UnknownFormatStation::refusal(const QString& Formatfeld) {
    return QStringLiteral(
               "Die Digitalnorm \"%1\" ist unbekannt: es wurde nichts an die Zentrale "
               "gesendet. Bitte die Digitalnorm unter \"Serielle Schnittstelle und "
               "Digitalnorm auswählen\" festlegen!")
        .arg(Formatfeld);
}

bool UnknownFormatStation::longLocoAddress(int decoder) {
    // Nothing is sent in an unknown format; phones still need one naming rule.
    return decoder > xpressnet::kLastShortLocoAddress;
}

bool UnknownFormatStation::refuse() {
    m_link.prompts().message(refusal(m_link.settings().Formatfeld), QString(),
                             MessageIcon::Warning);
    return false;
}

LayoutCommandStation::LayoutCommandStation(StationLink& link, SerialPort* xmComm5)
    : CommandStation(link, xmComm5),
      m_xpressNet(link, xmComm5),
      m_motorola(link, xmComm5),
      m_z21(std::make_unique<z21::Z21Station>(link, xmComm5)),
      m_unknown(link, xmComm5),
      m_dccEx(std::make_unique<dccex::DccExStation>(link, xmComm5)) {}

LayoutCommandStation::~LayoutCommandStation() = default;

CommandStation& LayoutCommandStation::protocolFor(const InterfaceSettings& settings) {
    const QString& format = settings.Formatfeld;
    if (format == QLatin1String("D") || format == QLatin1String("R"))
        return m_xpressNet;
    if (format == QLatin1String("M"))
        return m_motorola;
    if (format == QLatin1String("Z"))
        return *m_z21;
    if (format == QLatin1String("X"))
        return *m_dccEx;
    return m_unknown;
}

CommandStation& LayoutCommandStation::current() {
    return protocolFor(m_link.settings());
}

}  // namespace korvat
