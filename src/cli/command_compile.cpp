// korvat4w-cli compile [--no-exclusions] LAYOUT.MDB: recompiles a layout file from its stored
// diagram, as saving it in the editor would (elements still in place keep their decoder
// addresses); the file stays as it was when that is refused.
#include <QFileInfo>

#include "clicommand.h"
#include "clipipeline.h"
#include "diagram/grid.h"
#include "layoutfile/layoutdatabase.h"

namespace {

using namespace korvat;

int runCompile(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QStringList args;
    cli::PipelineOptions options;
    options.keepAddresses = true;
    if (!cli::parsePipelineArguments(arguments, false, &options, &args, err))
        return cli::kExitBadInput;
    if (args.size() != 1) {
        err << "Aufruf: korvat4w-cli compile [--no-exclusions] LAYOUT.MDB\n";
        return cli::kExitBadInput;
    }
    LayoutDatabase db;
    Grid grid;
    if (const int status = cli::openDiagram(args[0], db, grid, err); status != cli::kExitDone)
        return status;
    return cli::runPipeline(db, grid, QFileInfo(args[0]).absoluteFilePath(), options, out, err);
}

}  // namespace

KORVAT_CLI_COMMAND({QStringLiteral("compile"),
                    QStringLiteral("compile [--no-exclusions] LAYOUT.MDB"), runCompile})
