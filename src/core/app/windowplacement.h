#pragma once

#include <QRect>

namespace korvat {

class SettingsStore;

// Window positions are kept in twips (1/1440 inch) as the layout of the windows was designed;
// the screen shows 15 twips per pixel.
inline constexpr int kTwipsPerPixel = 15;

// Left, top, width and height in twips. A width or height of 0 keeps the window's designed size.
struct TwipRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const TwipRect&) const = default;
};

int twipsToPixels(double twips);
QRect twipsToPixels(const TwipRect& rect);
TwipRect pixelsToTwips(const QRect& rect);

// Where the child windows open, inside the main window's area: the one table of placements, read
// by the window classes and the commands that open them. A width and height give the inside of
// the window; a window whose controls need more room grows.
namespace placements {
inline constexpr TwipRect Anfang{2300, 1410, 0, 0};
inline constexpr TwipRect Gleisbild{-7, 0, 12620, 9015};
inline constexpr TwipRect Vorlagen{12625, 400, 1820, 7095};
// From the menu and for a new layout from the start dialog. 400 twips taller than the window
// of the two DCC norms, for the boxes of the Z21 and DCC-EX stations.
inline constexpr TwipRect seriell{3500, 500, 3300, 8800};
inline constexpr TwipRect seriellForNewLayout = seriell;
// For "Neue Datei": lower.
inline constexpr TwipRect seriellForNewFile{3500, 500, 3300, 7500};
inline constexpr TwipRect Warten{1000, 200, 4815, 5910};
inline constexpr TwipRect Zugdefinition{1500, 100, 8970, 9600};
inline constexpr TwipRect inoutBearb{12625, 400, 2670, 8615};
inline constexpr TwipRect Standardgleisbel{1000, 500, 9375, 6795};
inline constexpr TwipRect HandGleisbel{1000, 500, 9375, 6795};
inline constexpr TwipRect Lokdaten{1500, 500, 9225, 6300};
inline constexpr TwipRect GleisbelListe{1000, 1500, 9375, 4000};
inline constexpr TwipRect aktGleisbelListe{1000, 1500, 9375, 4000};
inline constexpr TwipRect Zugliste{1000, 200, 8750, 7400};
inline constexpr TwipRect Lokliste{1000, 200, 7000, 7400};
inline constexpr TwipRect FahrstrListe{2000, 200, 6250, 7400};
inline constexpr TwipRect IN_OUT_Liste{1000, 200, 10000, 7400};
// The route windows are as wide as the other windows of the side column: narrower, their titles
// and the names of long elements ("Rangiersignal Drehscheibe Nr. 12") were cut.
inline constexpr TwipRect StrBilden{12625, 400, 2670, 2500};
// The shunting route needs room for the turntable track.
inline constexpr TwipRect StrBildenRangierweg{12625, 400, 2670, 4000};
inline constexpr TwipRect FahrstrBildungZugbeleg{3000, 1500, 6000, 5000};
inline constexpr TwipRect StrAuflösen{12625, 400, 2670, 2500};
inline constexpr TwipRect Einzelschaltung{12625, 400, 2670, 8615};
inline constexpr TwipRect Drehscheibe{12625, 400, 2670, 8615};
inline constexpr TwipRect Modellzeit{3500, 1500, 6600, 5400};
inline constexpr TwipRect Zeiterfass{12625, 0, 1820, 399};
inline constexpr TwipRect Fahrregler{12625, 400, 2670, 8615};
// The train key panel: a strip across the bottom of the main window.
inline constexpr TwipRect Zuege{-7, 9020, 15140, 740};
inline constexpr TwipRect GWVerteilung{1000, 200, 5800, 7200};
// The protocol monitor, an addition of this program.
inline constexpr TwipRect ZentraleMonitor{1000, 500, 9000, 5000};
// The monitor is watched while operating: where the main window's area (in twips, from its top
// left corner) leaves room right of the side windows, it opens there rather than over the diagram.
TwipRect zentraleMonitorIn(const TwipRect& area);
inline constexpr TwipRect DefAutoaufl{12625, 400, 2670, 8615};
inline constexpr TwipRect Auflösezeit{3500, 1500, 0, 0};
inline constexpr TwipRect WiThrottleOptionen{3500, 1500, 0, 0};
inline constexpr TwipRect Sound{4000, 600, 4900, 8415};
}  // namespace placements

// The main window's position from the per-user settings store (section "Settings"); missing or
// unreadable values take the defaults 1000, 1000, 6500, 6500.
TwipRect loadMainWindowPlacement(const SettingsStore& settings);
// Writes the position back unless the window is minimised, so that the last normal position
// survives a close from the task bar.
void storeMainWindowPlacement(SettingsStore& settings, const TwipRect& rect, bool minimised);

}  // namespace korvat
