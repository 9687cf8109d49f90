// korvat4w-cli compile [--no-exclusions] LAYOUT.MDB: recompiles a layout file from its stored
// diagram, as saving it in the editor would; the file stays as it was when that is refused.
#include <QFileInfo>

#include "clicommand.h"
#include "clipipeline.h"
#include "diagram/grid.h"
#include "diagram/tileloading.h"
#include "layoutfile/layoutdatabase.h"

namespace {

using namespace korvat;

int runCompile(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QStringList args = arguments;
    cli::PipelineOptions options;
    if (!cli::takeOptions(args, false, &options, err))
        return cli::kExitBadInput;
    if (args.size() != 1) {
        err << "Aufruf: korvat4w-cli compile [--no-exclusions] LAYOUT.MDB\n";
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
    return cli::runPipeline(db, grid, QFileInfo(args[0]).absoluteFilePath(), options, out, err);
}

}  // namespace

KORVAT_CLI_COMMAND({QStringLiteral("compile"),
                    QStringLiteral("compile [--no-exclusions] LAYOUT.MDB"), runCompile})
