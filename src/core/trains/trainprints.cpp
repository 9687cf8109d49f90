#include "trains/trainprints.h"

#include "base/printer.h"
#include "compiler/printpages.h"
#include "layoutfile/row.h"
#include "trains/locolisting.h"

namespace korvat {

namespace {

constexpr int kLastLine = 60;
// The lines of a page (3 to 60) must lie inside the frame that ends at 15000, above the footer;
// with the wider pitch of the screen lists the last thirteen would run off the paper.
constexpr double kRowPitch = 210;
constexpr double kRowTop = 310;
constexpr double kHeadY = 400;

void frame(Printer& printer, double firstColumnLine) {
    printer.drawLine(100, 700, 11000, 700);
    printer.drawLine(firstColumnLine, 100, firstColumnLine, 15000);
}

double rowY(int line) {
    return kRowPitch * line + kRowTop;
}

}  // namespace

void printTrains(Printer& printer, const QList<Row>& zugdefRows, const PrintFooter& footer) {
    ListPages pages(printer, footer, kLastLine, [](Printer& p, int) {
        p.drawText(200, kHeadY, QStringLiteral("Zug Nr."));
        p.drawText(950, kHeadY, QStringLiteral("Zugbezeichnung"));
        frame(p, 850);
    });
    pages.begin(false);
    for (const Row& row : zugdefRows) {
        const double y = rowY(pages.nextLine());
        printer.drawText(300, y, row.text(u"ZugNr"));
        printer.drawText(950, y, row.text(u"ZugArt"));
    }
    pages.finish();
}

void printLocos(Printer& printer, const QList<Row>& zugdefRows, const PrintFooter& footer) {
    ListPages pages(printer, footer, kLastLine, [](Printer& p, int page) {
        p.drawText(200, kHeadY, QStringLiteral("Lok Nr."));
        p.drawText(950, kHeadY, QStringLiteral("Zugbezeichnung"));
        p.drawText(8200, kHeadY, QStringLiteral("Decodernr."));
        p.drawText(9200, kHeadY, QStringLiteral("Fahrstufen"));
        // The number column has always been a little narrower after the first page.
        frame(p, page == 1 ? 850 : 820);
        p.drawLine(8100, 100, 8100, 15000);
        p.drawLine(9100, 100, 9100, 15000);
    });
    pages.begin(false);
    const QList<bool> accepted = acceptedLocoRows(zugdefRows);
    for (qsizetype i = 0; i < zugdefRows.size(); ++i) {
        const double y = rowY(pages.nextLine());
        if (!accepted.at(i))
            continue;
        const Row& row = zugdefRows.at(i);
        printer.drawText(300, y, row.text(u"LokNr"));
        printer.drawText(950, y, row.text(u"ZugArt"));
        printer.drawText(8200, y, QString::number(row.integer(u"Decod")));
        printer.drawText(9200, y, QString::number(row.integer(u"Fahrstufe")));
    }
    pages.finish();
}

}  // namespace korvat
