#include "station/layoutpower.h"

#include "base/appstate.h"
#include "base/modes.h"
#include "base/userprompts.h"
#include "station/marklinframes.h"
#include "station/serialport.h"
#include "station/stationlink.h"
#include "station/xpressnetframes.h"

namespace korvat {

namespace {
const QString kAllesein = QStringLiteral("mnuSteuernAllesein");
const QString kAllesaus = QStringLiteral("mnuSteuernAllesaus");
}  // namespace

const QStringList& LayoutPower::operatingModes() {
    static const QStringList items = modeItemsLeftByPower();
    return items;
}

LayoutPower::LayoutPower(StationLink& link, QObject* parent) : QObject(parent), m_link(link) {}

bool LayoutPower::layoutShown() const {
    return m_link.state().layoutLoaded() && m_link.state().diagramVisible;
}

void LayoutPower::setPowerMarks(bool on) {
    m_link.state().marks.setChecked(kAllesein, on);
    m_link.state().marks.setChecked(kAllesaus, !on);
    m_Ausfeld = on ? QStringLiteral("an") : QStringLiteral("aus");
}

// Go or Stop for the whole layout: the XpressNet broadcast in the DCC formats, the interface's
// own byte for Märklin-Motorola, nothing for an unknown format letter.
bool LayoutPower::sendPower(bool on) {
    if (m_link.isDcc()) {
        const QByteArray frame = on ? xpressnet::resumeOperations() : xpressnet::stopOperations();
        return m_link.sendTwiceKeepingOpen(xpressnet::withUsbPrefix(frame, m_link.usb()));
    }
    if (m_link.state().interface.Formatfeld != QLatin1String("M"))
        return true;
    if (!m_link.prepareMarklin())
        return false;
    RuntimeError error;
    if (!m_link.port().write(on ? marklin::go() : marklin::stop(), &error)) {
        m_link.reportPortError(error);
        return false;
    }
    return true;
}

bool LayoutPower::allesEin() {
    if (!layoutShown())
        return false;
    setPowerMarks(true);
    if (!sendPower(true))
        return false;
    m_link.prompts().message(kPowerOnMessage);
    m_link.finishTransmission();
    return true;
}

bool LayoutPower::allesAus() {
    if (!layoutShown())
        return false;
    setPowerMarks(false);
    if (!sendPower(false))
        return false;
    m_link.prompts().message(kPowerOffMessage, QString(), MessageIcon::Critical);
    m_link.finishTransmission();
    leaveOperatingModes();
    return true;
}

bool LayoutPower::stopMarklinLocomotives(const QList<int>& decoders, int pauseMs) {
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

bool LayoutPower::haltAllerZüge(const QList<int>& panelDecoders) {
    if (!layoutShown())
        return false;
    if (m_link.isDcc()) {
        if (!m_link.sendTwiceKeepingOpen(
                xpressnet::withUsbPrefix(xpressnet::stopAllLocomotives(), m_link.usb())))
            return false;
    } else if (m_link.state().interface.Formatfeld == QLatin1String("M")) {
        if (!m_link.prepareMarklin() ||
            !stopMarklinLocomotives(panelDecoders, StationLink::kMarklinPauseMs))
            return false;
    }
    m_link.prompts().message(kAllStoppedMessage, QString(), MessageIcon::Critical);
    m_link.finishTransmission();
    leaveOperatingModes();
    return true;
}

bool LayoutPower::throttleStop(const QList<int>& panelDecoders) {
    if (!layoutShown())
        return false;
    const bool marklinFormat = m_link.state().interface.Formatfeld == QLatin1String("M");
    // The Märklin-Motorola stop bytes need the Märklin line settings; a DCC preparation here
    // would leave them at the DCC rate and handshake.
    if (marklinFormat ? !m_link.prepareMarklin() : !m_link.Schnittstelle_einrichten())
        return false;
    if (m_link.isDcc()) {
        const QByteArray frame =
            xpressnet::withUsbPrefix(xpressnet::stopAllLocomotives(), m_link.usb());
        for (qsizetype train = 0; train < panelDecoders.size(); ++train) {
            if (!m_link.sendTwiceKeepingOpen(frame))
                return false;
        }
    } else if (marklinFormat && !stopMarklinLocomotives(panelDecoders, kThrottleStopPauseMs)) {
        return false;
    }
    m_link.prompts().message(kAllStoppedMessage, QString(), MessageIcon::Critical);
    m_link.finishTransmission();
    return true;
}

void LayoutPower::leaveOperatingModes() {
    for (const QString& item : operatingModes()) m_link.state().marks.setChecked(item, false);
    Q_EMIT operatingModesLeft();
}

}  // namespace korvat
