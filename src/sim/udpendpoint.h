#pragma once

#include <QObject>
#include <QUdpSocket>

namespace korvat::sim {

class Simulator;

// Serves the simulator as a Z21 station on a UDP port: every datagram is answered to its sender
// as the station would, from the same simulated layout.
class UdpEndpoint : public QObject {
    Q_OBJECT
public:
    explicit UdpEndpoint(Simulator& simulator, QObject* parent = nullptr);

    // Port 0 picks a free port.
    bool listen(quint16 port, QString* error, const QHostAddress& address = QHostAddress::Any);
    quint16 port() const { return m_socket.localPort(); }

private:
    void answerDatagrams();

    Simulator& m_simulator;
    // A child, so that it moves to the thread the endpoint is moved to.
    QUdpSocket m_socket{this};
};

}  // namespace korvat::sim
