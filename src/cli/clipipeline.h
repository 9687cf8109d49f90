#pragma once

#include <QStringList>
#include <QTextStream>

namespace korvat {
class Grid;
class LayoutDatabase;
}  // namespace korvat

namespace korvat::cli {

// Exit status of the commands: 0 done, 1 the layout was refused (the file is unchanged or not
// made), 2 bad input.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitBadInput = 2;

struct PipelineOptions {
    bool exclusions = true;
    QString format;  // empty: the format stored in the layout
    // The decoder addresses the layout holds stay with elements still in place; a new file has
    // none to keep.
    bool keepAddresses = false;
};

// Runs the whole save on an open layout with the diagram in grid, as if saved to layoutPath.
// Prompts go to out, a refusal to err. Returns the exit status.
int runPipeline(LayoutDatabase& db, Grid& grid, const QString& layoutPath,
                const PipelineOptions& options, QTextStream& out, QTextStream& err);

// Opens a layout file and loads its stored diagram into grid. Returns kExitDone, or the exit
// status after telling err why not.
int openDiagram(const QString& path, LayoutDatabase& db, Grid& grid, QTextStream& err);

// Draws the diagram of an open layout into grid as opening it shows it: tiles, labels and the
// stored occupancy (no route is set outside a running program). Returns kExitDone, or the exit
// status after telling err why not.
int drawStoredDiagram(LayoutDatabase& db, Grid& grid, QTextStream& err);

// Reads "--no-exclusions" and "--format X" from arguments and leaves the others in positional.
// False (and a message on err) when an option is unknown or its value wrong; allowFormat = false
// refuses --format.
bool parsePipelineArguments(const QStringList& arguments, bool allowFormat,
                            PipelineOptions* options, QStringList* positional, QTextStream& err);

}  // namespace korvat::cli
