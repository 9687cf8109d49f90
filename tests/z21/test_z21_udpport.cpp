// The Z21's UDP port on its own: what goes out between the program's commands (the keep-alive)
// and when the port closes (the log-off), seen by a socket standing in for the station.
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtTest>

#include "station/z21/z21messages.h"
#include "station/z21/z21udpport.h"

using namespace korvat;

class Z21UdpPortTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepAliveWhileOpenAndLogOffAtClose();
    void answersAreReadInOrder();
};

namespace {
QByteArray nextDatagram(QUdpSocket& station) {
    if (!station.hasPendingDatagrams() && !station.waitForReadyRead(5000))
        return {};
    return station.receiveDatagram().data();
}
}  // namespace

void Z21UdpPortTest::keepAliveWhileOpenAndLogOffAtClose() {
    QUdpSocket station;
    QVERIFY(station.bind(QHostAddress::LocalHost, 0));
    z21::UdpPort port(QStringLiteral("127.0.0.1"), station.localPort());
    // A short interval stands in for the 20 s: the station must hear from an idle program.
    port.setKeepAliveInterval(5);
    RuntimeError error;
    QVERIFY(port.open(&error));
    QCOMPARE(nextDatagram(station).toHex(' '), z21::getStatus().toHex(' '));
    QCOMPARE(nextDatagram(station).toHex(' '), z21::getStatus().toHex(' '));
    port.close();
    QVERIFY(!port.isOpen());
    // Whatever keep-alive was on its way, the last datagram is the log-off.
    QByteArray last;
    while (station.hasPendingDatagrams() || station.waitForReadyRead(200))
        last = station.receiveDatagram().data();
    QCOMPARE(last.toHex(' '), z21::logOff().toHex(' '));
}

void Z21UdpPortTest::answersAreReadInOrder() {
    QUdpSocket station;
    QVERIFY(station.bind(QHostAddress::LocalHost, 0));
    z21::UdpPort port(QStringLiteral("127.0.0.1"), station.localPort());
    RuntimeError error;
    QVERIFY(port.open(&error));
    QVERIFY(port.write(z21::getSerialNumber(), &error));
    const QNetworkDatagram request =
        station.waitForReadyRead(5000) ? station.receiveDatagram() : QNetworkDatagram();
    QCOMPARE(request.data(), z21::getSerialNumber());
    station.writeDatagram(z21::serialNumberReply(7), request.senderAddress(),
                          quint16(request.senderPort()));
    station.writeDatagram(z21::trackPowerOnBroadcast(), request.senderAddress(),
                          quint16(request.senderPort()));
    const QByteArray expected = z21::serialNumberReply(7) + z21::trackPowerOnBroadcast();
    QByteArray received;
    QTRY_COMPARE((received += port.readAll()).toHex(' '), expected.toHex(' '));
    port.close();
}

QTEST_GUILESS_MAIN(Z21UdpPortTest)
#include "test_z21_udpport.moc"
