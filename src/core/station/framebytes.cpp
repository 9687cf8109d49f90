#include "station/framebytes.h"

namespace korvat {

quint8 xorChecksum(QByteArrayView bytes) {
    quint8 check = 0;
    for (const char byte : bytes) check ^= static_cast<quint8>(byte);
    return check;
}

QByteArray withChecksum(QByteArray bytes) {
    bytes.append(static_cast<char>(xorChecksum(bytes)));
    return bytes;
}

QString frameToString(QByteArrayView frame) {
    return QString::fromLatin1(frame.toByteArray().toHex(' ').toUpper());
}

}  // namespace korvat
