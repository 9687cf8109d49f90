// korvat4w-cli import-grid [--format D|R|M] [--no-exclusions] GRID LAYOUT.MDB: a new layout file
// from a diagram written as text, compiled as the editor's save would.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/filebeside.h"
#include "clicommand.h"
#include "clipipeline.h"
#include "diagram/grid.h"
#include "diagram/gridtext.h"
#include "layoutfile/installeddata.h"
#include "layoutfile/layoutdatabase.h"

namespace {

using namespace korvat;

int runImportGrid(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QStringList args;
    cli::PipelineOptions options;
    options.format = QStringLiteral("D");
    if (!cli::parsePipelineArguments(arguments, true, &options, &args, err))
        return cli::kExitBadInput;
    if (args.size() != 2) {
        err << "Aufruf: korvat4w-cli import-grid [--format D|R|M] [--no-exclusions] RASTER "
               "LAYOUT.MDB\n";
        return cli::kExitBadInput;
    }
    const QString gridPath = args[0], layoutPath = args[1];
    if (QFileInfo::exists(layoutPath)) {
        err << "Die Datei '" << layoutPath << "' ist bereits vorhanden und wird nicht "
            << "überschrieben.\n";
        return cli::kExitBadInput;
    }
    GridText text;
    QString problem;
    if (!readGridTextFile(gridPath, GridTextMode::Exact, &text, &problem)) {
        err << gridPath << ": " << problem << '\n';
        return cli::kExitBadInput;
    }

    // The layout is made beside its target and renamed onto it only when it is complete.
    const QFileInfo target(layoutPath);
    FileBeside layout(target.absoluteFilePath());
    if (!QFile::copy(installed::templatePath(), layout.path())) {
        err << "Die Vorlage '" << QDir::toNativeSeparators(installed::templatePath())
            << "' kann nicht nach '" << layoutPath << "' kopiert werden.\n";
        return cli::kExitRefused;
    }
    QFile(layout.path())
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    int status = cli::kExitRefused;
    {
        LayoutDatabase db;
        if (!db.open(layout.path())) {
            err << db.lastError().message() << '\n';
            return cli::kExitRefused;
        }
        Grid grid;
        placeGridText(grid, text);
        status = cli::runPipeline(db, grid, target.absoluteFilePath(), options, out, err);
    }
    if (status != cli::kExitDone)
        return status;
    if (!layout.place()) {
        err << "Die Datei '" << layoutPath << "' kann nicht angelegt werden.\n";
        return cli::kExitRefused;
    }
    return cli::kExitDone;
}

}  // namespace

KORVAT_CLI_COMMAND({QStringLiteral("import-grid"),
                    QStringLiteral("import-grid [--format D|R|M] [--no-exclusions] RASTER "
                                   "LAYOUT.MDB"),
                    runImportGrid})
