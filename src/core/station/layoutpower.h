#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace korvat {

class StationLink;

// The commands that act on the whole layout at once: track power on and off, all locomotives
// stop (menu and toolbar) and the throttle's STOP. They need an open layout with the diagram
// shown and otherwise do nothing. The check marks and Ausfeld take the requested state before
// anything is sent, so they hold even while the command station is offline.
class LayoutPower : public QObject {
    Q_OBJECT
public:
    static inline const QString kPowerOnMessage = QStringLiteral("Es ist alles an");
    static inline const QString kPowerOffMessage =
        QStringLiteral("Die Not - Aus Funktion ist aktiv!");
    static inline const QString kAllStoppedMessage =
        QStringLiteral("Alle Loks wurden ausgeschaltet!");
    static constexpr int kThrottleStopPauseMs = 500;

    // The operating modes an emergency leaves, by menu objectName.
    static const QStringList& operatingModes();

    explicit LayoutPower(StationLink& link, QObject* parent = nullptr);

    // "an" or "aus": the last power state asked for.
    QString Ausfeld() const { return m_Ausfeld; }

    // Each returns true when the command ran to its end, false when it did nothing (no layout)
    // or was abandoned after a port failure that has been reported.
    bool allesEin();
    bool allesAus();
    // panelDecoders: the decoder numbers of the trains on the train key panel, in slot order.
    bool haltAllerZüge(const QList<int>& panelDecoders);
    bool throttleStop(const QList<int>& panelDecoders);

Q_SIGNALS:
    // Emitted after an emergency: the palette, route-setting window, train key panel and
    // throttle close.
    void operatingModesLeft();

private:
    bool layoutShown() const;
    void setPowerMarks(bool on);
    bool sendPower(bool on);
    bool stopMarklinLocomotives(const QList<int>& decoders, int pauseMs);
    void leaveOperatingModes();

    StationLink& m_link;
    QString m_Ausfeld = QStringLiteral("an");
};

}  // namespace korvat
