#include "station/contactmoduleframes.h"

namespace korvat::contactmodule {

namespace {
QByteArray frame(const QByteArray& ports) {
    return QByteArray(kFrameStart, sizeof kFrameStart) + ports;
}
}  // namespace

QByteArray poll() {
    return frame(levels(0));
}

QByteArray acknowledge(int j) {
    Q_ASSERT(j >= 0 && j < kContactCount);
    QByteArray ports = levels(1u << j);
    ports[2] = static_cast<char>(quint8(ports[2]) | kResetBit);
    return frame(ports);
}

}  // namespace korvat::contactmodule
