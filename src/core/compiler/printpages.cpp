#include "compiler/printpages.h"

#include <utility>

#include "base/printer.h"

namespace korvat {

namespace {

// The map: one box per diagram column and row plus the box of the numbers, in twips.
constexpr int kMapColumns = 36;
constexpr int kMapRows = 26;
constexpr double kMapLeft = 100;
constexpr double kMapTop = 100;
constexpr double kBoxWidth = 430;
constexpr double kBoxHeight = 420;
constexpr double kMapRight = 15600;
constexpr double kMapBottom = 11000;
constexpr double kNumberOffset = 100;  // numbers and marks stand inside their box
constexpr double kNumberTop = 310;
constexpr double kMarkLeft = 160;
constexpr double kMarkTop = 300;
constexpr double kMapFooterY = 11100;
// Lines as wide as the wiring list was drawn with.
constexpr int kMapPenWidth = 3;

}  // namespace

QString PrintFooter::text() const {
    return layoutPath + QStringLiteral(", ") + date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString PrintFooter::page(int number) const {
    return text() + QStringLiteral(",           Seite ") + QString::number(number);
}

QString numberText(const QString& label) {
    const QString marker = QStringLiteral(" Nr. ");
    const qsizetype at = label.indexOf(marker);
    return at < 0 ? QString() : label.mid(at + marker.size());
}

void printMapPage(Printer& printer, const QList<MapMark>& marks, const PrintFooter& footer) {
    printer.setOrientation(PageOrientation::Landscape);
    printer.setPenWidth(kMapPenWidth);
    for (int k = 0; k <= kMapRows; ++k) {
        const double y = kMapTop + kBoxHeight * k;
        printer.drawLine(kMapLeft, y, kMapRight, y);
    }
    for (int i = 0; i <= kMapColumns; ++i) {
        const double x = kMapLeft + kBoxWidth * i;
        printer.drawLine(x, kMapTop, x, kMapBottom);
    }
    for (int column = 0; column < kMapColumns; ++column)
        printer.drawText(kMapLeft + kNumberOffset + kBoxWidth * column, kNumberTop,
                         QString::number(column));
    for (int row = 0; row < kMapRows; ++row)
        printer.drawText(kMapLeft + kNumberOffset, kBoxHeight * row + kNumberTop,
                         QString::number(row));
    for (const MapMark& mark : marks) {
        const int row = mark.cell / 100, column = mark.cell % 100;
        printer.drawText(column * kBoxWidth + kMarkLeft, row * kBoxHeight + kMarkTop, mark.text);
    }
    printer.drawText(kFooterX, kMapFooterY, footer.text());
}

ListPages::ListPages(Printer& printer, const PrintFooter& footer, int lastLine, Head head)
    : m_printer(printer), m_footer(footer), m_lastLine(lastLine), m_head(std::move(head)) {}

void ListPages::begin(bool newPage) {
    if (newPage)
        m_printer.newPage();
    m_printer.setOrientation(PageOrientation::Portrait);
    m_page = 1;
    m_line = kFirstLine;
    m_head(m_printer, m_page);
}

void ListPages::startPage() {
    m_printer.drawText(kFooterX, kListFooterY, m_footer.page(m_page));
    ++m_page;
    m_printer.newPage();
    m_line = kFirstLine;
    m_head(m_printer, m_page);
}

int ListPages::nextLine() {
    if (m_line > m_lastLine)
        startPage();
    return m_line++;
}

void ListPages::finish() {
    m_printer.drawText(kFooterX, kListFooterY, m_footer.page(m_page));
}

}  // namespace korvat
