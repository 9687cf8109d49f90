#include "station/deviceserialport.h"

#include <sys/ioctl.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <chrono>
#include <thread>

#include "station/linesettings.h"
#include "station/porterrors.h"

namespace korvat {

namespace {

// Long enough for a frame of a few bytes at 2400 baud, short enough that a dead device does not
// freeze the program for long.
constexpr int kWriteTimeoutMs = 2000;

QSerialPort::Parity parityFor(QChar letter) {
    switch (letter.unicode()) {
        case 'E':
            return QSerialPort::EvenParity;
        case 'O':
            return QSerialPort::OddParity;
        case 'M':
            return QSerialPort::MarkParity;
        case 'S':
            return QSerialPort::SpaceParity;
        default:
            return QSerialPort::NoParity;
    }
}

// What the system says once the device has left while the port was open: the descriptor
// answers every call with an I/O error or "no such device".
bool deviceGone(QSerialPort::SerialPortError error) {
    return error == QSerialPort::ResourceError || error == QSerialPort::DeviceNotFoundError;
}

QString goneReason(const QString& device) {
    return QStringLiteral("Gerät %1 ist nicht mehr angeschlossen").arg(device);
}

QString reasonFor(const QSerialPort& port, const QString& device) {
    switch (port.error()) {
        case QSerialPort::DeviceNotFoundError:
            return QStringLiteral("Gerät %1 nicht gefunden").arg(device);
        case QSerialPort::PermissionError:
            return QStringLiteral("Gerät %1 ist belegt oder der Zugriff ist nicht erlaubt")
                .arg(device);
        default:
            return QStringLiteral("Gerät %1: %2").arg(device, port.errorString());
    }
}

}  // namespace

DeviceSerialPort::DeviceSerialPort(QString device) : m_device(std::move(device)) {}

DeviceSerialPort::~DeviceSerialPort() {
    close();
}

bool DeviceSerialPort::open(RuntimeError* error) {
    if (m_port.isOpen())
        return true;
    if (m_device.isEmpty())
        return failWith(error, portUnusable(m_portNumber, QStringLiteral("kein Gerät angegeben")));
    LineSettings line;
    if (!LineSettings::parse(m_settings, &line))
        return failWith(error, invalidLineSettings(m_settings));
    // QSerialPort takes a bare name as a name below /dev, a path as it stands.
    m_port.setPortName(m_device);
    if (m_device.startsWith(QLatin1Char('/')) && !QFileInfo::exists(m_device))
        return failWith(
            error,
            portUnusable(m_portNumber, QStringLiteral("Gerät %1 nicht gefunden").arg(m_device)));
    if (!m_port.open(QIODevice::ReadWrite)) {
        const RuntimeError failure = portUnusable(m_portNumber, reasonFor(m_port, m_device));
        m_port.clearError();
        return failWith(error, failure);
    }
    m_port.setReadBufferSize(m_inputBufferSize);
    if (!applyLineSettings(error)) {
        m_port.close();
        return false;
    }
    applyHandshaking();
    // Only stale replies go; bytes still on their way out belong to the frame sent last.
    m_port.clear(QSerialPort::Input);
    return true;
}

void DeviceSerialPort::close() {
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
    m_deviceGone = false;
}

void DeviceSerialPort::takeError() const {
    if (deviceGone(m_port.error()))
        m_deviceGone = true;
    m_port.clearError();
}

bool DeviceSerialPort::fail(RuntimeError* error, const QString& reason) {
    const RuntimeError failure = portUnusable(m_portNumber, reason);
    close();
    return failWith(error, failure);
}

void DeviceSerialPort::setSettings(const QString& settings) {
    m_settings = settings;
    // Settings changed while the port is open take effect at once, as the program expects when it
    // switches an open port to the Märklin line; unreadable settings fail at the next open.
    if (m_port.isOpen())
        applyLineSettings(nullptr);
}

void DeviceSerialPort::setHandshaking(int mode) {
    m_handshaking = mode;
    if (m_port.isOpen())
        applyHandshaking();
}

void DeviceSerialPort::setBufferSizes(int input, int /*output*/) {
    // The system driver keeps its own send buffer; only the receive side is ours to bound.
    m_inputBufferSize = input;
    if (m_port.isOpen())
        m_port.setReadBufferSize(input);
}

bool DeviceSerialPort::applyLineSettings(RuntimeError* error) {
    LineSettings line;
    if (!LineSettings::parse(m_settings, &line))
        return failWith(error, invalidLineSettings(m_settings));
    const bool applied =
        m_port.setBaudRate(line.rate) && m_port.setParity(parityFor(line.parity)) &&
        m_port.setDataBits(static_cast<QSerialPort::DataBits>(line.dataBits)) &&
        m_port.setStopBits(line.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    if (!applied) {
        m_port.clearError();
        return failWith(error, invalidLineSettings(m_settings));
    }
    return true;
}

void DeviceSerialPort::applyHandshaking() {
    const QSerialPort::FlowControl flow = m_handshaking == 2   ? QSerialPort::HardwareControl
                                          : m_handshaking == 1 ? QSerialPort::SoftwareControl
                                                               : QSerialPort::NoFlowControl;
    // A device that cannot do the handshake (a pseudo-terminal, some USB adapters) still works
    // without it, so a refusal is not an error.
    if (!m_port.setFlowControl(flow))
        m_port.clearError();
}

QByteArray DeviceSerialPort::readAll() {
    if (!m_port.isOpen())
        return {};
    // Without an event loop the driver's bytes reach QSerialPort only when asked for.
    while (!m_deviceGone && m_port.waitForReadyRead(0)) {
    }
    takeError();
    return m_port.readAll();
}

void DeviceSerialPort::clearBuffers() {
    if (!m_port.isOpen())
        return;
    // Writes wait until the line has taken the bytes, so the transmit side holds nothing to
    // discard; flushing it would cut off the end of the frame just sent (on a pseudo-terminal,
    // whatever the other side has not read yet).
    m_port.clear(QSerialPort::Input);
    takeError();
}

bool DeviceSerialPort::clearToSend() const {
    if (!m_port.isOpen())
        return false;
    if (m_deviceGone)
        return true;
    const QSerialPort::PinoutSignals signalState = m_port.pinoutSignals();
    if (m_port.error() != QSerialPort::NoError) {
        // No modem lines to ask (a pseudo-terminal), or no device any more: nothing can hold
        // the sender back, and a device that is gone fails the write that follows.
        takeError();
        return true;
    }
    return signalState.testFlag(QSerialPort::ClearToSendSignal);
}

int DeviceSerialPort::bytesInDriver() const {
    int pending = 0;
    if (::ioctl(static_cast<int>(m_port.handle()), TIOCOUTQ, &pending) != 0)
        return 0;  // a device that cannot tell has nothing we could wait for
    return pending;
}

bool DeviceSerialPort::write(const QByteArray& frame, RuntimeError* error) {
    if (!m_port.isOpen())
        return failWith(error, portNotOpen());
    if (m_deviceGone)
        return fail(error, goneReason(m_device));
    if (m_port.write(frame) != frame.size())
        return fail(
            error, deviceGone(m_port.error()) ? goneReason(m_device) : reasonFor(m_port, m_device));
    // A switching is done when its bytes are on the line, not when they sit in the driver: the
    // port may be closed or reopened right after. Bounded, since a device that holds the line
    // (CTS dropped mid-frame) must not freeze the program.
    QElapsedTimer waiting;
    waiting.start();
    while (m_port.bytesToWrite() > 0 || bytesInDriver() > 0) {
        const qint64 left = kWriteTimeoutMs - waiting.elapsed();
        if (left <= 0)
            return fail(error, QStringLiteral("Gerät %1 nimmt keine Daten an").arg(m_device));
        if (m_port.bytesToWrite() > 0)
            m_port.waitForBytesWritten(static_cast<int>(left));
        else
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (deviceGone(m_port.error()))
            return fail(error, goneReason(m_device));
    }
    return true;
}

}  // namespace korvat
