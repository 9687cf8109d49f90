#include "station/z21/z21messages.h"

#include <QtEndian>

#include "station/framebytes.h"

namespace korvat::z21 {

namespace {

QByteArray dataset(quint16 header, const QByteArray& data) {
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(data.size() + 4), bytes.data());
    qToLittleEndian<quint16>(header, bytes.data() + 2);
    return bytes + data;
}

// An X-bus message carries the exclusive or of its own bytes last, as XpressNet does.
QByteArray xbus(std::initializer_list<quint8> bytes) {
    QByteArray message;
    for (const quint8 byte : bytes) message.append(static_cast<char>(byte));
    return dataset(header::XBus, withChecksum(message));
}

quint8 locoHigh(int address) {
    return address > kLastShortLocoAddress ? static_cast<quint8>(0xC0 | (address >> 8)) : 0x00;
}

quint8 low(int value) {
    return static_cast<quint8>(value & 0xFF);
}

quint8 driveIdentification(xpressnet::SpeedSteps steps) {
    switch (steps) {
        case xpressnet::SpeedSteps::Steps14:
            return 0x10;
        case xpressnet::SpeedSteps::Steps128:
            return 0x13;
        case xpressnet::SpeedSteps::Steps27:
        case xpressnet::SpeedSteps::Steps28:
            break;
    }
    return 0x12;
}

}  // namespace

QByteArray getSerialNumber() {
    return dataset(header::SerialNumber, {});
}

QByteArray logOff() {
    return dataset(header::LogOff, {});
}

QByteArray setBroadcastFlags(quint32 flags) {
    QByteArray data(4, '\0');
    qToLittleEndian<quint32>(flags, data.data());
    return dataset(header::SetBroadcastFlags, data);
}

QByteArray getSystemState() {
    return dataset(header::SystemStateGetData, {});
}

QByteArray getStatus() {
    return xbus({0x21, 0x24});
}

QByteArray trackPowerOn() {
    return xbus({0x21, 0x81});
}

QByteArray trackPowerOff() {
    return xbus({0x21, 0x80});
}

QByteArray stopAllLocomotives() {
    return xbus({0x80});
}

std::optional<int> turnoutAddress(int DecoderNr, int pair, bool rcn213) {
    if (DecoderNr < 0 || pair < 1 || pair > 4)
        return std::nullopt;
    const int address = 4 * DecoderNr + pair - 1 - (rcn213 ? 4 : 0);
    if (address < 0 || address > kLastTurnoutAddress)
        return std::nullopt;
    return address;
}

QByteArray setTurnout(int address, int output, bool activate) {
    Q_ASSERT(address >= 0 && address <= kLastTurnoutAddress && (output == 0 || output == 1));
    const quint8 command = static_cast<quint8>(0x80 | (activate ? 0x08 : 0x00) | output);
    return xbus({0x53, static_cast<quint8>(address >> 8), low(address), command});
}

bool isLocoAddress(int address) {
    return xpressnet::isLocoAddress(address);
}

QByteArray locoDrive(xpressnet::SpeedSteps steps, int address, quint8 speedByte) {
    Q_ASSERT(isLocoAddress(address));
    return xbus({0xE4, driveIdentification(steps), locoHigh(address), low(address), speedByte});
}

QByteArray locoFunction(int address, int function, bool on) {
    Q_ASSERT(isLocoAddress(address) && function >= 0 && function <= kLastFunction);
    const quint8 switching = static_cast<quint8>((on ? 0x40 : 0x00) | function);
    return xbus({0xE4, 0xF8, locoHigh(address), low(address), switching});
}

QList<Dataset> splitDatasets(const QByteArray& bytes, QByteArray* rest) {
    QList<Dataset> datasets;
    qsizetype at = 0;
    while (bytes.size() - at >= 4) {
        const quint16 length = qFromLittleEndian<quint16>(bytes.constData() + at);
        // A length below the header's own four bytes cannot be followed: the rest is lost.
        if (length < 4 || bytes.size() - at < length)
            break;
        Dataset dataset;
        dataset.bytes = bytes.mid(at, length);
        dataset.header = qFromLittleEndian<quint16>(bytes.constData() + at + 2);
        dataset.data = dataset.bytes.mid(4);
        datasets.append(dataset);
        at += length;
    }
    if (rest)
        *rest = bytes.mid(at);
    return datasets;
}

std::optional<quint32> serialNumberOf(const Dataset& dataset) {
    if (dataset.header != header::SerialNumber || dataset.data.size() < 4)
        return std::nullopt;
    return qFromLittleEndian<quint32>(dataset.data.constData());
}

std::optional<SystemStateReport> systemStateOf(const Dataset& dataset) {
    if (dataset.header != header::SystemStateDataChanged || dataset.data.size() < 14)
        return std::nullopt;
    SystemStateReport report;
    report.centralState = static_cast<quint8>(dataset.data.at(12));
    report.centralStateEx = static_cast<quint8>(dataset.data.at(13));
    return report;
}

QByteArray systemStateDataChanged(const SystemStateReport& report) {
    QByteArray data(16, '\0');
    data[12] = static_cast<char>(report.centralState);
    data[13] = static_cast<char>(report.centralStateEx);
    data[15] = 0x01;  // capabilities: DCC
    return dataset(header::SystemStateDataChanged, data);
}

QByteArray serialNumberReply(quint32 serial) {
    QByteArray data(4, '\0');
    qToLittleEndian<quint32>(serial, data.data());
    return dataset(header::SerialNumber, data);
}

QByteArray trackPowerOffBroadcast() {
    return xbus({0x61, 0x00});
}

QByteArray trackPowerOnBroadcast() {
    return xbus({0x61, 0x01});
}

QByteArray stoppedBroadcast() {
    return xbus({0x81, 0x00});
}

QByteArray statusChanged(quint8 centralState) {
    return xbus({0x62, 0x22, centralState});
}

QByteArray turnoutInfo(int address, int position) {
    return xbus({0x43, static_cast<quint8>(address >> 8), low(address),
                 static_cast<quint8>(position & 0x03)});
}

}  // namespace korvat::z21
