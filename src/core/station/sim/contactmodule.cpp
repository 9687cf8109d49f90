#include "station/sim/contactmodule.h"

#include "station/contactmodulebits.h"

namespace korvat::sim {

void ContactModule::trigger(int number) {
    setContact(number, true);
}

void ContactModule::setContact(int number, bool on) {
    if (number < 1 || number > contactmodule::kContactCount)
        return;
    if (on)
        m_latched |= 1u << (number - 1);
    else
        m_latched &= ~(1u << (number - 1));
}

bool ContactModule::contact(int number) const {
    return number >= 1 && number <= contactmodule::kContactCount &&
           (m_latched & (1u << (number - 1)));
}

QByteArray ContactModule::handle(const QByteArray& frame) {
    const quint32 acknowledged = contactmodule::acknowledgedContacts(frame);
    if (acknowledged) {
        m_latched &= ~acknowledged;
        ++m_acknowledgements;
    } else {
        ++m_polls;
    }
    return contactmodule::levels(m_latched);
}

}  // namespace korvat::sim
