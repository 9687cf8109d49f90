#include "station/contactmodulebits.h"

namespace korvat::contactmodule {

int portOf(int contact) {
    return contact <= 6 ? 0 : contact <= 12 ? 1 : 2;
}

int bitOf(int contact) {
    return contact <= 6 ? contact - 1 : contact <= 12 ? contact - 7 : contact - 11;
}

QByteArray levels(quint32 contacts) {
    QByteArray ports(3, '\0');
    for (int contact = 1; contact <= kContactCount; ++contact) {
        if (contacts & (1u << (contact - 1)))
            ports[portOf(contact)] =
                static_cast<char>(quint8(ports[portOf(contact)]) | (1u << bitOf(contact)));
    }
    return ports;
}

bool contactsIn(const QByteArray& levelBytes, quint32* contacts) {
    if (levelBytes.size() < 3)
        return false;
    quint32 found = 0;
    for (int contact = 1; contact <= kContactCount; ++contact) {
        if (quint8(levelBytes.at(portOf(contact))) & (1u << bitOf(contact)))
            found |= 1u << (contact - 1);
    }
    *contacts = found;
    return true;
}

QList<int> contactList(quint32 contacts) {
    QList<int> list;
    for (int contact = 1; contact <= kContactCount; ++contact) {
        if (contacts & (1u << (contact - 1)))
            list.append(contact);
    }
    return list;
}

bool isModuleFrame(const QByteArray& frame) {
    return frame.size() == kFrameSize &&
           frame.startsWith(QByteArray::fromRawData(kFrameStart, sizeof kFrameStart));
}

quint32 acknowledgedContacts(const QByteArray& frame) {
    if (!isModuleFrame(frame) || !(quint8(frame.at(6)) & kResetBit))
        return 0;
    QByteArray ports = frame.mid(4, 3);
    ports[2] = static_cast<char>(quint8(ports[2]) & ~kResetBit);
    quint32 contacts = 0;
    contactsIn(ports, &contacts);
    return contacts;
}

}  // namespace korvat::contactmodule
