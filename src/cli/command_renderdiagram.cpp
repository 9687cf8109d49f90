// korvat4w-cli render-diagram LAYOUT.MDB BILD.png [FAKTOR]: the stored diagram with its occupancy
// as a picture, drawn by the same painter as the diagram window, for documentation and checks.
#include <QImage>
#include <QPainter>

#include "cliarguments.h"
#include "clicommand.h"
#include "clipipeline.h"
#include "diagram/grid.h"
#include "diagram/gridgeometry.h"
#include "diagram/gridpainter.h"
#include "layoutfile/layoutdatabase.h"

namespace {

using namespace korvat;

int runRenderDiagram(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // The command has no options: anything that looks like one is a wrong call.
    const QStringList args = cli::CommandArguments::positionalOnly(arguments);
    bool scaleOk = args.size() == 2;
    const int scale = args.size() == 3 ? args[2].toInt(&scaleOk) : 1;
    if (args.size() < 2 || args.size() > 3 || !scaleOk || scale < 1 || scale > 8) {
        err << "Aufruf: korvat4w-cli render-diagram LAYOUT.MDB BILD.png [FAKTOR 1-8]\n";
        return cli::kExitBadInput;
    }
    LayoutDatabase db;
    if (!db.open(args[0])) {
        err << db.lastError().description << '\n';
        return cli::kExitBadInput;
    }
    Grid grid;
    if (const int status = cli::drawStoredDiagram(db, grid, err); status != cli::kExitDone)
        return status;
    QImage image(gridPixelSize() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    paintGrid(painter, grid);
    painter.end();
    if (!image.save(args[1], "PNG")) {
        err << "Das Bild kann nicht geschrieben werden: " << args[1] << '\n';
        return cli::kExitRefused;
    }
    out << args[1] << '\n';
    return cli::kExitDone;
}

}  // namespace

KORVAT_CLI_COMMAND({QStringLiteral("render-diagram"),
                    QStringLiteral("render-diagram LAYOUT.MDB BILD.png [FAKTOR]"),
                    runRenderDiagram})
