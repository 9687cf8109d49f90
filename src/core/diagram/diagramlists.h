#pragma once

#include <QStringList>

namespace korvat {

// The working lists the diagram carries for the other subsystems. The set-route registry is the
// three parallel lists eingFahrstrListe / FahrstrZeit / Koordinaten: entry k of each belongs to
// the same route, and they are only ever emptied together.
struct DiagramLists {
    QStringList eingFahrstrListe;  // "Zugfahrstr 12", "Rangierweg 5"
    // When the route was set: seconds on the monotonic clock (Clock::monotonicMs() / 1000), so
    // that a route set before midnight is not due for a day.
    QStringList FahrstrZeit;
    QStringList Koordinaten;     // cell index of the route's first element
    QStringList Zwischenliste;   // scratch of one route setting: "cell  position"
    QStringList SeqListe;        // working stack of the compiler walks
    QStringList Ausschlußliste;  // scratch of the exclusion computation

    void appendSetRoute(const QString& key, qint64 setSeconds, int startCell) {
        eingFahrstrListe << key;
        FahrstrZeit << QString::number(setSeconds);
        Koordinaten << QString::number(startCell);
    }
    void removeSetRoute(int k) {
        eingFahrstrListe.removeAt(k);
        FahrstrZeit.removeAt(k);
        Koordinaten.removeAt(k);
    }
    void clearSetRoutes() {
        eingFahrstrListe.clear();
        FahrstrZeit.clear();
        Koordinaten.clear();
    }
};

}  // namespace korvat
