#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace korvat {

// Makes the phone-throttle server findable on the local network: phones look for the DNS-SD
// type "_withrottle._tcp" and list what they find. The system's Avahi daemon does the
// announcing; where none runs, the state says so and the server works all the same.
class ServiceAnnouncer : public QObject {
    Q_OBJECT
public:
    static inline const char* const kServiceType = "_withrottle._tcp";

    enum class State {
        Off,         // nothing to announce
        Announcing,  // the daemon is registering the name
        Announced,
        NoDaemon,  // no Avahi daemon (or no system bus) on this computer
        NotBuilt,  // this program was built without Avahi
        Failed,    // the daemon refused the announcement
    };

    explicit ServiceAnnouncer(QObject* parent = nullptr);
    ~ServiceAnnouncer() override;

    // Announces `name` on `port` until withdraw(); a daemon that starts later still gets it.
    // `interfaceIndex` (the system's number of a network interface) keeps the announcement to
    // the one interface the server listens on; -1 announces it on every interface.
    void announce(const QString& name, quint16 port, int interfaceIndex = -1);
    void withdraw();

    State state() const { return m_state; }
    // The name phones show: the daemon may have renamed it when another computer had it.
    QString name() const { return m_name; }

    // The computer's own name, as the announcement uses it.
    static QString defaultName();

Q_SIGNALS:
    void stateChanged();

private:
    struct Avahi;
    friend struct Avahi;
    void setState(State state);

    std::unique_ptr<Avahi> m_avahi;
    State m_state = State::Off;
    QString m_name;
    quint16 m_port = 0;
    int m_interfaceIndex = -1;
};

}  // namespace korvat
