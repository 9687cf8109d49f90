#pragma once

#include <QList>
#include <QString>

namespace korvat {

class Row;

// What setting and releasing a route read from the tables and the diagram labels. Every text
// test here is case-sensitive, as the labels and the rows are written.

inline const QString kTrainRoute = QStringLiteral("Zugfahrstr");
inline const QString kShuntingRoute = QStringLiteral("Rangierweg");

// The set-route registry's key of a route: "Zugfahrstr 12", "Rangierweg 5".
QString routeKey(const QString& routeKind, int number);
// The route kind of a key: the text before its first blank.
QString routeKindOfKey(const QString& key);

// The rows of route `number` of kind `routeKind` (`ZugFahrRaWeg`): the first run of consecutive
// `Fahrstr` rows with that `FahrstrNr` and kind, in table order. Empty when there is none.
QList<Row> routeRows(const QList<Row>& fahrstrRows, const QString& routeKind, int number);

// A route's first row names its start in `SigArt` ("Anfangs..."), its last row its end ("End...").
bool isRouteFirstRow(const Row& fahrstrRow);
bool isRouteLastRow(const Row& fahrstrRow);

// A diagram cell holds a train, a wagon or a locomotive when its label says so.
bool isOccupiedLabel(const QString& label);

// The signal numbers a `Gleisbild` row's `SigBelegung` lists: " 3 12 " gives 3 and 12. The field
// starts with a blank and every number is followed by one; reading stops when one character or
// less is left, and a part that is not a number reads as 0.
QList<int> signalNumbersOf(const QString& sigBelegung);

// A `Gleisbild` row of a siding (else an approach section, when it lists signal numbers).
bool isSidingRow(const Row& gleisbildRow);
// A `Gleisbild` row whose `ZugBelegung` is the single blank of a free track.
bool isEmptyTrackRow(const Row& gleisbildRow);

// The track name of a label: the label up to its first ";" (the whole label without one).
QString trackNameOfLabel(const QString& label);

}  // namespace korvat
