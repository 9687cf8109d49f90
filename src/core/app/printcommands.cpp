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

bool printJob(PrintKind kind, LayoutDatabase& db, const Grid& grid, const PrintFooter& footer,
              PrintJob* job) {
    *job = {};
    QList<Row> inOut, zugdef;
    switch (kind) {
        case PrintKind::Diagram:
            *job = [&grid](Printer& printer) { printDiagram(printer, grid); };
            return true;
        case PrintKind::InOut:
            if (!db.rows(tables::IN_OUT, &inOut))
                return false;
            *job = [inOut, footer](Printer& printer) { printInOut(printer, inOut, footer); };
            return true;
        case PrintKind::StandardOccupancy:
            if (!db.rows(tables::IN_OUT, &inOut) || !db.rows(tables::Zugdef, &zugdef))
                return false;
            *job = [inOut, zugdef, footer](Printer& printer) {
                printStandardOccupancy(printer, inOut, zugdef, footer);
            };
            return true;
        case PrintKind::Trains:
            if (!db.rows(tables::Zugdef, &zugdef))
                return false;
            *job = [zugdef, footer](Printer& printer) { printTrains(printer, zugdef, footer); };
            return true;
        case PrintKind::Locos:
            if (!db.rows(tables::Zugdef, &zugdef))
                return false;
            *job = [zugdef, footer](Printer& printer) { printLocos(printer, zugdef, footer); };
            return true;
    }
    return false;
}

namespace {

bool mayPrint(Program& program) {
    const AppState& state = program.state;
    return state.layoutLoaded() && state.diagramVisible && program.view().hasActiveChildWindow();
}

// A table that cannot be read is reported; no dialog opens then.
bool jobOf(Program& program, PrintKind kind, PrintJob* job) {
    const PrintFooter footer{program.state.Anlagendatei, program.clock.today()};
    if (printJob(kind, program.db, program.grid, footer, job))
        return true;
    showRuntimeError(program.prompts, program.db.lastError());
    return false;
}

}  // namespace

void printCommand(Program& program, PrintKind kind) {
    PrintJob job;
    if (mayPrint(program) && jobOf(program, kind, &job))
        program.prompts.print(QStringLiteral("Drucken"), job);
}

void previewCommand(Program& program, PrintKind kind) {
    PrintJob job;
    if (mayPrint(program) && jobOf(program, kind, &job))
        program.prompts.preview(QStringLiteral("Seitenansicht"), job);
}

void pageSetupCommand(Program& program) {
    program.prompts.setUpPrinter(QStringLiteral("Seite einrichten"));
}

}  // namespace korvat
