#pragma once

#include <QString>

#include <optional>

#include "base/printer.h"

namespace korvat {

class Grid;
class LayoutDatabase;
class Program;
struct PrintFooter;

// The five prints of the program.
enum class PrintKind { Diagram, InOut, StandardOccupancy, Trains, Locos };

// The print's name on the command line ("gleisbild", "inout", "standardbelegung", "zuege",
// "loks"), or nothing for any other name.
std::optional<PrintKind> printKindNamed(const QString& name);

// The pages of one print of the open layout. The tables are read now, so that a preview that
// runs the job once more prints the same. False when a table could not be read (the reason in
// the database's lastError()): a list without its unreadable rows is no print of the layout.
bool printJob(PrintKind kind, LayoutDatabase& db, const Grid& grid, const PrintFooter& footer,
              PrintJob* job);

// The print menu commands: only with a saved layout open, its diagram shown and a child window
// active, otherwise nothing happens and nothing is said; then the printer dialog "Drucken".
void printCommand(Program& program, PrintKind kind);

// "Seitena&nsicht": the same pages in a preview window, under the same conditions.
void previewCommand(Program& program, PrintKind kind);

// "Seite &einrichten": the printer of every later print.
void pageSetupCommand(Program& program);

}  // namespace korvat
