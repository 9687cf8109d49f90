#include "diagram/tilecatalogue.h"

#include <array>

#include "diagram/grid.h"

namespace korvat {

namespace {

struct RawTile {
    const char* toolTip;
    const char* kind;
    const char* code;
    const char* word;
};

// clang-format off
constexpr std::array<RawTile, kTileCount> kRawTiles = {{
    {"Kurventeil 1", "Gleis", "l00000o0", "Gleis"},
    {"Kurventeil 2", "Gleis", "r0o00000", "Gleis"},
    {"Kurventeil 3", "Gleis", "0000l0u0", "Gleis"},
    {"Kurventeil 4", "Gleis", "00u0r000", "Gleis"},
    {"Gerade 1", "Gleis", "00l000r0", "Gleis"},
    {"Gerade 2", "Gleis", "u000o000", "Gleis"},
    {"Brücke/Tunnel 1", "Brücke", "u0l0o0r0", "Brücke"},
    {"Brücke/Tunnel 2", "Brücke", "u0l0o0r0", "Brücke"},
    {"Doppelte Kreuzungsweiche 1", "Doppelte Kreuzungsweiche", "ululoror", "DKW"},
    {"Doppelte Keuzungsweiche 2", "Doppelte Kreuzungsweiche", "urlolour", "DKW"},
    {"Kreuzung", "Kreuzung", "u0l0o0r0", "Kreuz"},
    {"Drehscheibe", "Drehscheibe", "00000000", "Dreh"},
    {"Einfache Kreuzungsweiche 1", "Einfache Kreuzungsweiche", "u0luorr0", "EKW"},
    {"Einfache Kreuzungsweiche 2", "Einfache Kreuzungsweiche", "ull0o0ro", "EKW"},
    {"Einfache Kreuzungsweiche 3", "Einfache Kreuzungsweiche", "urloo0r0", "EKW"},
    {"Einfache Kreuzungsweiche 4", "Einfache Kreuzungsweiche", "u0l0olru", "EKW"},
    {"Weiche links 1", "Weiche", "l0l000ro", "Weiche"},
    {"Weiche links 2", "Weiche", "r0lo00r0", "Weiche"},
    {"Weiche links 3", "Weiche", "00l0l0ru", "Weiche"},
    {"Weiche links 4", "Weiche", "00lur0r0", "Weiche"},
    {"Weiche rechts 1", "Weiche", "u000olu0", "Weiche"},
    {"Weiche rechts 2", "Weiche", "u0u0or00", "Weiche"},
    {"Weiche rechts 3", "Weiche", "uro0o000", "Weiche"},
    {"Weiche rechts 4", "Weiche", "ul00o0o0", "Weiche"},
    {"Hauptsignal 1", "Hauptsignal", "lg0000of", "Hptsig"},
    {"Hauptsignal 2", "Hauptsignal", "rfog0000", "Hptsig"},
    {"Hauptsignal 3", "Hauptsignal", "0000lfug", "Hptsig"},
    {"Hauptsignal 4", "Hauptsignal", "00ufrg00", "Hptsig"},
    {"Hauptsignal 5", "Hauptsignal", "00lg00rf", "Hptsig"},
    {"Hauptsignal 6", "Hauptsignal", "00lf00rg", "Hptsig"},
    {"Hauptsignal 7", "Hauptsignal", "uf00og00", "Hptsig"},
    {"Hauptsignal 8", "Hauptsignal", "ug00of00", "Hptsig"},
    {"Rangiersignal 1", "Rangiersignal", "lg0000of", "Rasig"},
    {"Rangiersignal 2", "Rangiersignal", "rfog0000", "Rasig"},
    {"Rangiersignal 3", "Rangiersignal", "0000lfug", "Rasig"},
    {"Rangiersignal 4", "Rangiersignal", "00ufrg00", "Rasig"},
    {"Rangiersignal 5", "Rangiersignal", "00lg00rf", "Rasig"},
    {"Rangiersignal 6", "Rangiersignal", "00lf00rg", "Rasig"},
    {"Rangiersignal 7", "Rangiersignal", "uf00og00", "Rasig"},
    {"Rangiersignal 8", "Rangiersignal", "ug00of00", "Rasig"},
    {"Prellbock 1", "Prellbock", "000000re", "Prell"},
    {"Prellbock 2", "Prellbock", "00le0000", "Prell"},
    {"Prellbock 3", "Prellbock", "0000oe00", "Prell"},
    {"Prellbock 4", "Prellbock", "ue000000", "Prell"},
    {"Schaltelement 1", "Schaltelement", "00l000r0", "Elem"},
    {"Schaltelement 7", "Schaltelement", "00l000r0", "Elem"},
    {"Schaltelement 2", "Schaltelement", "u000o000", "Elem"},
    {"Schaltelement 8", "Schaltelement", "u000o000", "Elem"},
    {"Schaltelement 3", "Schaltelement", "l00000o0", "Elem"},
    {"Schaltelement 4", "Schaltelement", "r0o00000", "Elem"},
    {"Schaltelement 5", "Schaltelement", "00u0r000", "Elem"},
    {"Schaltelement 6", "Schaltelement", "0000l0u0", "Elem"},
    {"Bahnsteig 3", "Bahnsteig", "00000000", "Bstg"},
    {"Bahnsteig 4", "Bahnsteig", "00000000", "Bstg"},
    {"Bahnsteig 5", "Bahnsteig", "00000000", "Bstg"},
    {"Bahnsteig 6", "Bahnsteig", "00000000", "Bstg"},
    {"Bahnsteig 1", "Bahnsteig", "00000000", "Bstg"},
    {"Bahnsteig 2", "Bahnsteig", "00000000", "Bstg"},
    {"Leerfeld", "59", "00000000", "leer"},
}};
// clang-format on

const std::array<TileInfo, kTileCount>& catalogue() {
    static const std::array<TileInfo, kTileCount> tiles = [] {
        std::array<TileInfo, kTileCount> result;
        for (int i = 0; i < kTileCount; ++i) {
            const RawTile& raw = kRawTiles[i];
            result[i] = {i + 1, QString::fromUtf8(raw.toolTip), QString::fromUtf8(raw.kind),
                         QString::fromLatin1(raw.code), QString::fromUtf8(raw.word)};
        }
        return result;
    }();
    return tiles;
}

}  // namespace

QString TileInfo::codeEntry() const {
    return code + QLatin1Char(' ') + word + QLatin1Char(' ') + QString::number(number);
}

bool isTileNumber(int number) {
    return number >= 1 && number <= kTileCount;
}

const TileInfo& tile(int number) {
    Q_ASSERT(isTileNumber(number));
    return catalogue()[static_cast<size_t>(qBound(1, number, kTileCount) - 1)];
}

QChar sideLetter(Edge edge) {
    static const char letters[] = {'o', 'r', 'u', 'l'};
    return QLatin1Char(letters[static_cast<int>(edge)]);
}

bool edgeFromLetter(QChar letter, Edge* edge) {
    switch (letter.unicode()) {
        case 'o':
            *edge = Edge::Top;
            return true;
        case 'r':
            *edge = Edge::Right;
            return true;
        case 'u':
            *edge = Edge::Bottom;
            return true;
        case 'l':
            *edge = Edge::Left;
            return true;
        default:
            return false;
    }
}

Edge opposite(Edge edge) {
    return static_cast<Edge>((static_cast<int>(edge) + 2) % 4);
}

int neighbour(int cellIndex, Edge side) {
    int row = cellIndex / 100;
    int column = cellIndex % 100;
    switch (side) {
        case Edge::Top:
            --row;
            break;
        case Edge::Right:
            ++column;
            break;
        case Edge::Bottom:
            ++row;
            break;
        case Edge::Left:
            --column;
            break;
    }
    return isCellIndex(row * 100 + column) ? row * 100 + column : 0;
}

}  // namespace korvat
