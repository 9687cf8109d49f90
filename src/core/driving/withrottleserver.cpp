#include "driving/withrottleserver.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <array>

#include "base/clock.h"
#include "driving/slotdriving.h"
#include "trains/trainkeypanel.h"

namespace korvat {

namespace {

const QString kSeparator = QStringLiteral("<;>");
constexpr int kPhoneFunctions = 13;  // F0 (the light) and F1..F12

// The phone's speed 0..126 and the throttle's slider 0..128, rounded to the nearest.
int sliderOfPhone(int phone) {
    return (phone * 128 + 63) / 126;
}
int phoneOfSlider(int slider) {
    return (slider * 126 + 64) / 128;
}

// The protocol's speed-step code: 1 = 128, 2 = 28, 4 = 27, 8 = 14 steps.
int stepCode(const QString& Fahrstufen) {
    const int steps = Fahrstufen.trimmed().toInt();
    switch (steps) {
        case 14:
            return 8;
        case 27:
            return 4;
        case 28:
            return 2;
        default:
            return 1;
    }
}

// What a phone last heard of a locomotive, so a panel change is told only once.
struct Shown {
    int phoneSpeed = -1;
    bool forward = true;
    std::array<bool, kPhoneFunctions> functions{};
};

}  // namespace

struct WiThrottleServer::Client {
    QTcpSocket* socket = nullptr;
    WiThrottleParser parser;
    bool heartbeat = false;
    qint64 lastHeardMs = 0;
    // Per multi throttle id, the locomotives it holds: key "S3" -> slot and what it shows.
    struct Held {
        QChar throttle;
        QString key;
        int slot = 0;
        Shown shown;
    };
    QList<Held> held;
};

WiThrottleServer::WiThrottleServer(TrainKeyPanel& panel, SlotDriving& driving, Clock& clock,
                                   QObject* parent)
    : QObject(parent), m_panel(panel), m_driving(driving), m_clock(clock) {
    m_heartbeatTimer.setInterval(1000);
    connect(&m_heartbeatTimer, &QTimer::timeout, this, &WiThrottleServer::checkHeartbeats);
    connect(&m_panel, &TrainKeyPanel::changed, this, &WiThrottleServer::tellPanelChange);
}

WiThrottleServer::~WiThrottleServer() {
    stop();
}

bool WiThrottleServer::start(quint16 port) {
    stop();
    m_server = new QTcpServer(this);
    if (!m_server->listen(QHostAddress::Any, port)) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QTcpServer::newConnection, this, &WiThrottleServer::accept);
    m_heartbeatTimer.start();
    return true;
}

void WiThrottleServer::stop() {
    m_heartbeatTimer.stop();
    const QList<QTcpSocket*> sockets = m_clients.keys();
    for (QTcpSocket* socket : sockets) drop(socket, true);
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
}

bool WiThrottleServer::isListening() const {
    return m_server && m_server->isListening();
}

quint16 WiThrottleServer::port() const {
    return m_server ? m_server->serverPort() : 0;
}

QString WiThrottleServer::roster() const {
    QStringList entries;
    for (int slot = 1; slot <= kTrainKeySlots; ++slot) {
        const TrainKeySlot& key = m_panel.slot(slot);
        bool ok = false;
        const int decoder = m_panel.Decoder.value(slot - 1).trimmed().toInt(&ok);
        if (key.caption.isEmpty() || !ok)
            continue;
        const QString address = wiThrottleAddress(decoder);
        // The protocol's separators inside a name would split the entry.
        QString name = key.caption;
        name.remove(QLatin1Char('{'))
            .remove(QLatin1Char('}'))
            .remove(QLatin1Char('['))
            .remove(QLatin1Char(']'))
            .remove(QLatin1Char('|'));
        entries << QStringLiteral("%1}|{%2}|{%3").arg(name).arg(decoder).arg(address.at(0));
    }
    QString line = QStringLiteral("RL%1").arg(entries.size());
    for (const QString& entry : entries) line += QStringLiteral("]\\[") + entry;
    return line;
}

void WiThrottleServer::accept() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto client = std::make_shared<Client>();
        client->socket = socket;
        client->lastHeardMs = m_clock.monotonicMs();
        m_clients.insert(socket, client);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (const auto reader = m_clients.value(socket))
                readFrom(*reader);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket, true); });
        send(*client, QStringLiteral("VN2.0"));
        send(*client, roster());
        send(*client, QStringLiteral("*%1").arg(kHeartbeatSeconds));
    }
}

void WiThrottleServer::send(Client& client, const QString& line) {
    client.socket->write(line.toUtf8() + '\n');
}

void WiThrottleServer::readFrom(Client& client) {
    const std::shared_ptr<Client> keep = m_clients.value(client.socket);
    const QList<WiThrottleCommand> commands = client.parser.feed(client.socket->readAll());
    client.lastHeardMs = m_clock.monotonicMs();
    for (const WiThrottleCommand& command : commands) {
        handle(client, command);
        if (!m_clients.contains(keep->socket))
            return;
    }
    if (client.parser.overflowed())
        drop(client.socket, true);
}

void WiThrottleServer::handle(Client& client, const WiThrottleCommand& command) {
    switch (command.kind) {
        case WiThrottleCommand::Name:
            send(client, QStringLiteral("*%1").arg(kHeartbeatSeconds));
            break;
        case WiThrottleCommand::HeartbeatOn:
            client.heartbeat = true;
            break;
        case WiThrottleCommand::HeartbeatOff:
            client.heartbeat = false;
            break;
        case WiThrottleCommand::Quit:
            drop(client.socket, true);
            break;
        case WiThrottleCommand::Acquire:
            acquire(client, command);
            break;
        case WiThrottleCommand::Release:
        case WiThrottleCommand::Speed:
        case WiThrottleCommand::Direction:
        case WiThrottleCommand::Function:
        case WiThrottleCommand::EmergencyStop:
            act(client, command);
            break;
        case WiThrottleCommand::HardwareId:
        case WiThrottleCommand::Heartbeat:
        case WiThrottleCommand::Ignored:
        case WiThrottleCommand::Invalid:
            break;
    }
}

void WiThrottleServer::acquire(Client& client, const WiThrottleCommand& command) {
    const std::optional<int> decoder = decoderOfWiThrottleAddress(command.key);
    const std::optional<int> slot = decoder ? m_driving.slotOfDecoder(*decoder) : std::nullopt;
    if (!slot || wiThrottleAddress(*decoder) != command.key) {
        send(client, QStringLiteral("HMLok %1 ist nicht auf der Zugtastenleiste").arg(command.key));
        return;
    }
    for (const Client::Held& held : client.held) {
        if (held.throttle == command.throttle && held.key == command.key)
            return;
    }
    client.held.append({command.throttle, command.key, *slot, {}});
    const QString prefix = QStringLiteral("M%1").arg(command.throttle);
    send(client, prefix + QLatin1Char('+') + command.key + kSeparator);
    QString labels =
        prefix + QStringLiteral("L") + command.key + kSeparator + QStringLiteral("]\\[Licht");
    for (int k = 1; k < kPhoneFunctions; ++k) labels += QStringLiteral("]\\[F%1").arg(k);
    send(client, labels);
    sendState(client, command.throttle, command.key, *slot, true);
    send(client, prefix + QLatin1Char('A') + command.key + kSeparator +
                     QStringLiteral("s%1").arg(stepCode(m_panel.Fahrstufen.value(*slot - 1))));
}

// Tells the phone what changed of the locomotive since it last heard (everything when `all`).
void WiThrottleServer::sendState(Client& client, QChar throttle, const QString& key, int slot,
                                 bool all) {
    for (Client::Held& held : client.held) {
        if (held.throttle != throttle || held.key != key)
            continue;
        const QString prefix = QStringLiteral("M%1A%2").arg(throttle).arg(key) + kSeparator;
        Shown now;
        now.phoneSpeed = phoneOfSlider(m_driving.speed(slot));
        now.forward = !m_driving.direction2(slot);
        now.functions[0] = m_driving.light(slot);
        for (int k = 1; k < kPhoneFunctions; ++k)
            now.functions[k] = m_driving.function(slot, k - 1);
        for (int k = 0; k < kPhoneFunctions; ++k) {
            if (all || now.functions[k] != held.shown.functions[k])
                send(client, prefix + QStringLiteral("F%1%2").arg(now.functions[k] ? 1 : 0).arg(k));
        }
        if (all || now.phoneSpeed != held.shown.phoneSpeed)
            send(client, prefix + QStringLiteral("V%1").arg(now.phoneSpeed));
        if (all || now.forward != held.shown.forward)
            send(client, prefix + QStringLiteral("R%1").arg(now.forward ? 1 : 0));
        held.shown = now;
    }
}

void WiThrottleServer::act(Client& client, const WiThrottleCommand& command) {
    // The locomotives of the command: one key, or all the throttle holds for "*".
    QList<Client::Held> targets;
    for (const Client::Held& held : client.held) {
        if (held.throttle == command.throttle &&
            (command.key == QLatin1String("*") || held.key == command.key))
            targets.append(held);
    }
    for (const Client::Held& target : targets) {
        const int slot = target.slot;
        switch (command.kind) {
            case WiThrottleCommand::Release:
                client.held.removeIf([&](const Client::Held& held) {
                    return held.throttle == target.throttle && held.key == target.key;
                });
                send(client,
                     QStringLiteral("M%1-%2").arg(target.throttle).arg(target.key) + kSeparator);
                break;
            case WiThrottleCommand::Speed:
                m_driving.setSpeed(slot, sliderOfPhone(command.value));
                break;
            case WiThrottleCommand::EmergencyStop:
                m_driving.setSpeed(slot, 0);
                break;
            case WiThrottleCommand::Direction:
                m_driving.setDirection(slot, command.value == 0);
                break;
            case WiThrottleCommand::Function:
                // Phones send press and release; a press toggles the function, as on the window.
                if (!command.pressed || command.value >= kPhoneFunctions)
                    break;
                if (command.value == 0)
                    m_driving.setLight(slot, !m_driving.light(slot));
                else
                    m_driving.setFunction(slot, command.value - 1,
                                          !m_driving.function(slot, command.value - 1));
                break;
            default:
                break;
        }
    }
    // The panel's change signal told every phone already; this covers commands that changed
    // nothing, so the phone still learns the locomotive's real state.
    for (const Client::Held& target : targets)
        sendState(client, target.throttle, target.key, target.slot, false);
}

void WiThrottleServer::tellPanelChange() {
    for (const auto& client : std::as_const(m_clients)) {
        const QList<Client::Held> held = client->held;
        for (const Client::Held& h : held) sendState(*client, h.throttle, h.key, h.slot, false);
    }
}

void WiThrottleServer::drop(QTcpSocket* socket, bool stopTrains) {
    const std::shared_ptr<Client> client = m_clients.take(socket);
    if (!client)
        return;
    // A phone that leaves must not leave its trains running with nobody at the controls.
    if (stopTrains) {
        for (const Client::Held& held : std::as_const(client->held))
            m_driving.setSpeed(held.slot, 0);
    }
    client->held.clear();
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void WiThrottleServer::checkHeartbeats() {
    const qint64 now = m_clock.monotonicMs();
    const QList<QTcpSocket*> sockets = m_clients.keys();
    for (QTcpSocket* socket : sockets) {
        const auto client = m_clients.value(socket);
        if (client && client->heartbeat && now - client->lastHeardMs > kHeartbeatSeconds * 1000)
            drop(socket, true);
    }
}

}  // namespace korvat
