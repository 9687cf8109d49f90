#pragma once

#include <QString>
#include <QStringList>

namespace korvat {

// What the options Stellung1 .. Stellung4 of the switching windows offer for an element: how
// many positions it has and what each one is called. The IN/OUT definition editor and single
// switching show the same options for the same element.
struct PositionCaptions {
    // Options shown, from Stellung1 on: 2, 3 for a single slip switch, 4 for a double one;
    // 0 when the element cannot be switched at all.
    int positions = 0;
    // Captions of the shown options in order. A null string leaves that option's caption as it
    // was (a signal that is neither a main nor a shunting signal has no name for "go").
    QStringList captions;

    bool switchable() const { return positions > 0; }
};

// The options for an element name ("Weiche Nr. 4", "Hauptsignal Nr. 3"). Names are tested by
// exact-case substrings in a fixed order, the first match deciding: "signal", "Weiche",
// "Einfache", "Doppelte", "leis", "elem". Crossing turnouts are written "...weiche" in lower
// case, so "Weiche" finds plain turnouts only.
PositionCaptions positionCaptions(const QString& elementName);

}  // namespace korvat
