#include "sim/udpendpoint.h"

#include <QNetworkDatagram>

#include "station/linesettings.h"
#include "station/sim/simulator.h"

namespace korvat::sim {

UdpEndpoint::UdpEndpoint(Simulator& simulator, QObject* parent)
    : QObject(parent), m_simulator(simulator) {
    connect(&m_socket, &QUdpSocket::readyRead, this, &UdpEndpoint::answerDatagrams);
}

bool UdpEndpoint::listen(quint16 port, QString* error, const QHostAddress& address) {
    if (m_socket.bind(address, port))
        return true;
    if (error)
        *error = m_socket.errorString();
    return false;
}

void UdpEndpoint::answerDatagrams() {
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        const QByteArray answer = m_simulator.receive(datagram.data(), LineProtocol::Z21);
        if (!answer.isEmpty())
            m_socket.writeDatagram(answer, datagram.senderAddress(),
                                   static_cast<quint16>(datagram.senderPort()));
    }
}

}  // namespace korvat::sim
