#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace korvat {

class AppState;
class CommandStation;
class StationLink;
class UserPrompts;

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
    // Added to the messages of the commands that close the train key panel and the throttle.
    static inline const QString kPanelClosedLine = QStringLiteral(
        "Loktastenfeld und Fahrregler sind geschlossen; Ansicht > Loktastenfeld holt sie zurück.");
    static constexpr int kThrottleStopPauseMs = 500;

    // The operating modes an emergency leaves, by menu objectName.
    static const QStringList& operatingModes();

    // Sends through the command station of the layout's format.
    explicit LayoutPower(StationLink& link, QObject* parent = nullptr);
    LayoutPower(StationLink& link, CommandStation& station, QObject* parent = nullptr);
    ~LayoutPower() override;

    // "an" or "aus": the last power state asked for.
    QString Ausfeld() const { return m_Ausfeld; }

    // Each returns true when the command ran to its end, false when it did nothing (no layout)
    // or was abandoned after a port failure or a refusal that has been reported. Where the
    // command station works on a thread of its own, true means handed over: the message
    // follows once the frames are out. The stops go before anything still waiting. A new layout
    // that is not saved yet counts as open: an emergency must reach the layout all the same.
    bool allesEin();
    bool allesAus();
    // panelDecoders: the decoder numbers of the trains on the train key panel, in slot order.
    bool haltAllerZüge(const QList<int>& panelDecoders);
    bool throttleStop(const QList<int>& panelDecoders);

Q_SIGNALS:
    // Emitted after an emergency: the palette, route-setting window, train key panel and
    // throttle close.
    void operatingModesLeft();
    // Ausfeld changed: whoever shows the track power shows the new state.
    void powerStateChanged();

private:
    static std::function<bool(CommandStation&)> sendAndClose(bool (CommandStation::*command)());
    bool layoutShown() const;
    void setPowerMarks(bool on);
    void leaveOperatingModes();

    AppState& m_state;
    UserPrompts& m_prompts;
    std::unique_ptr<CommandStation> m_ownStation;
    CommandStation& m_station;
    QString m_Ausfeld = QStringLiteral("an");
};

}  // namespace korvat
