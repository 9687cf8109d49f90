#pragma once

#include <QList>
#include <QString>

namespace korvat {

class Row;

// The number of a locomotive as read from `LokNr` ("Lok 7", "Lok 12"): its last character when
// the text is five characters long, otherwise its last two; a text holding a "z" counts with its
// length instead. What is not a number counts as 0.
int locoNumber(const QString& lokNr);

// Which rows of `Zugdef` (in table order) stand for a locomotive of their own: a row counts when
// its train is not marked "ohne Lok" and its locomotive number is greater than the count of rows
// accepted before it, so numbers that repeat or go back are left out. One flag per row.
QList<bool> acceptedLocoRows(const QList<Row>& zugdefRows);

// The accepted rows themselves, in table order.
QList<Row> locoRows(const QList<Row>& zugdefRows);

// The locomotive of a train description "train type, locomotive, wagon kind": the part between
// the first ", " and the next ","; empty when the description does not hold both.
QString locoName(const QString& zugArt);

}  // namespace korvat
