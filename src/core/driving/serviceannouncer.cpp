#include "driving/serviceannouncer.h"

#include <QSysInfo>

#ifdef KORVAT_HAVE_AVAHI
#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/timeval.h>
#include <avahi-common/watch.h>

#include <QSocketNotifier>
#include <QTimer>

// Avahi's main loop, run by Qt's: each watch and timeout of the client becomes a socket
// notifier or a timer of this thread, so no second thread touches the server's objects.
struct AvahiWatch {
    int fd = -1;
    AvahiWatchEvent happened = static_cast<AvahiWatchEvent>(0);
    AvahiWatchCallback callback = nullptr;
    void* userdata = nullptr;
    QSocketNotifier* readable = nullptr;
    QSocketNotifier* writable = nullptr;
};

struct AvahiTimeout {
    AvahiTimeoutCallback callback = nullptr;
    void* userdata = nullptr;
    QTimer* timer = nullptr;
};

namespace {

void fire(AvahiWatch* watch, AvahiWatchEvent event) {
    watch->happened = event;
    watch->callback(watch, watch->fd, event, watch->userdata);
}

void watchUpdate(AvahiWatch* watch, AvahiWatchEvent event) {
    watch->readable->setEnabled(event & AVAHI_WATCH_IN);
    watch->writable->setEnabled(event & AVAHI_WATCH_OUT);
}

AvahiWatch* watchNew(const AvahiPoll*, int fd, AvahiWatchEvent event, AvahiWatchCallback callback,
                     void* userdata) {
    auto* watch = new AvahiWatch;
    watch->fd = fd;
    watch->callback = callback;
    watch->userdata = userdata;
    watch->readable = new QSocketNotifier(fd, QSocketNotifier::Read);
    watch->writable = new QSocketNotifier(fd, QSocketNotifier::Write);
    QObject::connect(watch->readable, &QSocketNotifier::activated,
                     [watch] { fire(watch, AVAHI_WATCH_IN); });
    QObject::connect(watch->writable, &QSocketNotifier::activated,
                     [watch] { fire(watch, AVAHI_WATCH_OUT); });
    watchUpdate(watch, event);
    return watch;
}

AvahiWatchEvent watchEvents(AvahiWatch* watch) {
    return watch->happened;
}

void watchFree(AvahiWatch* watch) {
    // The client may free a watch from inside its own callback: the notifiers go later.
    watch->readable->setEnabled(false);
    watch->writable->setEnabled(false);
    watch->readable->disconnect();
    watch->writable->disconnect();
    watch->readable->deleteLater();
    watch->writable->deleteLater();
    delete watch;
}

void timeoutUpdate(AvahiTimeout* timeout, const struct timeval* tv) {
    if (!tv) {
        timeout->timer->stop();
        return;
    }
    // avahi_age is how long ago tv was: negative for a time still to come.
    const AvahiUsec due = -avahi_age(tv);
    timeout->timer->start(due > 0 ? int(due / 1000) : 0);
}

AvahiTimeout* timeoutNew(const AvahiPoll*, const struct timeval* tv, AvahiTimeoutCallback callback,
                         void* userdata) {
    auto* timeout = new AvahiTimeout;
    timeout->callback = callback;
    timeout->userdata = userdata;
    timeout->timer = new QTimer;
    timeout->timer->setSingleShot(true);
    QObject::connect(timeout->timer, &QTimer::timeout,
                     [timeout] { timeout->callback(timeout, timeout->userdata); });
    timeoutUpdate(timeout, tv);
    return timeout;
}

void timeoutFree(AvahiTimeout* timeout) {
    timeout->timer->stop();
    timeout->timer->disconnect();
    timeout->timer->deleteLater();
    delete timeout;
}

}  // namespace

namespace korvat {

struct ServiceAnnouncer::Avahi {
    ServiceAnnouncer& owner;
    QObject context;  // cancels a pending reconnection when this goes
    AvahiPoll poll{};
    AvahiClient* client = nullptr;
    AvahiEntryGroup* group = nullptr;

    explicit Avahi(ServiceAnnouncer& announcer) : owner(announcer) {
        poll.userdata = this;
        poll.watch_new = watchNew;
        poll.watch_update = watchUpdate;
        poll.watch_get_events = watchEvents;
        poll.watch_free = watchFree;
        poll.timeout_new = timeoutNew;
        poll.timeout_update = timeoutUpdate;
        poll.timeout_free = timeoutFree;
    }
    ~Avahi() { close(); }

    void close() {
        if (group)
            avahi_entry_group_free(group);
        group = nullptr;
        if (client)
            avahi_client_free(client);
        client = nullptr;
    }

    void open() {
        close();
        int error = 0;
        // Without a daemon the client waits for one instead of failing.
        client = avahi_client_new(&poll, AVAHI_CLIENT_NO_FAIL, clientChanged, this, &error);
        if (!client)
            owner.setState(State::NoDaemon);
    }

    void publish(AvahiClient* c) {
        if (!group)
            group = avahi_entry_group_new(c, groupChanged, this);
        if (!group) {
            owner.setState(State::Failed);
            return;
        }
        avahi_entry_group_reset(group);
        const QByteArray name = owner.m_name.toUtf8();
        const int result = avahi_entry_group_add_service(
            group, owner.m_interfaceIndex < 0 ? AVAHI_IF_UNSPEC : owner.m_interfaceIndex,
            AVAHI_PROTO_UNSPEC, static_cast<AvahiPublishFlags>(0), name.constData(), kServiceType,
            nullptr, nullptr, owner.m_port, nullptr);
        if (result == AVAHI_ERR_COLLISION) {
            rename();
            return;
        }
        if (result < 0 || avahi_entry_group_commit(group) < 0) {
            owner.setState(State::Failed);
            return;
        }
        owner.setState(State::Announcing);
    }

    // Another computer has the name: the daemon's next alternative, "... #2".
    void rename() {
        char* other = avahi_alternative_service_name(owner.m_name.toUtf8().constData());
        owner.m_name = QString::fromUtf8(other);
        avahi_free(other);
        if (client)
            publish(client);
    }

    static void clientChanged(AvahiClient* c, AvahiClientState state, void* userdata) {
        auto* self = static_cast<Avahi*>(userdata);
        switch (state) {
            case AVAHI_CLIENT_S_RUNNING:
                self->publish(c);
                break;
            case AVAHI_CLIENT_S_COLLISION:
            case AVAHI_CLIENT_S_REGISTERING:
                if (self->group)
                    avahi_entry_group_reset(self->group);
                self->owner.setState(State::Announcing);
                break;
            case AVAHI_CLIENT_CONNECTING:
                self->owner.setState(State::NoDaemon);
                break;
            case AVAHI_CLIENT_FAILURE:
                // The daemon went away: wait for it to come back, as at the start.
                if (avahi_client_errno(c) == AVAHI_ERR_DISCONNECTED) {
                    self->owner.setState(State::NoDaemon);
                    QTimer::singleShot(0, &self->context, [self] { self->open(); });
                } else {
                    self->owner.setState(State::Failed);
                }
                break;
        }
    }

    static void groupChanged(AvahiEntryGroup*, AvahiEntryGroupState state, void* userdata) {
        auto* self = static_cast<Avahi*>(userdata);
        switch (state) {
            case AVAHI_ENTRY_GROUP_ESTABLISHED:
                self->owner.setState(State::Announced);
                break;
            case AVAHI_ENTRY_GROUP_COLLISION:
                self->rename();
                break;
            case AVAHI_ENTRY_GROUP_FAILURE:
                self->owner.setState(State::Failed);
                break;
            case AVAHI_ENTRY_GROUP_UNCOMMITED:
            case AVAHI_ENTRY_GROUP_REGISTERING:
                break;
        }
    }
};

}  // namespace korvat
#else
namespace korvat {
struct ServiceAnnouncer::Avahi {};
}  // namespace korvat
#endif

namespace korvat {

ServiceAnnouncer::ServiceAnnouncer(QObject* parent) : QObject(parent) {}

ServiceAnnouncer::~ServiceAnnouncer() = default;

QString ServiceAnnouncer::defaultName() {
    return QStringLiteral("Korvat4W auf %1").arg(QSysInfo::machineHostName());
}

void ServiceAnnouncer::setState(State state) {
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void ServiceAnnouncer::announce(const QString& name, quint16 port, int interfaceIndex) {
    m_name = name;
    m_port = port;
    m_interfaceIndex = interfaceIndex;
#ifdef KORVAT_HAVE_AVAHI
    m_avahi = std::make_unique<Avahi>(*this);
    m_avahi->open();
#else
    setState(State::NotBuilt);
#endif
}

void ServiceAnnouncer::withdraw() {
    m_avahi.reset();
    setState(State::Off);
}

}  // namespace korvat
