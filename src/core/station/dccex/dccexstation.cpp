#include "station/dccex/dccexstation.h"

#include "base/clock.h"
#include "base/interfacesettings.h"
#include "base/userprompts.h"
#include "layoutfile/row.h"
#include "station/accessorypasses.h"
#include "station/dccex/accessoryline.h"
#include "station/porterrors.h"
#include "station/serialport.h"
#include "station/speedcodes.h"
#include "station/stationlink.h"
#include "station/xpressnetframes.h"

namespace korvat::dccex {

namespace {

int portNumberOf(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok && number >= 1 && number <= 99 ? number : 0;
}

// The step count a throttle's Fahrstufe names; 0 for none.
int stepCount(const QString& Fahrstufe) {
    for (const int steps : {14, 27, 28, 128}) {
        if (Fahrstufe == QString::number(steps))
            return steps;
    }
    return 0;
}

}  // namespace

bool DccExStation::connect() {
    SerialPort& port = m_link.port();
    const int number = portNumberOf(m_link.settings().comfeld);
    if (number == 0) {
        reportFailure(
            {errors::kInvalidPropertyValue,
             QStringLiteral("Ungültiger Eigenschaftswert: keine serielle Schnittstelle")});
        return false;
    }
    if (port.isOpen() && port.settings() == kLineSettings && port.portNumber() == number)
        return true;
    // Another protocol's line, or another port: this one starts afresh.
    if (port.isOpen())
        port.close();
    port.setSettings(kLineSettings);
    port.setPortNumber(number);
    port.setHandshaking(0);
    RuntimeError error;
    if (!port.open(&error)) {
        reportFailure(error.isSet() ? error
                                    : portUnusable(number, QStringLiteral("nicht zu öffnen")));
        return false;
    }
    m_reader = LineReader();
    if (!awaitVersion()) {
        // A port that opened but says nothing is no command station: the user works offline.
        if (port.isOpen())
            reportFailure(
                portUnusable(number, QStringLiteral("keine Antwort der DCC-EX-Zentrale auf <s>")));
        return false;
    }
    return true;
}

bool DccExStation::awaitVersion() {
    SerialPort& port = m_link.port();
    Clock& clock = m_link.clock();
    const qint64 started = clock.monotonicMs();
    qint64 lastAsked = started - kStatusRepeatMs;
    for (;;) {
        const qint64 now = clock.monotonicMs();
        if (now - lastAsked >= kStatusRepeatMs) {
            RuntimeError error;
            if (!port.write(status(), &error)) {
                reportFailure(error);
                return false;
            }
            lastAsked = now;
        }
        if (takeReplies())
            return true;
        if (now - started >= kHandshakeMs)
            return false;
        clock.pause(kPollMs);
    }
}

bool DccExStation::takeReplies() {
    bool greeted = false;
    for (const QByteArray& message : m_reader.feed(m_link.port().readAll())) {
        const Reply reply = parseReply(message);
        if (reply.kind == Reply::Kind::Version)
            greeted = true;
        else if (reply.kind == Reply::Kind::Power && reply.track != QLatin1String("PROG"))
            m_trackPower = reply.powerOn;
    }
    return greeted;
}

bool DccExStation::send(const QByteArray& line) {
    if (!connect())
        return false;
    RuntimeError error;
    if (!m_link.port().write(line, &error)) {
        reportFailure(error);
        return false;
    }
    takeReplies();
    return true;
}

void DccExStation::endTransmission() {
    if (m_link.port().isOpen())
        takeReplies();
}

bool DccExStation::startOperating() {
    return send(dccex::powerOn());
}

bool DccExStation::powerOn() {
    return send(dccex::powerOn());
}

bool DccExStation::powerOff() {
    return send(dccex::powerOff());
}

bool DccExStation::stopAllLocomotives(const QList<int>&) {
    return send(emergencyStopAll());
}

bool DccExStation::throttleStop(const QList<int>& panelDecoders, int) {
    // As over XpressNet: the stop of every locomotive, once per train on the panel.
    for (qsizetype train = 0; train < panelDecoders.size(); ++train) {
        if (!send(emergencyStopAll()))
            return false;
    }
    return true;
}

bool DccExStation::sendAccessory(const Row& inOut, bool* refused) {
    QByteArray line;
    QString why;
    if (!accessoryLine(inOut, &line, &why)) {
        m_link.prompts().message(why, QString(), MessageIcon::Warning);
        *refused = true;
        return false;
    }
    if (!connect())
        return false;
    // Warte paces the accessory commands, as it paces the XpressNet frames.
    m_link.clock().pause(m_link.pauseMs());
    return send(line);
}

Delivery DccExStation::switchAccessory(const Row& inOut) {
    bool refused = false;
    if (sendAccessory(inOut, &refused))
        return Delivery::Sent;
    return refused ? Delivery::Refused : Delivery::Unreachable;
}

bool DccExStation::switchRows(const QList<Row>& rows, RowBatch how) {
    if (!connect())
        return false;
    for (const Row& row : rowsInSendOrder(rows, how)) {
        bool refused = false;
        if (!sendAccessory(row, &refused) && !refused)
            return false;
    }
    return true;
}

bool DccExStation::cab(int Decodernr) {
    if (Decodernr >= 1 && Decodernr <= kLastLocoAddress)
        return true;
    m_link.reportPortError(
        {errors::kOverflow, QStringLiteral("Überlauf: die Decodernummer %1 liegt nicht zwischen "
                                           "1 und %2")
                                .arg(Decodernr)
                                .arg(kLastLocoAddress)});
    return false;
}

bool DccExStation::locomotiveSpeed(const LocoCommand& loco) {
    const int steps = stepCount(loco.Fahrstufe);
    if (steps == 0 || !cab(loco.Decodernr))
        return false;
    // The slider's 128 positions spread over the decoder's steps as over XpressNet.
    const int step = speedStep(loco.Stufe, steps == 128 ? kHighestSpeed : steps);
    return send(throttle(loco.Decodernr, throttleSpeed(steps, step), loco.direction2));
}

bool DccExStation::emergencyStop(const LocoCommand& loco) {
    return cab(loco.Decodernr) && send(throttle(loco.Decodernr, -1, loco.direction2));
}

bool DccExStation::locomotiveFunctions(const FunctionCommand& function) {
    if (function.FNr < 0 || function.FNr > 11 || !cab(function.Decodernr))
        return false;
    return send(dccex::function(function.Decodernr, function.FNr + 1, function.keys[function.FNr]));
}

bool DccExStation::locomotiveLight(const LocoCommand&, const FunctionCommand& function) {
    return cab(function.Decodernr) &&
           send(dccex::function(function.Decodernr, 0, function.Lichtanaus));
}

bool DccExStation::addressFormDiffersFromXpressNet(int decoder) {
    return decoder > xpressnet::kLastShortLocoAddress && decoder < kFirstLongLocoAddress;
}

}  // namespace korvat::dccex
