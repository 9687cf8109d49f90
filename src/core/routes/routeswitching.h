#pragma once

#include <QList>
#include <QStringList>

namespace korvat {

class CommandStation;
class Row;

// How the outputs of a route go to the command station.
enum class RouteSwitching {
    // Setting a train route: DCC in four passes (turnouts, switchable elements, signals, tracks).
    SetTrainRoute,
    // Setting a shunting route: as a train route, but DCC leaves main signals as they are.
    SetShuntingRoute,
    // Switching a route back: one pass, main signals included.
    Release,
};

// Every `IN_OUT` row whose `Ausgang` is an entry of `ausgangsListe`, walking the list in order.
// An entry equal to the one handled just before it is skipped (a track that covers several route
// cells goes out once); output 0 is never switched.
QList<Row> routeOutputRows(const QList<Row>& inOut, const QStringList& ausgangsListe);

// Sends the route's rows to the command station, which orders them as its protocol needs (DCC
// turnouts before signals before tracks). A row no frame can carry is named to the user and
// passed over. False when the port failed: the user was told, the port is closed, the rest of
// the list was not sent.
bool switchRouteOutputs(CommandStation& station, const QList<Row>& inOut,
                        const QStringList& ausgangsListe, RouteSwitching how);

}  // namespace korvat
