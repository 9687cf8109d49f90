// Loads a full diagram (875 rows of `Gleisbild`) from a layout file into the grid and repaints
// the diagram window offscreen; prints the time of each step.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include "diagram/gleisbildwindow.h"
#include "diagram/grid.h"
#include "diagram/tileloading.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/templatebuilder.h"

using namespace korvat;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.MDB"));
    RuntimeError error;
    LayoutDatabase db;
    if (!buildLayoutTemplate(path, &error) || !db.open(path)) {
        out << "cannot build the layout file: " << error.message() << Qt::endl;
        return 1;
    }
    QList<Row> rows;
    int n = 0;
    for (int column = 1; column <= kGridColumns; ++column) {
        for (int row = 1; row <= kGridRows; ++row) {
            Row r = LayoutDatabase::newRow(tables::Gleisbild);
            const int tileNumber = n++ % 58 + 1;
            r.set(u"xyIndex", cellIndex(row, column)).set(u"Bildnr", tileNumber);
            r.set(u"Art", QStringLiteral("Weiche")).set(u"ArtNr", n);
            r.set(u"SigBelegung", QStringLiteral(" ")).set(u"ZugBelegung", QStringLiteral(" "));
            rows << r;
        }
    }
    {
        LayoutTransaction transaction(db);
        if (!db.append(rows) || !transaction.commit()) {
            out << "cannot write rows: " << db.lastError().message() << Qt::endl;
            return 1;
        }
    }

    Grid grid;
    GleisbildWindow window(grid);
    window.resize(window.sizeHint());
    QImage target(window.size(), QImage::Format_ARGB32_Premultiplied);

    constexpr int kRounds = 20;
    QElapsedTimer timer;
    qint64 loadNs = 0, firstPaintNs = 0, repaintNs = 0;
    for (int round = 0; round < kRounds; ++round) {
        grid.clear();
        timer.start();
        if (!loadTiles(grid, db)) {
            out << "tile loading failed" << Qt::endl;
            return 1;
        }
        loadNs += timer.nsecsElapsed();
        timer.start();
        window.render(&target);  // runs the paint event like an exposed window
        (round == 0 ? firstPaintNs : repaintNs) += timer.nsecsElapsed();
    }
    out << "cells loaded: " << rows.size() << Qt::endl;
    out << "tile loading (875 rows, file to grid): " << loadNs / kRounds / 1e6 << " ms" << Qt::endl;
    out << "first repaint (pictures drawn and cached): " << firstPaintNs / 1e6 << " ms" << Qt::endl;
    out << "repaint of the whole window: " << repaintNs / (kRounds - 1) / 1e6 << " ms" << Qt::endl;
    return 0;
}
