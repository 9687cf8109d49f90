#pragma once

#include <QByteArray>
#include <QString>

#include "base/runtimeerror.h"

namespace korvat {

// Stands in for the serial-port control of the command station and of the contact module:
// exactly the operations the program uses. Port numbers 1 to 9 are mapped to a device per user
// (a serial device, a LAN interface "host:port" or the built-in simulator) when the port opens.
// Failures come back as numbered runtime errors; 8002 means the chosen port cannot be used.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    virtual bool isOpen() const = 0;             // PortOpen (read)
    virtual bool open(RuntimeError* error) = 0;  // PortOpen = True
    virtual void close() = 0;                    // PortOpen = False
    virtual void setPortNumber(int number) = 0;  // commport
    virtual int portNumber() const = 0;
    virtual void setSettings(const QString& settings) = 0;  // "19200, N, 8, 1", "2400, N, 8, 2"
    virtual QString settings() const = 0;
    virtual void setHandshaking(int mode) = 0;  // 0 none, 1 XON/XOFF, 2 RTS/CTS
    virtual int handshaking() const = 0;
    virtual void setBufferSizes(int input, int output) = 0;
    // Reads and returns every byte received so far.
    virtual QByteArray readAll() = 0;
    // Empties the receive and the send buffer.
    virtual void clearBuffers() = 0;
    // Clear-to-send modem line; devices that cannot report it count as clear.
    virtual bool clearToSend() const = 0;
    // Writes one whole frame.
    virtual bool write(const QByteArray& frame, RuntimeError* error) = 0;
    // False when the open port has gone since (a LAN peer that hung up, a device unplugged):
    // *error says why and the port is closed. Ports that cannot tell stay connected.
    virtual bool stillConnected(RuntimeError* /*error*/) { return true; }
};

}  // namespace korvat
