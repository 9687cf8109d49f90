#pragma once

#include <QByteArray>
#include <QString>

namespace korvat {
class Row;
}

namespace korvat::dccex {

// The <a> command for a row of IN_OUT: the decoder output its XpressNet request reaches, with
// the row's position as the last number. A row no request can carry is refused with the same
// reason in German, so both formats accept exactly the same rows.
bool accessoryLine(const Row& inOut, QByteArray* line, QString* why);

}  // namespace korvat::dccex
