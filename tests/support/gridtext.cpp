/*
 * Turns text fixtures into a full row-major array of tile numbers and places such an array on a
 * Grid. Parsing starts from an all-blank array and fills cells line by line. On the first bad line
 * it returns at once with an error naming that line of the text. Reading a fixture file reuses the
 * same parser. Placing tiles first clears the grid, then sets each non-blank cell with its tile
 * number, catalogue kind and base picture.
 */
#include "support/gridtext.h"

#include <QFile>
#include <QRegularExpression>

#include "diagram/tilecatalogue.h"

namespace korvat::test {

// Row and column count from 1. For example, row 2, column 3 is at kGridColumns + 2.
int GridTiles::at(int row, int column) const {
    return tiles[static_cast<size_t>((row - 1) * kGridColumns + column - 1)];
}

GridTiles gridFromText(const QString& text) {
    GridTiles result;
    // Pre-filling with blanks is what lets short lines and missing rows stand for empty cells.
    result.tiles.fill(kBlankTile);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    int row = 0;
    int lineNumber = 0;
    // lineNumber counts every line, including skipped ones, so errors point at the line in the
    // file. `row` counts only the lines that hold tiles.
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        ++lineNumber;
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // On an error, the rows already filled stay in `tiles`, so callers must check isValid
        // rather than the tiles.
        if (++row > kGridRows) {
            result.error = QStringLiteral("line %1: more than 25 rows").arg(lineNumber);
            return result;
        }
        const QStringList numbers = line.split(blanks, Qt::SkipEmptyParts);
        if (numbers.size() > kGridColumns) {
            result.error = QStringLiteral("line %1: more than 35 columns").arg(lineNumber);
            return result;
        }
        for (int column = 1; column <= numbers.size(); ++column) {
            bool ok = false;
            const int number = numbers[column - 1].toInt(&ok);
            // Text that is no integer and integers outside the catalogue are refused alike.
            if (!ok || !isTileNumber(number)) {
                result.error = QStringLiteral("line %1: '%2' is no tile number")
                                   .arg(lineNumber)
                                   .arg(numbers[column - 1]);
                return result;
            }
            result.tiles[static_cast<size_t>((row - 1) * kGridColumns + column - 1)] = number;
        }
    }
    return result;
}

GridTiles gridFromFixture(const QString& name) {
    QFile file(QStringLiteral(KORVAT_TEST_FIXTURES "/grids/") + name);
    // An unreadable file yields the same shape as a parse error: all blank tiles plus a message.
    if (!file.open(QIODevice::ReadOnly)) {
        GridTiles result;
        result.tiles.fill(kBlankTile);
        result.error = QStringLiteral("cannot read ") + file.fileName();
        return result;
    }
    return gridFromText(QString::fromUtf8(file.readAll()));
}

void placeTiles(Grid& grid, const GridTiles& tiles) {
    // Clearing first means cells set before, and cells where the fixture is blank, end up empty.
    grid.clear();
    for (int row = 1; row <= kGridRows; ++row) {
        for (int column = 1; column <= kGridColumns; ++column) {
            const int number = tiles.at(row, column);
            if (number == kBlankTile)
                continue;
            grid.setCell(cellIndex(row, column),
                         {number, tile(number).kind, {number, PictureKind::Base}});
        }
    }
}

}  // namespace korvat::test
