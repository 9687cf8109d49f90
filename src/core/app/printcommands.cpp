#include "app/printcommands.h"

#include "app/mainwindowview.h"
#include "app/program.h"
#include "base/clock.h"
#include "base/userprompts.h"
#include "compiler/inoutprint.h"
#include "compiler/printpages.h"
#include "diagram/diagramprint.h"
#include "layoutfile/layoutdatabase.h"
#include "occupancy/standardoccupancyprint.h"
#include "trains/trainprints.h"

namespace korvat {

std::optional<PrintKind> printKindNamed(const QString& name) {
    static const QList<std::pair<QString, PrintKind>> names{
        {QStringLiteral("gleisbild"), PrintKind::Diagram},
        {QStringLiteral("inout"), PrintKind::InOut},
        {QStringLiteral("standardbelegung"), PrintKind::StandardOccupancy},
        {QStringLiteral("zuege"), PrintKind::Trains},
        {QStringLiteral("loks"), PrintKind::Locos},
    };
    for (const auto& [known, kind] : names) {
        if (known == name)
            return kind;
    }
    return std::nullopt;
}

// A table that cannot be read prints as an empty one: printing reports no errors.
PrintJob printJob(PrintKind kind, LayoutDatabase& db, const Grid& grid, const PrintFooter& footer) {
    switch (kind) {
        case PrintKind::Diagram:
            return [&grid](Printer& printer) { printDiagram(printer, grid); };
        case PrintKind::InOut:
            return [rows = db.rows(tables::IN_OUT), footer](Printer& printer) {
                printInOut(printer, rows, footer);
            };
        case PrintKind::StandardOccupancy:
            return [inOut = db.rows(tables::IN_OUT), zugdef = db.rows(tables::Zugdef),
                    footer](Printer& printer) {
                printStandardOccupancy(printer, inOut, zugdef, footer);
            };
        case PrintKind::Trains:
            return [rows = db.rows(tables::Zugdef), footer](Printer& printer) {
                printTrains(printer, rows, footer);
            };
        case PrintKind::Locos:
            return [rows = db.rows(tables::Zugdef), footer](Printer& printer) {
                printLocos(printer, rows, footer);
            };
    }
    return {};
}

namespace {

bool mayPrint(Program& program) {
    const AppState& state = program.state;
    return state.layoutLoaded() && state.diagramVisible && program.view().hasActiveChildWindow();
}

PrintJob jobOf(Program& program, PrintKind kind) {
    const PrintFooter footer{program.state.Anlagendatei, program.clock.today()};
    return printJob(kind, program.db, program.grid, footer);
}

}  // namespace

void printCommand(Program& program, PrintKind kind) {
    if (mayPrint(program))
        program.prompts.print(QStringLiteral("Drucken"), jobOf(program, kind));
}

void previewCommand(Program& program, PrintKind kind) {
    if (mayPrint(program))
        program.prompts.preview(QStringLiteral("Seitenansicht"), jobOf(program, kind));
}

void pageSetupCommand(Program& program) {
    program.prompts.setUpPrinter(QStringLiteral("Seite einrichten"));
}

}  // namespace korvat
