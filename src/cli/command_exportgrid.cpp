// korvat4w-cli export-grid LAYOUT.MDB: the stored diagram as 25 lines of 35 tile numbers.
#include "clicommand.h"
#include "clipipeline.h"
#include "diagram/grid.h"
#include "diagram/gridtext.h"
#include "diagram/tileloading.h"
#include "layoutfile/layoutdatabase.h"

namespace {

using namespace korvat;

int runExportGrid(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.size() != 1) {
        err << "Aufruf: korvat4w-cli export-grid LAYOUT.MDB\n";
        return cli::kExitBadInput;
    }
    LayoutDatabase db;
    if (!db.open(args[0])) {
        err << db.lastError().description << '\n';
        return cli::kExitBadInput;
    }
    Grid grid;
    if (!loadTiles(grid, db)) {
        err << db.lastError().message() << '\n';
        return cli::kExitRefused;
    }
    out << gridToText(grid);
    return cli::kExitDone;
}

}  // namespace

KORVAT_CLI_COMMAND({QStringLiteral("export-grid"), QStringLiteral("export-grid LAYOUT.MDB"),
                    runExportGrid})
