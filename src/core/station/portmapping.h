#pragma once

#include <QList>
#include <QString>

namespace korvat {

class SettingsStore;

// Where a port number of the program leads on this computer. The program thinks in "Com 1" to
// "Com 9"; each user maps those numbers to what is really there.
struct PortTarget {
    enum class Kind {
        None,       // nothing mapped
        Device,     // a serial device: a path "/dev/ttyUSB0" or a system port name "ttyUSB0"
        Lan,        // a LAN interface "host:port"
        Simulator,  // the built-in simulated command station and contact module
        Invalid     // text that names none of these (for example a port number out of range)
    };

    Kind kind = Kind::None;
    QString device;  // Device: path or port name as written
    QString host;    // Lan
    quint16 tcpPort = 0;
    bool tcpPortGiven = false;  // Lan: written in the text, not the default

    // Reads a mapping value. "Simulator" in any case; a value beginning with "/" or a system port
    // name (tty..., cu...., rfcomm..., COMn) is a device; anything else is a LAN address
    // "host", "host:port" or "[v6-address]:port", the port defaulting to 5550.
    static PortTarget parse(const QString& text);
};

inline constexpr quint16 kDefaultLanPort = 5550;
inline constexpr int kFirstPortNumber = 1;
inline constexpr int kLastPortNumber = 9;

// The per-user mapping, section "Ports" of the settings store, key "Com1" ... "Com9"
// (settingskeys::Ports).
class PortMapping {
public:
    explicit PortMapping(SettingsStore& store) : m_store(store) {}

    static QString section();
    static QString key(int portNumber);

    // The stored text ("" when unmapped or out of range).
    QString value(int portNumber) const;
    PortTarget target(int portNumber) const;
    // An empty text unmaps the port. Numbers outside 1 to 9 are ignored.
    void setValue(int portNumber, const QString& value);

private:
    SettingsStore& m_store;
};

// A serial port of this computer as the settings window offers it.
struct SystemSerialPort {
    QString name;         // "ttyUSB0"
    QString location;     // "/dev/ttyUSB0", the value stored in the mapping
    QString description;  // manufacturer and description as the system reports them
};

QList<SystemSerialPort> systemSerialPorts();

// The choices for one port in the settings window: "Simulator" first, then every system port's
// location. A LAN address is typed in by hand.
QStringList portChoices();

}  // namespace korvat
