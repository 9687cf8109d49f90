#include "station/contactmoduleframes.h"

namespace korvat::contactmodule {

namespace {
QByteArray frame(quint8 a, quint8 b, quint8 c) {
    QByteArray bytes("\x01\x3F\x3F\xFC", 4);
    bytes.append(static_cast<char>(a));
    bytes.append(static_cast<char>(b));
    bytes.append(static_cast<char>(c));
    return bytes;
}

// Port (0 = A, 1 = B, 2 = C) and bit of contact index j.
struct PortBit {
    int port;
    int bit;
};
PortBit portBitOf(int j) {
    if (j < 6)
        return {0, j};
    if (j < 12)
        return {1, j - 6};
    return {2, j - 10};
}
}  // namespace

QByteArray poll() {
    return frame(0x00, 0x00, 0x00);
}

QByteArray acknowledge(int j) {
    Q_ASSERT(j >= 0 && j < kContacts);
    quint8 ports[3] = {0x00, 0x00, 0x80};
    const PortBit where = portBitOf(j);
    ports[where.port] |= static_cast<quint8>(1 << where.bit);
    return frame(ports[0], ports[1], ports[2]);
}

bool reportedContacts(const QByteArray& reply, std::array<bool, kContacts>* contacts) {
    if (reply.size() < 3)
        return false;
    for (int j = 0; j < kContacts; ++j) {
        const PortBit where = portBitOf(j);
        (*contacts)[j] = (static_cast<quint8>(reply.at(where.port)) >> where.bit) & 1;
    }
    return true;
}

}  // namespace korvat::contactmodule
