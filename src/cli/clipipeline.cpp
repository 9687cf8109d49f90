#include "clipipeline.h"
#include "layoutfile/interfacesettingsrow.h"

#include "app/savepipeline.h"
#include "base/appstate.h"
#include "cliprompts.h"
#include "diagram/diagramlists.h"
#include "diagram/tileloading.h"
#include "layoutfile/layoutdatabase.h"

namespace korvat::cli {

int runPipeline(LayoutDatabase& db, Grid& grid, const QString& layoutPath,
                const PipelineOptions& options, QTextStream& out, QTextStream& err) {
    AppState state;
    RuntimeError error;
    if (!loadInterfaceSettings(db, &state.interface, &error)) {
        err << error.message() << '\n';
        return kExitRefused;
    }
    if (!options.format.isEmpty())
        state.interface.Formatfeld = options.format;
    state.Anlagendatei = layoutPath;
    DiagramLists lists;
    CliPrompts prompts(out);
    SavePipelineContext context{db, grid, lists, state, prompts};
    context.computeExclusions = options.exclusions;
    context.formatLetter = state.interface.Formatfeld;
    if (runSavePipeline(context, &error))
        return kExitDone;
    out.flush();
    err << (error.number == errors::kCompilerLimit ? error.description : error.message()) << '\n';
    return kExitRefused;
}

int openDiagram(const QString& path, LayoutDatabase& db, Grid& grid, QTextStream& err) {
    if (!db.open(path)) {
        err << db.lastError().description << '\n';
        return kExitBadInput;
    }
    if (!loadTiles(grid, db)) {
        err << db.lastError().message() << '\n';
        return kExitRefused;
    }
    return kExitDone;
}

bool takeOptions(QStringList& args, bool allowFormat, PipelineOptions* options, QTextStream& err) {
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--no-exclusions")) {
            options->exclusions = false;
        } else if (allowFormat && arg == QLatin1String("--format")) {
            const QString value = args.value(++i);
            if (value != QLatin1String("D") && value != QLatin1String("R") &&
                value != QLatin1String("M")) {
                err << "Unbekanntes Format \"" << value << "\": erlaubt sind D, R und M.\n";
                return false;
            }
            options->format = value;
        } else if (arg.startsWith(QLatin1String("--"))) {
            err << "Unbekannte Option: " << arg << '\n';
            return false;
        } else {
            rest << arg;
        }
    }
    args = rest;
    return true;
}

}  // namespace korvat::cli
