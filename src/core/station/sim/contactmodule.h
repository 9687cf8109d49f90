#pragma once

#include <QByteArray>

namespace korvat::sim {

// The ABACOM USB-µPIO input module as the program uses it: contacts latch when a train passes
// and stay reported until the program acknowledges them; every frame is answered with the
// levels of ports A, B and C.
class ContactModule {
public:
    // A train passes contact 1-17: it is reported until acknowledged.
    void trigger(int contact);
    // Sets or clears a contact directly (clearing is what an acknowledgement does).
    void setContact(int contact, bool on);
    bool contact(int contact) const;
    quint32 contacts() const { return m_latched; }

    // One seven-byte frame; returns the three port levels.
    QByteArray handle(const QByteArray& frame);

    int polls() const { return m_polls; }
    int acknowledgements() const { return m_acknowledgements; }

private:
    quint32 m_latched = 0;
    int m_polls = 0;
    int m_acknowledgements = 0;
};

}  // namespace korvat::sim
