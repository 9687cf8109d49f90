#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSize>

#include "diagram/grid.h"

class QPainter;

namespace korvat {

inline constexpr int kTilePixels = 25;  // a 375-twip cell at 15 twips per pixel
inline constexpr int kCellPitch = 24;   // neighbouring cells overlap by one pixel

// The colour scheme of the diagram. Screen and print use the same scheme; every state also
// differs in shape (line width, hollow line, dashes, signal head), so a grey print stays readable.
struct TileColours {
    QColor background{0xf6, 0xf6, 0xf1};
    QColor idle{0x7c, 0x7c, 0x7c};          // track at rest
    QColor dim{0xc9, 0xc9, 0xc4};           // the way of a turnout that is not switched
    QColor route{0x12, 0x9b, 0x3c};         // part of a set route
    QColor occupied{0xd3, 0x22, 0x22};      // a train stands here
    QColor occupiedCore{0xff, 0xe4, 0xe4};  // the light stripe inside an occupied track
    QColor hand{0xe0, 0x93, 0x00};          // switched singly or by the initial state
    QColor platform{0x8f, 0xa9, 0xc6};
    QColor outline{0x26, 0x26, 0x26};  // rims of signal heads and symbols
    QColor signalDark{0x5a, 0x5a, 0x5a};
    QColor proceed{0x19, 0xc2, 0x3f};
    QColor stop{0xe2, 0x1b, 0x1b};
    QColor shunt{0xff, 0xff, 0xff};
};

const TileColours& defaultTileColours();

// Whether the picture sets of the palette hold that image for that tile. The painter draws any
// combination; this tells which ones the program actually shows.
bool hasPicture(int tile, PictureKind kind);

// Draws one tile image into rect (any size; the drawing is vector so it stays sharp on HiDPI
// screens and on paper). Draws nothing for the blank picture and the blank tile; the background
// is left to the caller so overlapping neighbours do not hide each other.
void paintTile(QPainter& painter, const QRectF& rect, CellPicture picture,
               const TileColours& colours = defaultTileColours());

// A transparent image of size logicalSize * dpr with that device pixel ratio.
QImage renderTile(CellPicture picture, int logicalSize = kTilePixels, qreal dpr = 1.0,
                  const TileColours& colours = defaultTileColours());

// Cached pixmaps for widgets (needs a QGuiApplication); default colours only.
QPixmap tilePixmap(CellPicture picture, int logicalSize = kTilePixels, qreal dpr = 1.0);

}  // namespace korvat
