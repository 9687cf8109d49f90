#include "compiler/inoutprint.h"

#include <array>

#include "base/printer.h"
#include "compiler/printpages.h"
#include "layoutfile/row.h"

namespace korvat {

namespace {

constexpr int kLastLine = 60;
constexpr double kRowPitch = 210;
constexpr double kRowTop = 310;
constexpr double kLeft = 100;
constexpr double kRight = 11000;

// The first matching word decides: "Doppelte Kreuzungsweiche" holds no capital "Weiche".
struct Letter {
    const char16_t* word;
    const char16_t* letter;
};
constexpr std::array kLetters{
    Letter{u"Weiche", u"W"},      Letter{u"Doppelte", u"D"}, Letter{u"Einfache", u"E"},
    Letter{u"Hauptsignal", u"H"}, Letter{u"Gleis", u"G"},    Letter{u"Abstell", u"R"},
    Letter{u"Schaltelem", u"S"},
};

QList<MapMark> mapMarks(const QList<Row>& rows) {
    QList<MapMark> marks;
    for (const Row& row : rows) {
        if (row.integer(u"Ausgang") == 0)
            continue;
        const QString label = row.text(u"ElementNr");
        for (const Letter& letter : kLetters) {
            if (label.contains(QStringView(letter.word))) {
                marks.append({row.integer(u"xyFeld"),
                              QString::fromUtf16(letter.letter) + numberText(label)});
                break;
            }
        }
    }
    return marks;
}

void printHead(Printer& printer, int) {
    constexpr double kHeadY = 400;
    printer.drawText(100, kHeadY, QStringLiteral("Nummer"));
    printer.drawText(830, kHeadY, QStringLiteral("Koordinaten x y"));
    printer.drawText(2200, kHeadY, QStringLiteral("Bezeichnung"));
    printer.drawText(4600, kHeadY, QStringLiteral("Schalt-Stellung"));
    printer.drawText(7780, kHeadY, QStringLiteral("Decoder"));
    printer.drawText(8580, kHeadY, QStringLiteral("Ausgang"));
    printer.drawText(9280, kHeadY, QStringLiteral("DecAusgang"));
    printer.drawText(10280, kHeadY, QStringLiteral("Stellung"));
    printer.drawLine(kLeft, 700, kRight, 700);
    for (const double x : {800, 2000, 4500, 7700, 8500, 9250, 10250})
        printer.drawLine(x, 100, x, 15000);
}

// Row, two blanks and the two-digit column: 1205 prints as "12  05", 305 as "3  05".
QString coordinates(int cell) {
    return QString::number(cell / 100) + QStringLiteral("  ") +
           QStringLiteral("%1").arg(cell % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace

void printInOut(Printer& printer, const QList<Row>& inOutRows, const PrintFooter& footer) {
    printMapPage(printer, mapMarks(inOutRows), footer);
    ListPages pages(printer, footer, kLastLine, printHead);
    pages.begin(true);
    for (const Row& row : inOutRows) {
        const int line = pages.nextLine();
        const double y = kRowPitch * line + kRowTop;
        const int cell = row.integer(u"xyFeld");
        if (cell != 0) {
            printer.drawLine(kLeft, y - 10, kRight, y - 10);
            printer.drawText(300, y, QString::number(row.integer(u"Ausgang")));
            printer.drawText(1100, y, coordinates(cell));
            printer.drawText(2100, y, row.text(u"ElementNr"));
        } else {
            printer.drawText(300, y, QString::number(row.integer(u"Ausgang")));
        }
        printer.drawText(4600, y, row.text(u"Stellung"));
        printer.drawText(7780, y, QString::number(row.integer(u"DecoderNr")));
        printer.drawText(8600, y, QString::number(row.integer(u"MM_Ausgang")));
        printer.drawText(9300, y, QString::number(row.integer(u"DecoderAusgang")));
        printer.drawText(10400, y, row.text(u"DecAusgStellung"));
    }
    pages.finish();
}

}  // namespace korvat
