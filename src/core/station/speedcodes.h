#pragma once

#include <QStringList>

namespace korvat {

// The NMRA speed codes of the throttle, index = speed step, index 0 = stop. In the 28-step
// table the lowest speed bit stands leftmost (bit 4 of the speed byte), as DCC places it.
const QStringList& Fahrstufen14();
const QStringList& Fahrstufen2728();

// s = Stufe * steps / 128 in single precision, rounded to the nearest step (halves to even),
// kept inside 0..steps so a slider out of range cannot index past the table.
int speedStep(int Stufe, int steps);
// The five-bit speed code of step s: from Fahrstufen14 for 14 steps, else Fahrstufen2728.
quint8 speedCode(int steps, int s);

}  // namespace korvat
