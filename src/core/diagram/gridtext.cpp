#include "diagram/gridtext.h"

#include <QFile>
#include <QRegularExpression>

#include "diagram/grid.h"
#include "diagram/tilecatalogue.h"

namespace korvat {

int GridText::tileAt(int index) const {
    const int row = index / 100, column = index % 100;
    return tiles.value((row - 1) * kGridColumns + column - 1, kBlankTile);
}

bool parseGridText(const QString& text, GridTextMode mode, GridText* result, QString* error) {
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QList<int> tiles(kCellCount, kBlankTile);
    int gridRow = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (gridRow == kGridRows)
            return fail(QStringLiteral("Zeile %1: mehr als %2 Rasterzeilen.")
                            .arg(lineNumber)
                            .arg(kGridRows));
        const QStringList fields = line.split(blanks, Qt::SkipEmptyParts);
        if (fields.size() > kGridColumns ||
            (mode == GridTextMode::Exact && fields.size() != kGridColumns))
            return fail(QStringLiteral("Zeile %1: %2 Zahlen statt %3.")
                            .arg(lineNumber)
                            .arg(fields.size())
                            .arg(kGridColumns));
        for (int column = 0; column < fields.size(); ++column) {
            bool ok = false;
            const int number = fields[column].toInt(&ok);
            if (!ok || !isTileNumber(number))
                return fail(QStringLiteral("Zeile %1, Spalte %2: \"%3\" ist keine Bildnummer "
                                           "von 1 bis 59.")
                                .arg(lineNumber)
                                .arg(column + 1)
                                .arg(fields[column]));
            tiles[gridRow * kGridColumns + column] = number;
        }
        ++gridRow;
    }
    if (mode == GridTextMode::Exact && gridRow != kGridRows)
        return fail(QStringLiteral("Zeile %1: %2 Rasterzeilen statt %3.")
                        .arg(lines.size())
                        .arg(gridRow)
                        .arg(kGridRows));
    if (result)
        result->tiles = tiles;
    return true;
}

bool readGridTextFile(const QString& path, GridTextMode mode, GridText* result, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("Die Rasterdatei '%1' kann nicht gelesen werden: %2")
                         .arg(path, file.errorString());
        return false;
    }
    return parseGridText(QString::fromUtf8(file.readAll()), mode, result, error);
}

QString gridToText(const Grid& grid) {
    QString text;
    for (int row = 1; row <= kGridRows; ++row) {
        QStringList numbers;
        for (int column = 1; column <= kGridColumns; ++column)
            numbers << QString::number(grid.cell(cellIndex(row, column)).tag);
        text += numbers.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text;
}

void placeGridText(Grid& grid, const GridText& text) {
    grid.forEachRowMajor([&](int index, const Cell&) {
        const int number = text.tileAt(index);
        if (number == kBlankTile)
            return;
        grid.setCell(index,
                     Cell{number, tile(number).kind, CellPicture{number, PictureKind::Base}});
    });
}

}  // namespace korvat
