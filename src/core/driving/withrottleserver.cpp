/*
 * Serves phone throttles over TCP. Each accepted connection, up to kMaxClients, is greeted with
 * the version, titles, roster, power state, layout lists and heartbeat interval. Its bytes then go
 * through its own parser, and each command becomes a call on the driving, the power hooks or the
 * layout. Each client's Held entries record which locomotives it drives and what it last heard of
 * them, so a panel change or a command sends only the differences. m_shownElements and
 * m_shownRoutes cache what the phones last heard of the layout. A one-second timer stops and later
 * drops silent phones, and drop always takes a client out of m_clients before anything else so
 * later calls find nothing.
 */
#include "driving/withrottleserver.h"

#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <array>

#include "base/clock.h"
#include "base/settingsstore.h"
#include "driving/slotdriving.h"
#include "driving/withrottleoptionsform.h"
#include "trains/trainkeypanel.h"

namespace korvat {

namespace {

const QString kSeparator = QStringLiteral("<;>");
const QString kSettingsSection = QStringLiteral("WiThrottle");
// Sizes Shown::functions and bounds the function numbers read from the settings and taken from the
// momentary command.
constexpr int kProtocolFunctions = 29;  // F0 to F28

// The phone's speed 0..126 and the throttle's slider 0..128, rounded to the nearest.
int sliderOfPhone(int phone) {
    // Integer rounding: phone 63 gives (8064 + 63) / 126 = 64, phone 126 gives 16191 / 126 = 128,
    // and phone 0 gives 0.
    return (phone * 128 + 63) / 126;
}
int phoneOfSlider(int slider) {
    // Slider 64 gives (8064 + 64) / 128 = 63 and slider 128 gives 16192 / 128 = 126, so phone 63
    // survives the round trip through slider 64.
    return (slider * 126 + 64) / 128;
}

// The protocol's speed-step code: 1 = 128, 2 = 28, 4 = 27, 8 = 14 steps.
int stepCode(const QString& Fahrstufen) {
    // Text that is not a number reads as 0 and, like any count other than 14, 27 or 28, falls to
    // code 1.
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

// The protocol's separators inside a name would split the roster entry.
QString rosterName(QString name) {
    // These characters build the list separators "]\[" and "}|{", so they are cut out of user
    // names wherever the server writes a list or compares a roster name.
    name.remove(QLatin1Char('{'))
        .remove(QLatin1Char('}'))
        .remove(QLatin1Char('['))
        .remove(QLatin1Char(']'))
        .remove(QLatin1Char('|'));
    return name;
}

// The key holds the decoder number, not the slot, so the momentary choice follows the locomotive
// to whatever slot it sits in.
QString momentaryKey(int decoder) {
    return QStringLiteral("Momentary%1").arg(decoder);
}

// The protocol's states: an element's position 1 is "closed", position 2 "thrown"; the
// positions 3 and 4 of a slip switch have no word of their own there.
int elementState(int position) {
    // The returned numbers are the ones paired with the words in kElementTitles: 1 gives 2, 2
    // gives 4, 3 or 4 gives 8, and anything else gives 1.
    switch (position) {
        case 1:
            return 2;
        case 2:
            return 4;
        case 3:
        case 4:
            return 8;
        default:
            return 1;
    }
}

// Any nonzero value gives 2 and zero gives 4, the two numbers of kRouteTitles.
int routeState(int set) {
    return set ? 2 : 4;
}

// An announced list: the titles and then one entry per element or route. An empty layout is an
// empty list, not a missing one.
QString layoutList(const QString& head, const QList<PhoneLayout::Entry>& entries,
                   int (*state)(int)) {
    // Example: head "PTL" with one entry of system name "W1", user name "A|B" and state 1 gives
    // "PTL]\[W1}|{AB}|{2"; only the user name is cleaned.
    QString line = head;
    for (const PhoneLayout::Entry& entry : entries)
        line += QStringLiteral("]\\[%1}|{%2}|{%3")
                    .arg(entry.systemName, rosterName(entry.userName))
                    .arg(state(entry.state));
    return line;
}

// Compares names and order, never states; refreshLayout relies on a true result to pair entries by
// index when it sends single state lines.
bool sameNames(const QList<PhoneLayout::Entry>& a, const QList<PhoneLayout::Entry>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).systemName != b.at(i).systemName || a.at(i).userName != b.at(i).userName)
            return false;
    }
    return true;
}

// The pointer points into the given list, so callers copy what they need before anything refreshes
// that list.
const PhoneLayout::Entry* entryNamed(const QList<PhoneLayout::Entry>& entries,
                                     const QString& systemName) {
    for (const PhoneLayout::Entry& entry : entries) {
        if (entry.systemName == systemName)
            return &entry;
    }
    return nullptr;
}

// A message of the program as one line for the phone.
QString messageLine(QString text) {
    // A line break would end the protocol line early, and the phone would read the rest as a
    // separate command.
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return QStringLiteral("HM") + text;
}

// Each state word is paired with the number elementState produces; kRouteTitles does the same for
// routeState.
const QString kElementTitles = QStringLiteral(
    "PTT]\\[Elemente}|{Element]\\[Stellung 1}|{2]\\[Stellung 2}|{4]\\[unbekannt}|{1]\\["
    "Stellung 3 oder 4}|{8");
const QString kRouteTitles =
    QStringLiteral("PRT]\\[Fahrstraßen}|{Fahrstraße]\\[eingestellt}|{2]\\[nicht eingestellt}|{4");

// What a phone last heard of a locomotive, so a panel change is told only once.
struct Shown {
    // -1 matches no speed phoneOfSlider gives for a slider of 0..128, so a Shown left at its
    // defaults differs from any real speed.
    int phoneSpeed = -1;
    bool forward = true;
    std::array<bool, kProtocolFunctions> functions{};
};

}  // namespace

// One locomotive a client drives, found by throttle id and key; several entries, even of several
// clients, may name the same slot.
struct WiThrottleServer::Held {
    QChar throttle;
    QString key;  // as the phone wrote it: its answers must carry the same
    // The panel slot, counted from 1; decoderOf and the Fahrstufen lookup subtract one.
    int slot = 0;
    Shown shown;
};

// One connection, owned by the shared pointer in m_clients under its socket.
struct WiThrottleServer::Client {
    QTcpSocket* socket = nullptr;
    WiThrottleParser parser;
    // Set by "*+"; checkHeartbeats watches a client only while this is set or it holds a train.
    bool heartbeat = false;
    // Monotonic time of the last complete line, not of the last bytes.
    qint64 lastHeardMs = 0;
    // Keeps checkHeartbeats to one emergency stop per silence; readFrom clears it at the next
    // complete line.
    bool stoppedForSilence = false;
    // Set once the write backlog is too large; send writes nothing more and readFrom stops
    // handling commands.
    bool closing = false;
    // Makes the message about the command station's functions appear once per connection.
    bool toldOfMissingFunctions = false;
    QList<Held> held;
};

WiThrottleServer::WiThrottleServer(TrainKeyPanel& panel, SlotDriving& driving, PhoneLayout& layout,
                                   Clock& clock, SettingsStore& settings, QObject* parent)
    : QObject(parent),
      m_panel(panel),
      m_driving(driving),
      m_layout(layout),
      m_clock(clock),
      m_settings(settings) {
    // checkHeartbeats measures silence by the clock; the interval only bounds how late a silent
    // phone is noticed.
    m_heartbeatTimer.setInterval(1000);
    connect(&m_heartbeatTimer, &QTimer::timeout, this, &WiThrottleServer::checkHeartbeats);
    connect(&m_panel, &TrainKeyPanel::changed, this, &WiThrottleServer::tellPanelChange);
}

WiThrottleServer::~WiThrottleServer() {
    stop();
}

bool WiThrottleServer::start(quint16 port, const QHostAddress& address) {
    // Starting again first drops every client, with their trains set to speed 0, and deletes the
    // old listener.
    stop();
    m_server = new QTcpServer(this);
    // On failure m_server stays null, so isListening, port and address report nothing and the
    // timer does not run.
    if (!m_server->listen(address, port)) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QTcpServer::newConnection, this, &WiThrottleServer::accept);
    // Out of file handles or a connection reset before it was taken: the next phone must still
    // get in.
    connect(m_server, &QTcpServer::acceptError, this, [this] {
        if (m_server)
            m_server->resumeAccepting();
    });
    // The heartbeat check runs only while a listener exists; stop halts it again.
    m_heartbeatTimer.start();
    return true;
}

void WiThrottleServer::stop() {
    m_heartbeatTimer.stop();
    // The keys are copied because drop removes clients from m_clients during the loop.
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

QHostAddress WiThrottleServer::address() const {
    return m_server ? m_server->serverAddress() : QHostAddress();
}

int WiThrottleServer::decoderOf(int slot) const {
    // Slot 1 reads index 0; a missing or non-numeric entry gives decoder 0.
    return m_panel.Decoder.value(slot - 1).trimmed().toInt();
}

// Example: 8 function keys give 9 buttons, the light and F1 to F8; no keys still give 1, and 40
// keys are held at 29.
int WiThrottleServer::phoneFunctionCount() const {
    // The light and the function keys the command station switches; announcing more would
    // show buttons that reach no locomotive.
    return std::clamp(m_driving.functionKeyCount() + 1, 1, kProtocolFunctions);
}

bool WiThrottleServer::functionOn(int slot, int number) const {
    // Protocol number 0 is the light; number n from 1 up is the driving's function n - 1, so F1
    // reads function(slot, 0).
    return number == 0 ? m_driving.light(slot) : m_driving.function(slot, number - 1);
}

void WiThrottleServer::setFunctionOn(int slot, int number, bool on) {
    if (number == 0)
        m_driving.setLight(slot, on);
    else
        m_driving.setFunction(slot, number - 1, on);
}

// With nothing stored the decoder has kDefaultMomentaryFunction alone; any stored value replaces
// that default, even one that yields no numbers.
QSet<int> WiThrottleServer::momentaryFunctions(int decoder) const {
    const QVariant stored = m_settings.value(kSettingsSection, momentaryKey(decoder));
    if (!stored.isValid())
        return {kDefaultMomentaryFunction};
    QSet<int> numbers;
    const QStringList parts = stored.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        bool ok = false;
        // Parts that are not numbers or fall outside 0..28 are skipped.
        const int number = part.trimmed().toInt(&ok);
        if (ok && number >= 0 && number < kProtocolFunctions)
            numbers.insert(number);
    }
    return numbers;
}

void WiThrottleServer::setMomentary(int slot, int number, bool momentary) {
    const int decoder = decoderOf(slot);
    // Example: stored "2,5" and momentary off for 5 stores "2"; momentary on for 3 instead stores
    // "2,3,5", sorted.
    QSet<int> numbers = momentaryFunctions(decoder);
    if (momentary)
        numbers.insert(number);
    else
        numbers.remove(number);
    QList<int> sorted(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList parts;
    for (const int n : sorted) parts << QString::number(n);
    m_settings.setValue(kSettingsSection, momentaryKey(decoder), parts.join(QLatin1Char(',')));
    // Every phone holding the train shows the button the same way.
    for (const auto& client : std::as_const(m_clients)) {
        for (const Held& held : std::as_const(client->held)) {
            if (held.slot == slot)
                send(*client, QStringLiteral("M%1A%2").arg(held.throttle).arg(held.key) +
                                  kSeparator +
                                  QStringLiteral("m%1%2").arg(momentary ? 1 : 0).arg(number));
        }
    }
}

QString WiThrottleServer::roster() const {
    QStringList entries;
    // Slots without a caption or a numeric decoder are left out, and the count after "RL" counts
    // only the listed entries.
    for (int slot = 1; slot <= kTrainKeySlots; ++slot) {
        const TrainKeySlot& key = m_panel.slot(slot);
        bool ok = false;
        const int decoder = m_panel.Decoder.value(slot - 1).trimmed().toInt(&ok);
        if (key.caption.isEmpty() || !ok)
            continue;
        // The first letter of the address, "S" or "L", is the roster entry's address type.
        const QString address = wiThrottleAddress(decoder, m_driving.longAddress(decoder));
        entries << QStringLiteral("%1}|{%2}|{%3")
                       .arg(rosterName(key.caption))
                       .arg(decoder)
                       .arg(address.at(0));
    }
    // Example: two listed trains give "RL2" followed by two entries, each led by "]\[".
    QString line = QStringLiteral("RL%1").arg(entries.size());
    for (const QString& entry : entries) line += QStringLiteral("]\\[") + entry;
    return line;
}

QString WiThrottleServer::powerLine() const {
    // Without a state hook, or with an unknown state, the phone hears 2; otherwise 1 for on and 0
    // for off.
    const std::optional<bool> on = m_power.state ? m_power.state() : std::nullopt;
    return QStringLiteral("PPA%1").arg(on ? (*on ? 1 : 0) : 2);
}

void WiThrottleServer::trackPowerChanged() {
    const QString line = powerLine();
    for (const auto& client : std::as_const(m_clients)) send(*client, line);
}

void WiThrottleServer::accept() {
    // One newConnection signal may cover several waiting sockets, so the loop takes them all.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // A refused socket never enters m_clients and gets no greeting.
        if (m_clients.size() >= kMaxClients) {
            refuse(socket);
            continue;
        }
        // The phones already connected hear what changed first: every phone then has heard
        // the same lists.
        refreshLayout();
        auto client = std::make_shared<Client>();
        client->socket = socket;
        client->lastHeardMs = m_clock.monotonicMs();
        // A phone whose network vanished is found even while it holds no train.
        socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
        m_clients.insert(socket, client);
        // The lambdas capture the socket, not the client: after drop the lookup finds nothing and
        // no freed client is used.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (const auto reader = m_clients.value(socket))
                readFrom(*reader);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket, true); });
        // Greeting order: version, two title lines, roster, power, layout lists, then the
        // heartbeat interval.
        send(*client, QStringLiteral("VN2.0"));
        send(*client, QStringLiteral("HTKorvat4W"));
        send(*client, QStringLiteral("HtKorvat4W auf %1").arg(QSysInfo::machineHostName()));
        send(*client, roster());
        send(*client, powerLine());
        sendLayoutLists(*client);
        send(*client, QStringLiteral("*%1").arg(kHeartbeatSeconds));
    }
}

void WiThrottleServer::refuse(QTcpSocket* socket) {
    // The socket is not in m_clients; it deletes itself once the disconnect completes.
    socket->write(kTooManyClients.toUtf8() + '\n');
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
}

void WiThrottleServer::send(Client& client, const QString& line) {
    // A closing client gets nothing more, so a stalled phone's buffer stops growing.
    if (client.closing)
        return;
    client.socket->write(line.toUtf8() + '\n');
    // A backlog past kMaxUnsentBytes means the phone is not reading.
    if (client.socket->bytesToWrite() > kMaxUnsentBytes) {
        // Dropped from the event loop: the caller may be walking the client list.
        client.closing = true;
        QTcpSocket* socket = client.socket;
        QMetaObject::invokeMethod(
            this, [this, socket] { drop(socket, true); }, Qt::QueuedConnection);
    }
}

void WiThrottleServer::readFrom(Client& client) {
    // keep holds the Client alive while its commands run, since a command may drop it and
    // m_clients was its only other owner.
    const std::shared_ptr<Client> keep = m_clients.value(client.socket);
    // Partial lines stay inside the parser until their end arrives.
    const QList<WiThrottleCommand> commands = client.parser.feed(client.socket->readAll());
    // Only a whole line shows that the phone is still there.
    if (!commands.isEmpty()) {
        client.lastHeardMs = m_clock.monotonicMs();
        client.stoppedForSilence = false;
    }
    for (const WiThrottleCommand& command : commands) {
        // Checked before each command: the previous one may have quit, overflowed the send buffer
        // or dropped the client.
        if (client.closing || !m_clients.contains(keep->socket))
            return;
        handle(client, command);
    }
    // Commands before the overlong line were still handled; then the client is dropped and its
    // trains set to speed 0.
    if (client.parser.overflowed() && m_clients.contains(keep->socket))
        drop(client.socket, true);
}

void WiThrottleServer::handle(Client& client, const WiThrottleCommand& command) {
    switch (command.kind) {
        case WiThrottleCommand::HeartbeatOn:
            client.heartbeat = true;
            break;
        case WiThrottleCommand::HeartbeatOff:
            client.heartbeat = false;
            break;
        case WiThrottleCommand::Quit:
            // What the phone asked before it quit still reaches it.
            client.socket->disconnect(this);
            // With this object's connections cut, the socket only deletes itself after a graceful
            // disconnect, so lines already written still go out.
            connect(client.socket, &QTcpSocket::disconnected, client.socket, &QObject::deleteLater);
            client.socket->disconnectFromHost();
            // close is false: the client leaves m_clients and its trains stop, but the socket is
            // not aborted.
            drop(client.socket, true, false);
            break;
        case WiThrottleCommand::Acquire:
            acquire(client, command);
            break;
        case WiThrottleCommand::TrackPower:
            // Value 1 switches on; any other value switches off.
            switchPower(client, command.value == 1);
            break;
        case WiThrottleCommand::Turnout:
            switchElement(client, command);
            break;
        case WiThrottleCommand::Route:
            setRoute(client, command);
            break;
        case WiThrottleCommand::Release:
        case WiThrottleCommand::Speed:
        case WiThrottleCommand::Direction:
        case WiThrottleCommand::Function:
        case WiThrottleCommand::ForceFunction:
        case WiThrottleCommand::Momentary:
        case WiThrottleCommand::Query:
        case WiThrottleCommand::EmergencyStop:
            act(client, command);
            break;
        // These need no answer; a heartbeat line still counts, since readFrom notes every complete
        // line as heard.
        case WiThrottleCommand::Name:
        case WiThrottleCommand::HardwareId:
        case WiThrottleCommand::Heartbeat:
        case WiThrottleCommand::Ignored:
        case WiThrottleCommand::Invalid:
            break;
    }
}

std::optional<int> WiThrottleServer::slotNamed(const QString& name) const {
    // A slot matches only if its cleaned caption equals the name and the driving maps its decoder
    // back to this very slot.
    for (int slot = 1; slot <= kTrainKeySlots; ++slot) {
        const QString caption = m_panel.slot(slot).caption;
        if (!caption.isEmpty() && rosterName(caption) == name &&
            m_driving.slotOfDecoder(decoderOf(slot)) == slot)
            return slot;
    }
    return std::nullopt;
}

void WiThrottleServer::acquire(Client& client, const WiThrottleCommand& command) {
    // An acquire without roster name goes straight to the address.
    std::optional<int> slot = command.text.isEmpty() ? std::nullopt : slotNamed(command.text);
    if (!slot) {
        // "S" and "L" of the same number are the same locomotive: the phone's own address
        // entry may choose either.
        const std::optional<int> decoder = decoderOfWiThrottleAddress(command.key);
        // Example: key "L3" and key "S3" both give decoder 3 and so the same slot.
        slot = decoder ? m_driving.slotOfDecoder(*decoder) : std::nullopt;
    }
    if (!slot) {
        send(client, QStringLiteral("HMLok %1 ist nicht auf der Zugtastenleiste")
                         .arg(command.text.isEmpty() ? command.key : command.text));
        return;
    }
    // The same throttle and key held already: the repeat is ignored without an answer.
    for (const Held& held : std::as_const(client.held)) {
        if (held.throttle == command.throttle && held.key == command.key)
            return;
    }
    // The default Shown is overwritten below when sendState sends everything.
    client.held.append({command.throttle, command.key, *slot, {}});
    const QString prefix = QStringLiteral("M%1").arg(command.throttle);
    // Answer order: the acquire echo, the function labels, the full state, then the speed-step
    // code.
    send(client, prefix + QLatin1Char('+') + command.key + kSeparator);
    QString labels =
        prefix + QStringLiteral("L") + command.key + kSeparator + QStringLiteral("]\\[Licht");
    // Example: 9 functions give the labels Licht, F1 up to F8.
    for (int k = 1; k < phoneFunctionCount(); ++k) labels += QStringLiteral("]\\[F%1").arg(k);
    send(client, labels);
    sendState(client, command.throttle, command.key, *slot, true);
    // The slot's Fahrstufen entry is read at index slot - 1; text that is no step count gives code
    // 1.
    send(client, prefix + QLatin1Char('A') + command.key + kSeparator +
                     QStringLiteral("s%1").arg(stepCode(m_panel.Fahrstufen.value(*slot - 1))));
}

// Tells the phone what changed of the locomotive since it last heard (everything when `all`).
void WiThrottleServer::sendState(Client& client, QChar throttle, const QString& key, int slot,
                                 bool all) {
    const int functions = phoneFunctionCount();
    // acquire keeps throttle and key unique, so at most one entry matches.
    for (Held& held : client.held) {
        if (held.throttle != throttle || held.key != key)
            continue;
        const QString prefix = QStringLiteral("M%1A%2").arg(throttle).arg(key) + kSeparator;
        Shown now;
        now.phoneSpeed = phoneOfSlider(m_driving.speed(slot));
        // Direction 2 sets bit 7 of the DCC speed byte: the decoder's forward.
        now.forward = m_driving.direction2(slot);
        // Functions at or above the count stay false and are never compared or sent.
        for (int k = 0; k < functions; ++k) now.functions[k] = functionOn(slot, k);
        for (int k = 0; k < functions; ++k) {
            if (all || now.functions[k] != held.shown.functions[k])
                send(client, prefix + QStringLiteral("F%1%2").arg(now.functions[k] ? 1 : 0).arg(k));
        }
        if (all || now.phoneSpeed != held.shown.phoneSpeed)
            send(client, prefix + QStringLiteral("V%1").arg(now.phoneSpeed));
        if (all || now.forward != held.shown.forward)
            send(client, prefix + QStringLiteral("R%1").arg(now.forward ? 1 : 0));
        // Stored so the next call sends only what differs from this.
        held.shown = now;
    }
}

void WiThrottleServer::function(Client& client, const Held& target,
                                const WiThrottleCommand& command) {
    const int number = command.value;
    // Example: with 9 functions a press of F12 is answered "F012", function 12 off, and nothing is
    // switched.
    if (number >= phoneFunctionCount()) {
        // The button goes back to off on the phone: nothing reached the locomotive.
        send(client, QStringLiteral("M%1A%2").arg(target.throttle).arg(target.key) + kSeparator +
                         QStringLiteral("F0%1").arg(number));
        if (!client.toldOfMissingFunctions) {
            client.toldOfMissingFunctions = true;
            send(client, QStringLiteral("HMDie Zentrale schaltet nur Licht und F1 bis F%1")
                             .arg(phoneFunctionCount() - 1));
        }
        return;
    }
    const int slot = target.slot;
    // The forced command sets the state directly, ignoring whether the function is momentary.
    if (command.kind == WiThrottleCommand::ForceFunction) {
        setFunctionOn(slot, number, command.pressed);
        return;
    }
    // Phones send press and release of every button; the server decides what they mean.
    const bool momentary = momentaryFunctions(decoderOf(slot)).contains(number);
    // A momentary function is on while the button is down; a latching one toggles on the press and
    // ignores the release.
    if (momentary)
        setFunctionOn(slot, number, command.pressed);
    else if (command.pressed)
        setFunctionOn(slot, number, !functionOn(slot, number));
}

void WiThrottleServer::answerQuery(Client& client, const Held& target, const QString& query) {
    const QString prefix =
        QStringLiteral("M%1A%2").arg(target.throttle).arg(target.key) + kSeparator;
    const int slot = target.slot;
    // Query letters other than V, R, s and m get no answer.
    if (query == QLatin1String("V")) {
        send(client, prefix + QStringLiteral("V%1").arg(phoneOfSlider(m_driving.speed(slot))));
    } else if (query == QLatin1String("R")) {
        send(client, prefix + QStringLiteral("R%1").arg(m_driving.direction2(slot) ? 1 : 0));
    } else if (query == QLatin1String("s")) {
        send(client,
             prefix + QStringLiteral("s%1").arg(stepCode(m_panel.Fahrstufen.value(slot - 1))));
    } else if (query == QLatin1String("m")) {
        const QSet<int> momentary = momentaryFunctions(decoderOf(slot));
        // One line per announced function, whether momentary or not.
        for (int k = 0; k < phoneFunctionCount(); ++k)
            send(client,
                 prefix + QStringLiteral("m%1%2").arg(momentary.contains(k) ? 1 : 0).arg(k));
    }
}

void WiThrottleServer::act(Client& client, const WiThrottleCommand& command) {
    // The locomotives of the command: one key, or all the throttle holds for "*".
    QList<Held> targets;
    for (const Held& held : std::as_const(client.held)) {
        if (held.throttle == command.throttle &&
            (command.key == QLatin1String("*") || held.key == command.key))
            targets.append(held);
    }
    for (const Held& target : std::as_const(targets)) {
        const int slot = target.slot;
        switch (command.kind) {
            case WiThrottleCommand::Release:
                // Removes by throttle and key, so the same slot held under another key stays held.
                client.held.removeIf([&](const Held& held) {
                    return held.throttle == target.throttle && held.key == target.key;
                });
                send(client,
                     QStringLiteral("M%1-%2").arg(target.throttle).arg(target.key) + kSeparator);
                break;
            case WiThrottleCommand::Speed:
                // The phone's 0..126 becomes the slider's 0..128 first.
                m_driving.setSpeed(slot, sliderOfPhone(command.value));
                break;
            case WiThrottleCommand::EmergencyStop:
                m_driving.emergencyStop(slot);
                break;
            case WiThrottleCommand::Direction:
                // Any nonzero value passes true, zero passes false.
                m_driving.setDirection(slot, command.value != 0);
                break;
            case WiThrottleCommand::Function:
            case WiThrottleCommand::ForceFunction:
                function(client, target, command);
                break;
            case WiThrottleCommand::Momentary:
                // Numbers from 29 up are dropped without an answer.
                if (command.value < kProtocolFunctions)
                    setMomentary(slot, command.value, command.pressed);
                break;
            case WiThrottleCommand::Query:
                answerQuery(client, target, command.text);
                break;
            default:
                break;
        }
    }
    // The panel's change signal told every phone already; this covers commands that changed
    // nothing, so the phone still learns the locomotive's real state.
    for (const Held& target : std::as_const(targets))
        sendState(client, target.throttle, target.key, target.slot, false);
}

void WiThrottleServer::switchPower(Client& client, bool on) {
    // Refused without a switch hook, without a permission hook, or when permission is denied; the
    // power line that follows returns the phone's control to the real state.
    if (!m_power.switchTo || !m_power.phonesMaySwitch || !m_power.phonesMaySwitch()) {
        send(client, kPowerNotAllowed);
        send(client, powerLine());
        return;
    }
    m_power.switchTo(on);
}

void WiThrottleServer::sendLayoutLists(Client& client) {
    // The cached lists go out, not fresh ones, so this phone hears what the others last heard.
    send(client, kElementTitles);
    send(client, layoutList(QStringLiteral("PTL"), m_shownElements, elementState));
    send(client, kRouteTitles);
    send(client, layoutList(QStringLiteral("PRL"), m_shownRoutes, routeState));
}

void WiThrottleServer::layoutChanged() {
    // A route or a newly loaded diagram changes many cells at once: one look covers them all.
    if (m_refreshQueued || m_clients.isEmpty())
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(this, &WiThrottleServer::refreshLayout, Qt::QueuedConnection);
}

void WiThrottleServer::refreshLayout() {
    // Cleared first so a change during the refresh queues another one.
    m_refreshQueued = false;
    const QList<PhoneLayout::Entry> elements = m_layout.elements();
    const QList<PhoneLayout::Entry> routes = m_layout.routes();
    QStringList lines;
    // Changed names send the whole list; equal names send one state line per entry whose state
    // changed.
    if (!sameNames(elements, m_shownElements)) {
        lines << layoutList(QStringLiteral("PTL"), elements, elementState);
    } else {
        for (qsizetype i = 0; i < elements.size(); ++i) {
            if (elements.at(i).state != m_shownElements.at(i).state)
                lines << QStringLiteral("PTA%1%2")
                             .arg(elementState(elements.at(i).state))
                             .arg(elements.at(i).systemName);
        }
    }
    if (!sameNames(routes, m_shownRoutes)) {
        lines << layoutList(QStringLiteral("PRL"), routes, routeState);
    } else {
        for (qsizetype i = 0; i < routes.size(); ++i) {
            if (routes.at(i).state != m_shownRoutes.at(i).state)
                lines << QStringLiteral("PRA%1%2")
                             .arg(routeState(routes.at(i).state))
                             .arg(routes.at(i).systemName);
        }
    }
    // The cache is replaced even when nothing was sent, so the next comparison starts from now.
    m_shownElements = elements;
    m_shownRoutes = routes;
    for (const auto& client : std::as_const(m_clients)) {
        for (const QString& line : std::as_const(lines)) send(*client, line);
    }
}

void WiThrottleServer::tellOutcome(Client& client, const PhoneLayout::Outcome& outcome,
                                   const QString& refused, const QString& stateLine) {
    // Each message of the layout becomes one HM line for the asking phone.
    for (const QString& message : outcome.messages) send(client, messageLine(message));
    // On success the refresh tells every phone, the asking one included, the new state.
    if (outcome.done) {
        refreshLayout();
        return;
    }
    // The refusal text goes out only when the layout gave no reason, and the old state line
    // returns the phone's control.
    if (outcome.messages.isEmpty())
        send(client, refused);
    send(client, stateLine);
}

void WiThrottleServer::switchElement(Client& client, const WiThrottleCommand& command) {
    // Refreshing first makes the lookup and the toggle use the current state.
    refreshLayout();
    const PhoneLayout::Entry* element = entryNamed(m_shownElements, command.text);
    if (!element) {
        send(client, QStringLiteral("HMDas Element %1 gibt es nicht").arg(command.text));
        return;
    }
    // Name and state line are copied now, because the refresh in tellOutcome replaces
    // m_shownElements and leaves element dangling.
    const QString name = element->userName;
    const QString stateLine =
        QStringLiteral("PTA%1%2").arg(elementState(element->state)).arg(element->systemName);
    if (!WiThrottleOptionsForm::phonesSwitchElements(m_settings)) {
        send(client, kElementsNotAllowed);
        send(client, stateLine);
        return;
    }
    // Toggling leaves position 1 for 2 and every other position for 1.
    const int position = command.value != 0 ? command.value : (element->state == 1 ? 2 : 1);
    const PhoneLayout::Outcome outcome = m_layout.switchElement(command.text, position);
    tellOutcome(client, outcome,
                QStringLiteral("HM%1 wurde nicht geschaltet").arg(rosterName(name)), stateLine);
}

void WiThrottleServer::setRoute(Client& client, const WiThrottleCommand& command) {
    // As for elements: the refresh makes the lookup current, and the copies below outlive the
    // refresh in tellOutcome.
    refreshLayout();
    const PhoneLayout::Entry* route = entryNamed(m_shownRoutes, command.text);
    if (!route) {
        send(client, QStringLiteral("HMDie Fahrstraße %1 gibt es nicht").arg(command.text));
        return;
    }
    const QString name = route->userName;
    const QString stateLine =
        QStringLiteral("PRA%1%2").arg(routeState(route->state)).arg(route->systemName);
    if (!WiThrottleOptionsForm::phonesSetRoutes(m_settings)) {
        send(client, kRoutesNotAllowed);
        send(client, stateLine);
        return;
    }
    const PhoneLayout::Outcome outcome = m_layout.setRoute(command.text);
    tellOutcome(client, outcome,
                QStringLiteral("HM%1 wurde nicht eingestellt").arg(rosterName(name)), stateLine);
}

void WiThrottleServer::tellPanelChange() {
    for (const auto& client : std::as_const(m_clients)) {
        // A copy, because sendState writes into each entry's shown state.
        const QList<Held> held = client->held;
        for (const Held& h : held) sendState(*client, h.throttle, h.key, h.slot, false);
    }
}

void WiThrottleServer::drop(QTcpSocket* socket, bool stopTrains, bool close) {
    // Taking the client out first makes a second call, as from a later disconnected signal, return
    // at once.
    const std::shared_ptr<Client> client = m_clients.take(socket);
    if (!client)
        return;
    // A phone that leaves must not leave its trains running with nobody at the controls.
    if (stopTrains) {
        // Held trains are set to speed 0 rather than emergency stopped.
        for (const Held& held : std::as_const(client->held)) m_driving.setSpeed(held.slot, 0);
    }
    client->held.clear();
    if (!close)
        return;
    // With this object's connections cut, abort cannot reach drop again through the disconnected
    // lambda.
    socket->disconnect(this);
    socket->abort();
    // Deleted later, since drop may run inside one of the socket's own signals.
    socket->deleteLater();
}

void WiThrottleServer::checkHeartbeats() {
    const qint64 now = m_clock.monotonicMs();
    const qint64 beatMs = qint64(kHeartbeatSeconds) * 1000;
    const QList<QTcpSocket*> sockets = m_clients.keys();
    for (QTcpSocket* socket : sockets) {
        const auto client = m_clients.value(socket);
        // A client without heartbeat that holds no train is never checked, however long it is
        // silent.
        if (!client || (!client->heartbeat && client->held.isEmpty()))
            continue;
        const qint64 silent = now - client->lastHeardMs;
        // Silence longer than kBeatsBeforeClosing beats drops the client; longer than one beat
        // emergency stops its trains once.
        if (silent > beatMs * kBeatsBeforeClosing) {
            drop(socket, true);
        } else if (silent > beatMs && !client->stoppedForSilence) {
            client->stoppedForSilence = true;
            // Each slot is stopped once, even when the client holds it under several keys.
            QList<int> stopped;
            const QList<Held> held = client->held;
            for (const Held& h : held) {
                if (stopped.contains(h.slot))
                    continue;
                stopped << h.slot;
                m_driving.emergencyStop(h.slot);
            }
        }
    }
}

}  // namespace korvat
