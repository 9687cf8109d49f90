#pragma once

#include "app/windowplacement.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace korvat {

// Puts a window into the main window's area, at its place in twips; a zero width or height keeps
// the size the window asks for. The window stays hidden until it is shown. When the window closes
// itself (its own OK or Abbrechen), its frame closes with it.
QMdiSubWindow* addChildWindow(QMdiArea& area, QWidget* widget, const TwipRect& place);
// Moves (and sizes) a child window to its standard place, as every (re)opening does. The size in
// twips is the whole frame with its title bar and border, so windows placed side by side in
// twips do not overlap; a window whose controls need more room still gets it.
void placeChildWindow(QMdiSubWindow* window, const TwipRect& place);
// A dialog-like child: single fixed border, no minimise or maximise box.
void makeFixedDialog(QMdiSubWindow* window);

}  // namespace korvat
