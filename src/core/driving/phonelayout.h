#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace korvat {

// What phones see of the layout beyond its trains, and what they may do to it: its switchable
// elements and its computed routes. The program's own single switching and route setting stand
// behind it, so a phone meets every check and message the windows have.
class PhoneLayout {
public:
    // One line of the lists phones show.
    struct Entry {
        QString systemName;  // what the phone sends back to act on the entry
        QString userName;    // what the phone shows
        int state = 0;       // for an element the position shown (0: none), for a route 1 = set
        bool operator==(const Entry&) const = default;
    };
    // What a request did: `done` when it reached the layout; `messages` are what the program
    // told the user on the way, in their order.
    struct Outcome {
        bool done = false;
        QStringList messages;
    };

    virtual ~PhoneLayout() = default;

    // The switchable elements of the open layout, each once, in the order of the diagram.
    virtual QList<Entry> elements() = 0;
    // The computed train and shunting routes of the open layout, in table order.
    virtual QList<Entry> routes() = 0;
    // Puts the element into position 1 or 2 through single switching.
    virtual Outcome switchElement(const QString& systemName, int position) = 0;
    // Sets the route through the route setting of the route window.
    virtual Outcome setRoute(const QString& systemName) = 0;
};

}  // namespace korvat
