#include "station/marklinframes.h"

#include "station/speedcodes.h"

namespace korvat::marklin {

namespace {
QByteArray pair(int first, quint8 second) {
    QByteArray frame;
    frame.append(static_cast<char>(first));
    frame.append(static_cast<char>(second));
    return frame;
}
}  // namespace

QByteArray solenoid(bool secondOutput, quint8 address) {
    return pair(secondOutput ? 34 : 33, address);
}

QByteArray solenoidsOff() {
    return QByteArray(1, char(32));
}

QByteArray locomotiveSpeed(int step, bool light, quint8 address) {
    Q_ASSERT(step >= 0 && step <= 14);
    return pair(step + (light ? 16 : 0), address);
}

QByteArray directionChange(bool light, quint8 address) {
    return pair(light ? 31 : 15, address);
}

QByteArray locomotiveFunctions(const bool (&keys)[4], quint8 address) {
    int command = 64;
    for (int i = 0; i < 4; ++i) {
        if (keys[i])
            command += 1 << i;
    }
    return pair(command, address);
}

QByteArray locomotiveStop(quint8 address) {
    return pair(0, address);
}

QByteArray go() {
    return QByteArray(1, char(96));
}

QByteArray stop() {
    return QByteArray(1, char(97));
}

int motorolaStep(int Stufe) {
    return speedStep(Stufe, 14);
}

}  // namespace korvat::marklin
