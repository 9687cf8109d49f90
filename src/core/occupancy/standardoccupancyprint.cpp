#include "occupancy/standardoccupancyprint.h"

#include "base/printer.h"
#include "compiler/printpages.h"
#include "layoutfile/row.h"
#include "occupancy/trackoccupancy.h"

namespace korvat {

namespace {

constexpr double kRowPitch = 310;
constexpr double kRowTop = 310;
// The frame lines end here; no line of the list is printed below it.
constexpr double kFrameBottom = 15000;
constexpr int kLastLine = int((kFrameBottom - kRowTop) / kRowPitch);

QList<MapMark> trackMarks(const QList<Row>& inOutRows) {
    QList<MapMark> marks;
    for (const Row& row : inOutRows) {
        if (row.integer(u"Ausgang") == 0)
            continue;
        const QString label = row.text(u"ElementNr");
        QString letter;
        if (label.contains(QStringLiteral("Gleis")))
            letter = QStringLiteral("G");
        else if (label.contains(QStringLiteral("Abstell")))
            letter = QStringLiteral("A");
        else
            continue;
        marks.append({row.integer(u"xyFeld"), letter + numberText(label)});
    }
    return marks;
}

void printHead(Printer& printer, int) {
    printer.drawText(400, 400, QStringLiteral("Gleisbezeichnung"));
    printer.drawText(2200, 400, QStringLiteral("Zugbezeichnung"));
    printer.drawLine(100, 700, 11000, 700);
    printer.drawLine(2100, 100, 2100, kFrameBottom);
}

}  // namespace

void printStandardOccupancy(Printer& printer, const QList<Row>& inOutRows,
                            const QList<Row>& zugdefRows, const PrintFooter& footer) {
    printMapPage(printer, trackMarks(inOutRows), footer);
    ListPages pages(printer, footer, kLastLine, printHead);
    pages.begin(true);
    for (const Row& row : zugdefRows) {
        const double y = kRowPitch * pages.nextLine() + kRowTop;
        const QString track = row.text(u"GleisNr");
        if (isFreeOccupancy(track))
            continue;
        printer.drawText(200, y, track);
        printer.drawText(2200, y, row.text(u"ZugArt"));
    }
    pages.finish();
}

}  // namespace korvat
