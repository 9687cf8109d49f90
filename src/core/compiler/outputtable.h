#pragma once

#include <QList>
#include <QString>

#include "base/runtimeerror.h"

namespace korvat {

class Grid;
class LayoutDatabase;
class UserPrompts;

// One row of `IN_OUT` as the output table generation writes it.
struct OutputRow {
    int xyFeld = 0;           // the element's cell on its first row, 0 on its further rows
    QString ElementNr;        // the element's label on its first row, " " on its further rows
    QString Stellung;         // the position this output produces
    int Ausgang = 0;          // running output number over the whole table
    int DecoderNr = 0;        // accessory decoder
    int DecoderAusgang = 0;   // output pair on that decoder, 1 to 4
    QString DecAusgStellung;  // which output of the pair, "0" or "1"
    int MM_Ausgang = 0;       // accessory address of the pair for the command station
    bool operator==(const OutputRow&) const = default;
};

// The number an element label carries: the whole number after its last " Nr. "
// ("Weiche Nr. 12" -> 12, "Hauptsignal Nr. 105" -> 105); 0 when there is none.
int elementNumber(const QString& label);

// Fills the default address fields from row.Ausgang for a digital format letter: eight outputs
// per decoder, two per pair; the DCC formats also get the command-station address.
void fillDefaultAddress(OutputRow& row, const QString& formatLetter);

// The output rows of a diagram, in table order: turnouts and crossing turnouts, switchable
// elements, main signals, approach sections, sidings, shunting signals, each by number.
QList<OutputRow> computeOutputTable(const Grid& grid, const QString& formatLetter);

// "Es sind 4 Ausgänge = 1 Decoder erforderlich."
QString outputCountMessage(int outputs);

// Rebuilds `IN_OUT` from the cell labels that the saved `Gleisbild` table gives, with default
// addresses for the format letter ("D", "R", "M"), and tells the user how many outputs and
// decoders the layout needs. Runs inside the caller's transaction.
bool IN_OUT_Erstell(LayoutDatabase& db, const QString& formatLetter, UserPrompts& prompts,
                    RuntimeError* error);

}  // namespace korvat
