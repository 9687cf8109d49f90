#pragma once

#include <QByteArray>
#include <QString>

namespace korvat::z21 {

// What a datagram of the Z21 LAN protocol means, in German, for the monitor and the simulator's
// console: one text per dataset, joined by "; ". fromStation tells the station's answers and
// broadcasts from the program's requests where the same header means both.
QString describeDatagram(const QByteArray& datagram, bool fromStation);

}  // namespace korvat::z21
