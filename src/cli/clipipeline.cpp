#include "clipipeline.h"

#include "cliarguments.h"
#include "layoutfile/interfacesettingsrow.h"

#include "app/savepipeline.h"
#include "base/appstate.h"
#include "cliprompts.h"
#include "diagram/diagramlists.h"
#include "diagram/rendering.h"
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
    context.keepAddresses = options.keepAddresses;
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

int drawStoredDiagram(LayoutDatabase& db, Grid& grid, QTextStream& err) {
    DiagramLists lists;
    // Without windows there is no palette or occupancy editor to close.
    struct NoWindows final : DiagramRedrawView {
        void hidePalette() override {}
        void closeCurrentOccupancyEditor() override {}
    } noWindows;
    if (!Bildaufbau(grid, db, lists, noWindows)) {
        err << db.lastError().message() << '\n';
        return kExitRefused;
    }
    return kExitDone;
}

bool parsePipelineArguments(const QStringList& arguments, bool allowFormat,
                            PipelineOptions* options, QStringList* positional, QTextStream& err) {
    QList<QCommandLineOption> known{QCommandLineOption(QStringLiteral("no-exclusions"))};
    if (allowFormat)
        known << QCommandLineOption(QStringLiteral("format"), QString(), QStringLiteral("D|R|M"));
    CommandArguments parsed(known);
    const bool read = parsed.parse(arguments);
    if (!read && parsed.unknownOption()) {
        err << "Unbekannte Option: " << parsed.wrongArgument() << '\n';
        return false;
    }
    // Only --format takes a value: a missing one is an unknown format like any other.
    if (!read || (allowFormat && parsed.isSet(QStringLiteral("format")))) {
        const QString format = read ? parsed.value(QStringLiteral("format")) : QString();
        if (format != QLatin1String("D") && format != QLatin1String("R") &&
            format != QLatin1String("M")) {
            err << "Unbekanntes Format \"" << format << "\": erlaubt sind D, R und M.\n";
            return false;
        }
        options->format = format;
    }
    options->exclusions = !parsed.isSet(QStringLiteral("no-exclusions"));
    *positional = parsed.positional();
    return true;
}

}  // namespace korvat::cli
