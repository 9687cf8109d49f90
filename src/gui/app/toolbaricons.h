#pragma once

#include <QIcon>
#include <QString>

namespace korvat {

// The picture of a toolbar button (and of its menu item): the desktop's icon theme where a
// standard icon exists (new, open, save, print, help), else the program's own SVG picture.
// Unknown keys get an empty icon.
QIcon toolbarIcon(const QString& key);
// The pictures of the editor's undo and redo.
QIcon undoIcon();
QIcon redoIcon();

}  // namespace korvat
