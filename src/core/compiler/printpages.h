#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace korvat {

class Printer;

// What every printed list writes at the foot of its pages: the layout file and the day.
struct PrintFooter {
    QString layoutPath;
    QDate date;

    // "path, dd.MM.yyyy", the foot of the map page.
    QString text() const;
    // The foot of a list page: text() + ",           Seite " + number.
    QString page(int number) const;
};

// One mark on the map page: a letter and an element number at a diagram cell.
struct MapMark {
    int cell = 0;  // row * 100 + column
    QString text;
};

// The number of a numbered element as its label writes it: the text after " Nr. ", empty
// without one.
QString numberText(const QString& label);

// The landscape first page of the wiring and occupancy prints: a grid of 36 x 26 boxes whose
// first row and column hold the column and row numbers of the diagram, the marks in the boxes of
// their cells, and the footer under it. Leaves the pen at width 3 for the pages after it.
void printMapPage(Printer& printer, const QList<MapMark>& marks, const PrintFooter& footer);

// The portrait pages of a printed list after its head: rows on numbered lines from 3 on, each
// page ending with its numbered footer. A page is begun only for a row that needs it, so a list
// that fills its last page exactly leaves no page with only a head and a footer behind.
class ListPages {
public:
    // head draws the headings and frame lines of a page (numbered from 1); a page holds the
    // lines 3 to lastLine.
    using Head = std::function<void(Printer&, int page)>;
    ListPages(Printer& printer, const PrintFooter& footer, int lastLine, Head head);

    // Begins the first list page (portrait) with its head. newPage: whether a page printed
    // before it has to be ended first.
    void begin(bool newPage);
    // The line of the next row, on a new page when the current one is full.
    int nextLine();
    // The footer of the last page; whoever runs the print ends the document.
    void finish();

    int page() const { return m_page; }

private:
    void startPage();

    Printer& m_printer;
    PrintFooter m_footer;
    int m_lastLine;
    Head m_head;
    int m_line = kFirstLine;
    int m_page = 1;

public:
    static constexpr int kFirstLine = 3;
};

// Where the list footers stand on a portrait page, in twips.
inline constexpr double kFooterX = 300;
inline constexpr double kListFooterY = 15500;

}  // namespace korvat
