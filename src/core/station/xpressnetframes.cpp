#include "station/xpressnetframes.h"

#include <array>

#include "station/framebytes.h"

namespace korvat::xpressnet {

namespace {

// One request as XpressNet defines it: the header, as many data bytes as the header's low
// nibble says, and the check byte. A builder with the wrong number of data bytes does not
// compile, so no request can leave with a length its header contradicts.
template <quint8 Header, typename... Data>
QByteArray request(Data... data) {
    static_assert(sizeof...(Data) == (Header & 0x0F), "data bytes must match the header");
    const std::array<quint8, sizeof...(Data) + 1> bytes{Header, static_cast<quint8>(data)...};
    QByteArray frame(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    frame.append(static_cast<char>(xorChecksum(frame)));
    Q_ASSERT(frame.size() == (Header & 0x0F) + 2);
    return frame;
}

}  // namespace

std::optional<SpeedSteps> speedStepsOf(const QString& Fahrstufe) {
    if (Fahrstufe == QLatin1String("14"))
        return SpeedSteps::Steps14;
    if (Fahrstufe == QLatin1String("27"))
        return SpeedSteps::Steps27;
    if (Fahrstufe == QLatin1String("28"))
        return SpeedSteps::Steps28;
    if (Fahrstufe == QLatin1String("128"))
        return SpeedSteps::Steps128;
    return std::nullopt;
}

QByteArray withUsbPrefix(const QByteArray& frame, bool usb) {
    if (!usb)
        return frame;
    return QByteArray("\xFF\xFE", 2) + frame;
}

QByteArray accessoryDecoderOperation(quint8 address, int pair, int output) {
    Q_ASSERT(pair >= 1 && pair <= 4 && (output == 0 || output == 1));
    const quint8 data = static_cast<quint8>(0x88 + 2 * (pair - 1) + output);
    return request<0x52>(address, data);
}

quint8 speedIdentification(SpeedSteps steps) {
    switch (steps) {
        case SpeedSteps::Steps14:
            return 0x10;
        case SpeedSteps::Steps27:
            return 0x11;
        case SpeedSteps::Steps128:
            return 0x13;
        case SpeedSteps::Steps28:
            break;
    }
    return 0x12;
}

bool isLocoAddress(int address) {
    return address >= kFirstLocoAddress && address <= kLastLocoAddress;
}

quint8 locoAddressHigh(int address) {
    Q_ASSERT(isLocoAddress(address));
    return address > kLastShortLocoAddress ? static_cast<quint8>(0xC0 | (address >> 8)) : 0x00;
}

quint8 locoAddressLow(int address) {
    Q_ASSERT(isLocoAddress(address));
    return static_cast<quint8>(address & 0xFF);
}

QByteArray locomotiveSpeed(SpeedSteps steps, int address, quint8 speed) {
    return request<0xE4>(speedIdentification(steps), locoAddressHigh(address),
                         locoAddressLow(address), speed);
}

quint8 speedByte(bool direction2, quint8 speedCode) {
    return static_cast<quint8>((direction2 ? 0x80 : 0x00) | (speedCode & 0x1F));
}

quint8 speedByte128(bool direction2, int step) {
    Q_ASSERT(step >= 0 && step <= 126);
    // Code 1 is the emergency stop: the first step travels as 2.
    const int code = step > 0 ? step + 1 : 0;
    return static_cast<quint8>((direction2 ? 0x80 : 0x00) | (code & 0x7F));
}

quint8 emergencyStopByte(bool direction2) {
    return static_cast<quint8>((direction2 ? 0x80 : 0x00) | 0x01);
}

FunctionGroup functionGroupOf(int fNr) {
    if (fNr >= 8)
        return FunctionGroup::Group3;
    if (fNr >= 4)
        return FunctionGroup::Group2;
    return FunctionGroup::Group1;
}

QByteArray locomotiveFunctions(FunctionGroup group, int address, quint8 functions) {
    return request<0xE4>(static_cast<quint8>(group), locoAddressHigh(address),
                         locoAddressLow(address), functions);
}

quint8 functionBits(FunctionGroup group, bool light, const bool (&keys)[12]) {
    const int first = group == FunctionGroup::Group1 ? 0 : group == FunctionGroup::Group2 ? 4 : 8;
    quint8 bits = 0;
    for (int i = 0; i < 4; ++i) {
        if (keys[first + i])
            bits |= static_cast<quint8>(1 << i);
    }
    if (group == FunctionGroup::Group1 && light)
        bits |= 0x10;
    return bits;
}

QByteArray emergencyStopLocomotive(int address) {
    return request<0x92>(locoAddressHigh(address), locoAddressLow(address));
}

QByteArray resumeOperations() {
    return request<0x21>(quint8(0x81));
}

QByteArray stopOperations() {
    return request<0x21>(quint8(0x80));
}

QByteArray stopAllLocomotives() {
    // The header alone with its check byte: this request has no data.
    return request<0x80>();
}

}  // namespace korvat::xpressnet
