// korvat4w-cli print LAYOUT.MDB WHAT OUT.pdf: one of the program's prints of a stored layout,
// written to a PDF file with the same pages the printer gets.
#include <QFileInfo>

#include "app/printcommands.h"
#include "base/clock.h"
#include "base/pageprinter.h"
#include "cliarguments.h"
#include "clicommand.h"
#include "clipipeline.h"
#include "compiler/printpages.h"
#include "diagram/grid.h"
#include "layoutfile/layoutdatabase.h"

namespace {

using namespace korvat;

const char* kUsage =
    "Aufruf: korvat4w-cli print LAYOUT.MDB gleisbild|inout|zuege|loks|standardbelegung AUSGABE.pdf";

int runPrint(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QStringList args = cli::CommandArguments::positionalOnly(arguments);
    if (args.size() != 3) {
        err << kUsage << '\n';
        return cli::kExitBadInput;
    }
    const std::optional<PrintKind> kind = printKindNamed(args[1]);
    if (!kind) {
        err << "Unbekannter Ausdruck: " << args[1] << '\n' << kUsage << '\n';
        return cli::kExitBadInput;
    }
    LayoutDatabase db;
    if (!db.open(args[0])) {
        err << db.lastError().description << '\n';
        return cli::kExitBadInput;
    }
    Grid grid;
    if (*kind == PrintKind::Diagram) {
        if (const int status = cli::drawStoredDiagram(db, grid, err); status != cli::kExitDone)
            return status;
    }
    SystemClock clock;
    const PrintFooter footer{QFileInfo(args[0]).absoluteFilePath(), clock.today()};
    PrintJob job;
    if (!printJob(*kind, db, grid, footer, &job)) {
        err << db.lastError().message() << '\n';
        return cli::kExitRefused;
    }
    if (!printToPdf(args[2], job)) {
        err << "Die Datei kann nicht geschrieben werden: " << args[2] << '\n';
        return cli::kExitRefused;
    }
    out << args[2] << '\n';
    return cli::kExitDone;
}

}  // namespace

KORVAT_CLI_COMMAND({QStringLiteral("print"),
                    QStringLiteral("print LAYOUT.MDB gleisbild|inout|zuege|loks|standardbelegung "
                                   "AUSGABE.pdf"),
                    runPrint, true})
