#include "station/mappedserialport.h"

#include "station/dccex/messages.h"
#include "station/deviceserialport.h"
#include "station/framemonitor.h"
#include "station/linesettings.h"
#include "station/porterrors.h"
#include "station/simulatorserialport.h"
#include "station/tcpserialport.h"
#include "station/z21/z21messages.h"
#include "station/z21/z21udpport.h"

namespace korvat {

MappedSerialPort::MappedSerialPort(int startPortNumber, SettingsStore& store,
                                   SimulatedDevice* simulator, FrameMonitor* monitor)
    : m_store(store), m_simulator(simulator), m_monitor(monitor), m_portNumber(startPortNumber) {}

MappedSerialPort::~MappedSerialPort() {
    close();
}

QString MappedSerialPort::label() const {
    const int number = m_port ? m_openPortNumber : m_portNumber;
    switch (m_target.kind) {
        case PortTarget::Kind::Device:
            return QStringLiteral("%1 (%2)").arg(portName(number), m_target.device);
        case PortTarget::Kind::Lan:
            return QStringLiteral("%1 (%2:%3)")
                .arg(portName(number), m_target.host)
                .arg(!m_target.portGiven && protocolForSettings(m_settings) == LineProtocol::Z21
                         ? z21::kDefaultPort
                         : m_target.tcpPort);
        case PortTarget::Kind::Simulator:
            return QStringLiteral("%1 (Simulator)").arg(portName(number));
        case PortTarget::Kind::None:
        case PortTarget::Kind::Invalid:
            break;
    }
    return portName(number);
}

bool MappedSerialPort::isOpen() const {
    return m_port && m_port->isOpen();
}

std::unique_ptr<SerialPort> MappedSerialPort::createPort(const PortTarget& target,
                                                         RuntimeError* error) const {
    switch (target.kind) {
        case PortTarget::Kind::Device:
            if (protocolForSettings(m_settings) == LineProtocol::Z21) {
                failWith(error, portUnusable(m_portNumber,
                                             QStringLiteral("eine Z21 wird über LAN erreicht")));
                return nullptr;
            }
            return std::make_unique<DeviceSerialPort>(target.device);
        case PortTarget::Kind::Lan: {
            if (protocolForSettings(m_settings) == LineProtocol::Z21)
                return std::make_unique<z21::UdpPort>(
                    target.host, target.portGiven ? target.tcpPort : z21::kDefaultPort);
            auto port = std::make_unique<TcpSerialPort>(target.host, target.tcpPort);
            port->setConnectTimeout(m_lanConnectTimeoutMs);
            return port;
        }
        case PortTarget::Kind::Simulator:
            return std::make_unique<SimulatorSerialPort>(m_simulator);
        case PortTarget::Kind::None:
            failWith(error,
                     portUnusable(m_portNumber, QStringLiteral("keinem Anschluss zugeordnet")));
            return nullptr;
        case PortTarget::Kind::Invalid:
            failWith(error, portUnusable(m_portNumber,
                                         QStringLiteral("Zuordnung \"%1\" ist keine gültige Angabe")
                                             .arg(PortMapping(m_store).value(m_portNumber))));
            return nullptr;
    }
    return nullptr;
}

bool MappedSerialPort::open(RuntimeError* error) {
    if (isOpen())
        return true;
    m_port.reset();
    m_target = {};
    RuntimeError failure;
    if (m_portNumber < kFirstPortNumber || m_portNumber > kLastPortNumber) {
        failure = portUnusable(m_portNumber, QStringLiteral("nur Com1 bis Com9 sind vorgesehen"));
    } else {
        PortTarget target = PortMapping(m_store).target(m_portNumber);
        // A DCC-EX station listens on its own port when the mapping names none.
        if (target.kind == PortTarget::Kind::Lan && !target.portGiven &&
            protocolForSettings(m_settings) == LineProtocol::DccEx)
            target.tcpPort = dccex::kDefaultTcpPort;
        std::unique_ptr<SerialPort> port = createPort(target, &failure);
        if (port) {
            port->setPortNumber(m_portNumber);
            port->setSettings(m_settings);
            port->setHandshaking(m_handshaking);
            port->setBufferSizes(m_inputBufferSize, m_outputBufferSize);
            if (port->open(&failure)) {
                m_port = std::move(port);
                m_target = target;
                m_openPortNumber = m_portNumber;
                return true;
            }
        }
    }
    note(failure.description);
    return failWith(error, failure);
}

void MappedSerialPort::close() {
    if (!m_port)
        return;
    // Whatever arrived after the last read would otherwise vanish unseen from the monitor.
    if (m_port->isOpen())
        readAll();
    m_port->close();
    m_port.reset();
    m_target = {};
}

void MappedSerialPort::setSettings(const QString& settings) {
    m_settings = settings;
    if (m_port)
        m_port->setSettings(settings);
}

void MappedSerialPort::setHandshaking(int mode) {
    m_handshaking = mode;
    if (m_port)
        m_port->setHandshaking(mode);
}

void MappedSerialPort::setBufferSizes(int input, int output) {
    m_inputBufferSize = input;
    m_outputBufferSize = output;
    if (m_port)
        m_port->setBufferSizes(input, output);
}

QByteArray MappedSerialPort::readAll() {
    if (!m_port)
        return {};
    const QByteArray bytes = m_port->readAll();
    if (m_monitor && !bytes.isEmpty())
        m_monitor->recordReceived(m_openPortNumber, label(), bytes);
    return bytes;
}

void MappedSerialPort::clearBuffers() {
    if (m_port)
        m_port->clearBuffers();
}

bool MappedSerialPort::clearToSend() const {
    return m_port && m_port->clearToSend();
}

bool MappedSerialPort::write(const QByteArray& frame, RuntimeError* error) {
    if (!isOpen())
        return failWith(error, portNotOpen());
    RuntimeError failure;
    if (!m_port->write(frame, &failure)) {
        // The monitor shows what reached the line: a frame that did not is only a note.
        note(failure.description);
        // A device that failed mid-write is gone; the next operation opens it afresh.
        if (!m_port->isOpen())
            close();
        return failWith(error, failure);
    }
    if (m_monitor)
        m_monitor->recordSent(m_openPortNumber, label(), frame, protocolForSettings(m_settings));
    return true;
}

bool MappedSerialPort::stillConnected(RuntimeError* error) {
    if (!isOpen())
        return true;
    RuntimeError failure;
    if (m_port->stillConnected(&failure))
        return true;
    note(failure.description);
    close();
    return failWith(error, failure);
}

void MappedSerialPort::note(const QString& text) const {
    if (m_monitor)
        m_monitor->recordNote(m_portNumber, label(), text);
}

}  // namespace korvat
