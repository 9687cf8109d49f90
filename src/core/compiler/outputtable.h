#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

// The kind part of an element label, before its last " Nr. " ("Weiche Nr. 12" -> "Weiche");
// the whole label when it carries no number.
QString elementKind(const QString& label);

// What a rebuild does with the addresses the table held before it.
enum class EnteredAddresses {
    Defaults,  // every output gets its default address
    Keep,      // elements still at their cell with their kind keep the addresses entered for them
};

// How many elements a rebuild that keeps addresses served each way.
struct KeptAddresses {
    int kept = 0;       // took over the addresses of their positions
    int defaulted = 0;  // got default addresses
};

// An element is a block of rows from a row with a cell to the next one. Every element of
// outputs whose cell held an element of the same kind with as many positions in before takes
// over Ausgang, DecoderNr, DecoderAusgang, DecAusgStellung and MM_Ausgang of each position; its
// number may differ, since a save numbers the elements anew.
KeptAddresses keepEnteredAddresses(QList<OutputRow>& outputs, const QList<OutputRow>& before);

// "12 Elemente haben ihre Schaltadressen behalten, 2 Elemente erhielten neue Standardadressen."
QString keptAddressesMessage(const KeptAddresses& counts);

// The labels of the elements with a switched position (Ausgang not 0) on a decoder above 255:
// an accessory frame carries the decoder in one byte, so such a position cannot be switched.
QStringList unsendableElements(const QList<OutputRow>& outputs);

// "Diese Elemente haben keine sendbare Decoderadresse (Decodernummer über 255): ..."
QString unsendableMessage(const QStringList& labels);

// Rebuilds `IN_OUT` from the cell labels that the saved `Gleisbild` table gives, with default
// addresses for the format letter ("D", "R", "M") or, with EnteredAddresses::Keep, the addresses
// the table held for elements that are still in place. Tells the user how many outputs and
// decoders the layout needs, how many elements kept their addresses (when the table held rows
// before) and which elements got no address an accessory frame can carry. Runs inside the
// caller's transaction; a failed read of the old rows fails the rebuild.
bool IN_OUT_Erstell(LayoutDatabase& db, const QString& formatLetter, UserPrompts& prompts,
                    RuntimeError* error, EnteredAddresses addresses = EnteredAddresses::Defaults);

}  // namespace korvat
