#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>
#include <memory>

#include "driving/withrottleprotocol.h"

class QTcpServer;
class QTcpSocket;

namespace korvat {

class Clock;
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
    // The heartbeat the server announces; a client that asked for heartbeats and stays silent
    // longer than this loses its locomotives (stopped first).
    static constexpr int kHeartbeatSeconds = 10;

    WiThrottleServer(TrainKeyPanel& panel, SlotDriving& driving, Clock& clock,
                     QObject* parent = nullptr);
    ~WiThrottleServer() override;

    // Listens on `port` (0: any free port). False when the port cannot be opened.
    bool start(quint16 port);
    void stop();
    bool isListening() const;
    quint16 port() const;
    int clientCount() const { return int(m_clients.size()); }

    // Stops and drops the clients whose heartbeat is overdue; a timer calls it every second.
    void checkHeartbeats();

private:
    struct Client;

    void accept();
    void readFrom(Client& client);
    void handle(Client& client, const WiThrottleCommand& command);
    void acquire(Client& client, const WiThrottleCommand& command);
    void act(Client& client, const WiThrottleCommand& command);
    void drop(QTcpSocket* socket, bool stopTrains);
    void send(Client& client, const QString& line);
    void sendState(Client& client, QChar throttle, const QString& key, int slot, bool all);
    void tellPanelChange();
    QString roster() const;

    TrainKeyPanel& m_panel;
    SlotDriving& m_driving;
    Clock& m_clock;
    QTcpServer* m_server = nullptr;
    QTimer m_heartbeatTimer;
    QHash<QTcpSocket*, std::shared_ptr<Client>> m_clients;
};

}  // namespace korvat
