#include "station/speedcodes.h"

#include <algorithm>
#include <cmath>

namespace korvat {

const QStringList& Fahrstufen14() {
    static const QStringList table = {
        QStringLiteral("00000"), QStringLiteral("00010"), QStringLiteral("00011"),
        QStringLiteral("00100"), QStringLiteral("00101"), QStringLiteral("00110"),
        QStringLiteral("00111"), QStringLiteral("01000"), QStringLiteral("01001"),
        QStringLiteral("01010"), QStringLiteral("01011"), QStringLiteral("01100"),
        QStringLiteral("01101"), QStringLiteral("01110"), QStringLiteral("01111")};
    return table;
}

const QStringList& Fahrstufen2728() {
    static const QStringList table = {
        QStringLiteral("00000"), QStringLiteral("00010"), QStringLiteral("10010"),
        QStringLiteral("00011"), QStringLiteral("10011"), QStringLiteral("00100"),
        QStringLiteral("10100"), QStringLiteral("00101"), QStringLiteral("10101"),
        QStringLiteral("00110"), QStringLiteral("10110"), QStringLiteral("00111"),
        QStringLiteral("10111"), QStringLiteral("01000"), QStringLiteral("11000"),
        QStringLiteral("01001"), QStringLiteral("11001"), QStringLiteral("01010"),
        QStringLiteral("11010"), QStringLiteral("01011"), QStringLiteral("11011"),
        QStringLiteral("01100"), QStringLiteral("11100"), QStringLiteral("01101"),
        QStringLiteral("11101"), QStringLiteral("01110"), QStringLiteral("11110"),
        QStringLiteral("01111"), QStringLiteral("11111")};
    return table;
}

int speedStep(int Stufe, int steps) {
    const float exact = static_cast<float>(Stufe) * static_cast<float>(steps) / 128.0f;
    const int s = static_cast<int>(std::nearbyint(exact));  // default rounding: halves to even
    return std::clamp(s, 0, steps);
}

quint8 speedCode(int steps, int s) {
    const QStringList& table = steps == 14 ? Fahrstufen14() : Fahrstufen2728();
    const QString& code = table.at(std::clamp(s, 0, static_cast<int>(table.size()) - 1));
    return static_cast<quint8>(code.toUInt(nullptr, 2));
}

}  // namespace korvat
