#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "driving/phonelayout.h"
#include "driving/withrottleprotocol.h"

class QTcpServer;
class QTcpSocket;

namespace korvat {

class Clock;
class SettingsStore;
class SlotDriving;
class TrainKeyPanel;

// Phone throttles over the network: a WiThrottle server that offers the trains of the train
// key panel. Everything a phone does goes through SlotDriving, so it reaches the layout, the
// panel and the throttle window exactly as the window's own controls do; whatever changes on
// the panel is told to every phone holding that locomotive.
class WiThrottleServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 12090;
    // The heartbeat the server announces. A client that holds a train or asked for heartbeats
    // and stays silent longer than this has its trains stopped at once; it keeps them and its
    // connection for two more beats, so a phone that was only away for a moment carries on.
    static constexpr int kHeartbeatSeconds = 10;
    static constexpr int kBeatsBeforeClosing = 3;
    // A client that does not read its replies must not fill this program's memory.
    static constexpr qint64 kMaxUnsentBytes = 64 * 1024;
    static constexpr int kMaxClients = 32;
    // The horn: held while the button is held, as phones expect from other servers.
    static constexpr int kDefaultMomentaryFunction = 2;

    static inline const QString kTooManyClients =
        QStringLiteral("HMZu viele Handys: der Server nimmt höchstens 32 gleichzeitig an");
    static inline const QString kPowerNotAllowed =
        QStringLiteral("HMDie Fahrspannung darf vom Handy aus nicht geschaltet werden");
    static inline const QString kElementsNotAllowed = QStringLiteral(
        "HMWeichen, Signale und Gleise dürfen vom Handy aus nicht geschaltet werden");
    static inline const QString kRoutesNotAllowed =
        QStringLiteral("HMFahrstraßen dürfen vom Handy aus nicht gestellt werden");

    // The track power as phones see and switch it. `state` is nullopt while it is unknown;
    // `switchTo` runs the program's own command for "Alles ein" or "Alles aus".
    struct TrackPower {
        std::function<std::optional<bool>()> state;
        std::function<void(bool on)> switchTo;
        std::function<bool()> phonesMaySwitch;
    };

    // `layout` is what phones see of the elements and routes, and the way they switch them.
    WiThrottleServer(TrainKeyPanel& panel, SlotDriving& driving, PhoneLayout& layout, Clock& clock,
                     SettingsStore& settings, QObject* parent = nullptr);
    ~WiThrottleServer() override;

    void setTrackPower(TrackPower power) { m_power = std::move(power); }
    // Tells every phone the track power as it stands now.
    void trackPowerChanged();
    // Something on the diagram changed: once the current event is handled, every phone hears
    // the elements and routes whose state changed (or the whole lists, when they changed).
    void layoutChanged();

    // Listens on `port` (0: any free port) of `address`, by default every address of this
    // computer. False when the port cannot be opened.
    bool start(quint16 port, const QHostAddress& address = QHostAddress(QHostAddress::Any));
    void stop();
    bool isListening() const;
    quint16 port() const;
    QHostAddress address() const;
    int clientCount() const { return int(m_clients.size()); }

    // Stops the trains of silent clients and drops those silent for too long; a timer calls it
    // every second.
    void checkHeartbeats();

    // The functions phones hold only while the button is held, per decoder number; kept per
    // user and set from the phone.
    QSet<int> momentaryFunctions(int decoder) const;

private:
    struct Client;
    struct Held;

    void accept();
    void refuse(QTcpSocket* socket);
    void readFrom(Client& client);
    void handle(Client& client, const WiThrottleCommand& command);
    void acquire(Client& client, const WiThrottleCommand& command);
    void act(Client& client, const WiThrottleCommand& command);
    void function(Client& client, const Held& target, const WiThrottleCommand& command);
    void setMomentary(int slot, int number, bool momentary);
    void answerQuery(Client& client, const Held& target, const QString& query);
    void switchPower(Client& client, bool on);
    void switchElement(Client& client, const WiThrottleCommand& command);
    void setRoute(Client& client, const WiThrottleCommand& command);
    // What a request did, told to the phone that made it; the state of the entry goes back to
    // it when nothing changed, so its button shows the layout again.
    void tellOutcome(Client& client, const PhoneLayout::Outcome& outcome, const QString& refused,
                     const QString& stateLine);
    // Sends every phone what changed on the layout since it last heard.
    void refreshLayout();
    void sendLayoutLists(Client& client);
    // Forgets the client; `close` aborts its connection, else the caller closes it.
    void drop(QTcpSocket* socket, bool stopTrains, bool close = true);
    void send(Client& client, const QString& line);
    void sendState(Client& client, QChar throttle, const QString& key, int slot, bool all);
    void tellPanelChange();
    std::optional<int> slotNamed(const QString& name) const;
    int decoderOf(int slot) const;
    int phoneFunctionCount() const;
    bool functionOn(int slot, int number) const;
    void setFunctionOn(int slot, int number, bool on);
    QString roster() const;
    QString powerLine() const;

    TrainKeyPanel& m_panel;
    SlotDriving& m_driving;
    PhoneLayout& m_layout;
    Clock& m_clock;
    SettingsStore& m_settings;
    TrackPower m_power;
    QTcpServer* m_server = nullptr;
    QTimer m_heartbeatTimer;
    QHash<QTcpSocket*, std::shared_ptr<Client>> m_clients;
    // What every phone last heard of the elements and routes.
    QList<PhoneLayout::Entry> m_shownElements;
    QList<PhoneLayout::Entry> m_shownRoutes;
    bool m_refreshQueued = false;
};

}  // namespace korvat
