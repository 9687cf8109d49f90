#pragma once

#include <QObject>
#include <QTcpServer>

#include "station/linesettings.h"

namespace korvat::sim {

class Simulator;

// Serves the simulator as a LAN interface: every connection speaks XpressNet (and the contact
// module's frames) with the same simulated layout, each on a line of its own.
class TcpEndpoint : public QObject {
    Q_OBJECT
public:
    explicit TcpEndpoint(Simulator& simulator, QObject* parent = nullptr);

    // Port 0 picks a free port.
    bool listen(quint16 port, QString* error);
    quint16 port() const { return m_server.serverPort(); }
    // What the clients speak; XpressNet unless told otherwise (DCC-EX text commands).
    void setProtocol(LineProtocol protocol) { m_protocol = protocol; }

private:
    void acceptConnections();

    Simulator& m_simulator;
    QTcpServer m_server;
    LineProtocol m_protocol = LineProtocol::XpressNet;
};

}  // namespace korvat::sim
