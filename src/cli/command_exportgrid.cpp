// korvat4w-cli export-grid LAYOUT.MDB: the stored diagram as 25 lines of 35 tile numbers.
#include "cliarguments.h"
#include "clicommand.h"
#include "clipipeline.h"
#include "diagram/grid.h"
#include "diagram/gridtext.h"
#include "layoutfile/layoutdatabase.h"

namespace {

using namespace korvat;

int runExportGrid(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // The command has no options: anything that looks like one is a wrong call.
    const QStringList args = cli::CommandArguments::positionalOnly(arguments);
    if (args.size() != 1) {
        err << "Aufruf: korvat4w-cli export-grid LAYOUT.MDB\n";
        return cli::kExitBadInput;
    }
    LayoutDatabase db;
    Grid grid;
    if (const int status = cli::openDiagram(args[0], db, grid, err); status != cli::kExitDone)
        return status;
    out << gridToText(grid);
    return cli::kExitDone;
}

}  // namespace

KORVAT_CLI_COMMAND({QStringLiteral("export-grid"), QStringLiteral("export-grid LAYOUT.MDB"),
                    runExportGrid})
