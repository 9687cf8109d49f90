#include "station/dccex/accessoryline.h"

#include "station/accessoryencoding.h"
#include "station/dccex/messages.h"

namespace korvat::dccex {

bool accessoryLine(const Row& inOut, QByteArray* line, QString* why) {
    QByteArray request;
    if (!dccAccessoryFrame(inOut, false, &request, why))
        return false;
    // 52 AA 1000 1 B1 B0 P: the address byte, the pair and the output as the request holds them.
    const int DecoderNr = static_cast<quint8>(request.at(1));
    const int data = static_cast<quint8>(request.at(2));
    const AccessoryOutput output = accessoryOutput(DecoderNr, ((data >> 1) & 0x03) + 1);
    *line = accessory(output.address, output.subaddress, data & 0x01);
    return true;
}

}  // namespace korvat::dccex
