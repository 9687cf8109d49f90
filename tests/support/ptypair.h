#pragma once

#include <QByteArray>
#include <QString>

namespace korvat::test {

// A pseudo-terminal for serial-port tests: the code under test opens `path()` like a serial
// device, the test plays the device on the master side.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool isValid() const { return m_master >= 0; }
    QString path() const { return m_path; }

    // What the device sends.
    bool write(const QByteArray& bytes);
    // Waits until bytes written by the device are readable on the program's side (the kernel
    // hands them over asynchronously); false when nothing is there within `timeoutMs`.
    bool waitUntilDelivered(int timeoutMs = 2000);
    // Collects what the code under test wrote until `count` bytes have come or nothing more
    // arrives within `timeoutMs` (the bytes are normally there already: writes are synchronous).
    QByteArray read(int count, int timeoutMs = 2000);
    // Everything pending right now, without waiting.
    QByteArray readPending();
    // True when nothing beyond what was read arrives within `quietMs`: the one wait of a test,
    // at its end, after every expected frame was read by its length.
    bool nothingMore(int quietMs = 300);
    // The device goes away, as an unplugged adapter does: the master end closes and the line
    // hangs up under whoever still has the device open.
    void hangUp();

    // The line as the code under test has set it.
    int baudRate() const;
    int stopBits() const;
    int dataBits() const;
    bool hardwareHandshake() const;
    bool softwareHandshake() const;

private:
    int m_master = -1;
    int m_slave = -1;  // kept open so the line stays up between opens of the code under test
    QString m_path;
};

}  // namespace korvat::test
