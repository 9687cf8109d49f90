#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QTemporaryDir>
#include <cstdio>

#include "base/runtimeerror.h"
#include "diagram/grid.h"
#include "diagram/tilecatalogue.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/templatebuilder.h"

namespace korvat::bench {

// Tiles the dense stations are drawn with.
inline constexpr int kTrack = 5;
inline constexpr int kBufferStopLeft = 42;
inline constexpr int kBufferStopRight = 41;
inline constexpr int kSignalRight = 29;
inline constexpr int kSignalLeft = 30;

inline void place(Grid& grid, int row, int column, int tileNumber) {
    grid.setCell(cellIndex(row, column),
                 {tileNumber, tile(tileNumber).kind, {tileNumber, PictureKind::Base}});
}

// A track across the whole of `row`: buffer stops at both ends, main signals facing right at
// the columns `right` and facing left at the columns `left`.
inline void stationTrack(Grid& grid, int row, const QList<int>& right, const QList<int>& left) {
    for (int column = 1; column <= kGridColumns; ++column) place(grid, row, column, kTrack);
    place(grid, row, 1, kBufferStopLeft);
    place(grid, row, kGridColumns, kBufferStopRight);
    for (int column : right) place(grid, row, column, kSignalRight);
    for (int column : left) place(grid, row, column, kSignalLeft);
}

// A new layout file from the template, in a folder that goes with the benchmark.
class BenchLayout {
    // First made, last gone: the file is closed before its folder goes.
    QTemporaryDir m_dir;

public:
    // False (and said on stderr) when the file could not be made or opened.
    bool open() {
        path = m_dir.filePath(QStringLiteral("bench.MDB"));
        RuntimeError error;
        if (buildLayoutTemplate(path, &error) && db.open(path))
            return true;
        std::fprintf(stderr, "no layout file\n");
        return false;
    }

    QString path;
    LayoutDatabase db;
};

inline double ms(qint64 ns) {
    return static_cast<double>(ns) / 1e6;
}

inline double ms(const QElapsedTimer& timer) {
    return ms(timer.nsecsElapsed());
}

}  // namespace korvat::bench
