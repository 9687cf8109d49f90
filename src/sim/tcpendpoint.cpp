#include "sim/tcpendpoint.h"

#include <QTcpSocket>
#include <memory>

#include "station/sim/simulator.h"

namespace korvat::sim {

TcpEndpoint::TcpEndpoint(Simulator& simulator, QObject* parent)
    : QObject(parent), m_simulator(simulator) {
    connect(&m_server, &QTcpServer::newConnection, this, &TcpEndpoint::acceptConnections);
}

bool TcpEndpoint::listen(quint16 port, QString* error) {
    if (m_server.listen(QHostAddress::Any, port))
        return true;
    if (error)
        *error = m_server.errorString();
    return false;
}

void TcpEndpoint::acceptConnections() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Each client is a line of its own: its half frames wait for its own next bytes, and
        // what it asked is answered to it alone. The layout behind them all is the same.
        auto line = std::make_shared<Simulator::Line>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, line] {
            const QByteArray answer = m_simulator.receive(*line, socket->readAll(), m_protocol);
            if (!answer.isEmpty())
                socket->write(answer);
        });
    }
}

}  // namespace korvat::sim
