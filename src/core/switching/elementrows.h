#pragma once

#include <QList>
#include <QString>

#include "layoutfile/row.h"

namespace korvat {

class CommandStationSession;

// One element of IN_OUT: its first row carries the name, the rows of its further positions
// follow with ElementNr " ". rows[k - 1] is position k.
struct ElementRows {
    QString name;
    QList<Row> rows;
};

// The elements of IN_OUT in table order. Rows before the first named row belong to no element.
QList<ElementRows> elementsOf(const QList<Row>& inOut);

// How sending one position of an element ended.
enum class SwitchOutcome {
    Sent,
    Refused,     // the row cannot be sent (its address or output); the user was told why
    Unreachable  // the command station cannot be reached (port or format); the user was told
};

// Sends position `position` (1 to 4) of the element in the layout's format. Every row carries the
// element's name for the message when it is refused, since only the first row names it.
SwitchOutcome switchPosition(CommandStationSession& station, const ElementRows& element,
                             int position);

}  // namespace korvat
